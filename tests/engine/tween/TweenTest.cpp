/*
 * Checks easing curves, the life of a tween from start to completion or kill, and tweens that
 * drive a transform. A tween is configured by chained calls, then advanced by update, which takes
 * the unscaled step first and the scaled step second. The fixture's helper passes a scaled step of
 * zero, so a tween moves there only if it runs on unscaled time, which is the default. Setters
 * write to captured variables that the tests read after a known number of frames.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/World.h"
#include "engine/tween/Easing.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace {

struct EaseCase {
    Ease ease;
    float t;
    float expected;
};

TEST(EasingTest, KnownValues) {
    // InOutQuad joins two halves: at 0.25 it gives 2 * 0.25^2 = 0.125, and at 0.75 it gives 1 - 2
    // * 0.25^2 = 0.875. The last two cases lie outside 0 to 1 and are clamped to the ends.
    const EaseCase cases[] = {
        {Ease::Linear, 0.25f, 0.25f},    {Ease::InQuad, 0.5f, 0.25f},
        {Ease::InQuad, 0.25f, 0.0625f},  {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::OutQuad, 0.25f, 0.4375f}, {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.5f, 0.5f},   {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::OutQuad, -1.0f, 0.0f},    {Ease::InQuad, 2.0f, 1.0f},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(evaluateEase(c.ease, c.t), c.expected)
            << "ease " << static_cast<int>(c.ease) << " at " << c.t;
    }
    for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad}) {
        EXPECT_FLOAT_EQ(evaluateEase(e, 0.0f), 0.0f);
        EXPECT_FLOAT_EQ(evaluateEase(e, 1.0f), 1.0f);
    }
}

struct TweenTest : ::testing::Test {
    Tweens tweens;
    // Starts outside the range of the tweens here, so a setter that has not run can be told from
    // one that wrote 0.
    float value = -1.0f;
    void run(int frames, float dt = 0.1f) {
        for (int i = 0; i < frames; ++i) tweens.update(dt, 0.0f);  // game paused
    }
};

TEST_F(TweenTest, RunsOnUnscaledTimeWithEasingAndCompletes) {
    int completed = 0;
    tweens.value(0.0f, 10.0f, 1.0f, [&](float v) { value = v; }).ease(Ease::InQuad).onComplete([&] {
        ++completed;
    });
    run(5);
    EXPECT_NEAR(value, 2.5f, 1e-4f);  // 10 * 0.5^2, although scaled time stands still
    run(5);
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_EQ(completed, 1);
    // Frames after the end must not call the completion again.
    run(5);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(tweens.size(), 0u);
}

TEST_F(TweenTest, ScaledTweenPausesWithTheGame) {
    tweens.value(0.0f, 1.0f, 1.0f, [&](float v) { value = v; }).useScaledTime();
    run(5);
    // Accepts both -1, when the setter has not run, and 0, when it has written the start value.
    EXPECT_LE(value, 0.0f);
    // Only the scaled step of 0.5 counts here, half of the one-second duration; the unscaled 0.1
    // is ignored.
    tweens.update(0.1f, 0.5f);
    EXPECT_NEAR(value, 0.5f, 1e-5f);
}

TEST_F(TweenTest, DelayPostponesTheStartAndTheReadOfTheStartValue) {
    float source = 1.0f;
    tweens.to([&] { return source; }, 3.0f, 1.0f, [&](float v) { value = v; }).delay(0.5f);
    run(4);
    EXPECT_FLOAT_EQ(value, -1.0f);  // untouched during the delay
    source = 2.0f;                  // changed before the tween starts: this is the start
    // The fifth frame uses up the delay of 0.5 exactly, so the tween starts and writes its start
    // value, with no progress yet.
    run(1);
    EXPECT_FLOAT_EQ(value, 2.0f);
    run(5);
    // Half way from the late start value 2 to the target 3; a start read at creation would give 2
    // instead.
    EXPECT_NEAR(value, 2.5f, 1e-4f);
}

TEST_F(TweenTest, PingPongGoesThereAndBackForItsCycles) {
    std::vector<float> seen;
    int completed = 0;
    // The duration of 0.5 covers one direction. A cycle there and back takes 1.0 s, or 10 frames,
    // so two cycles fill the 20 frames below at 0.2 per frame.
    tweens.value(0.0f, 1.0f, 0.5f, [&](float v) { seen.push_back(v); }).pingPong(2).onComplete([&] {
        ++completed;
    });
    run(20);
    // A triangle wave; at the turns both sides of the boundary give the same value.
    const std::vector<float> expected = {0.2f, 0.4f, 0.6f, 0.8f, 1.0f, 0.8f, 0.6f,
                                         0.4f, 0.2f, 0.0f, 0.2f, 0.4f, 0.6f, 0.8f,
                                         1.0f, 0.8f, 0.6f, 0.4f, 0.2f, 0.0f};
    ASSERT_EQ(seen.size(), expected.size());
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_NEAR(seen[i], expected[i], 1e-4f) << "frame " << i;
    }
    EXPECT_FLOAT_EQ(seen.back(), 0.0f);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, EndlessPingPongNeverCompletesAndStaysInRange) {
    bool completed = false;
    tweens.value(0.0f, 1.0f, 0.3f, [&](float v) { value = v; }).pingPong().onComplete([&] {
        completed = true;
    });
    // The step does not divide the 0.3 s leg evenly, so the turns fall inside frames and an
    // overshoot at either end would show. The loop covers 13.7 s, more than 22 full cycles.
    for (int i = 0; i < 1000; ++i) {
        tweens.update(0.0137f, 0.0f);
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
    }
    EXPECT_FALSE(completed);
    EXPECT_EQ(tweens.size(), 1u);
}

TEST_F(TweenTest, KillByTagIdAndOwnerSkipsCompletion) {
    int completed = 0;
    auto fn = [&] { ++completed; };
    tweens.value(0.0f, 1.0f, 1.0f, [](float) {}).tag("dialog").onComplete(fn);
    tweens.value(0.0f, 1.0f, 1.0f, [](float) {}).tag("dialog").onComplete(fn);
    TweenId other = tweens.value(0.0f, 1.0f, 1.0f, [](float) {}).tag("hud").onComplete(fn);
    EXPECT_EQ(tweens.countTag("dialog"), 2);
    // Returns how many tweens it stopped, so a second call finds none.
    EXPECT_EQ(tweens.killTag("dialog"), 2);
    EXPECT_EQ(tweens.killTag("dialog"), 0);
    EXPECT_TRUE(tweens.active(other));
    EXPECT_TRUE(tweens.kill(other));
    EXPECT_FALSE(tweens.kill(other));
    // Twice the duration, so a tween that had survived its kill would have completed by now.
    run(20);
    EXPECT_EQ(completed, 0);
}

TEST_F(TweenTest, CompletionMayStartTheNextTween) {
    std::vector<float> seen;
    tweens.value(0.0f, 1.0f, 0.2f, [&](float v) { seen.push_back(v); }).onComplete([&] {
        // Adds a tween while update is still running, so the tween storage must cope with growing
        // during a callback. The recorded values are 0.5, 1, 0.5, 0.
        tweens.value(1.0f, 0.0f, 0.2f, [&](float v) { seen.push_back(v); });
    });
    run(4);
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_NEAR(seen[1], 1.0f, 1e-5f);
    EXPECT_NEAR(seen[3], 0.0f, 1e-5f);
}

TEST(TransformTweenTest, MovesScalesRotatesAndStopsWithItsObject) {
    World world;
    GameObject& parent = world.createObject("P");
    parent.transform().setLocalPosition({10, 0, 0});
    GameObject& o = parent.createChild("O");
    Tweens& tweens = world.tweens();

    // The target is a world position. The object starts at world x 10 through its parent, so at
    // half time OutQuad gives 10 + 10 * 0.75 = 17.5.
    tween::move(tweens, o.transform(), {20, 4, 0}, 1.0f).ease(Ease::OutQuad);
    tween::scale(tweens, o.transform(), {3, 3, 1}, 1.0f);
    tween::rotateZ(tweens, o.transform(), 90.0f, 1.0f);
    for (int i = 0; i < 5; ++i) tweens.update(0.1f, 0.0f);
    EXPECT_NEAR(o.transform().position().x, 10.0f + 10.0f * 0.75f, 1e-3f);
    // Scale and rotation have no ease set and run linearly: half way from 1 to 3 is 2, and from 0
    // to 90 is 45.
    EXPECT_NEAR(o.transform().localScale().x, 2.0f, 1e-4f);
    EXPECT_NEAR(o.transform().localEulerZ(), 45.0f, 1e-3f);
    for (int i = 0; i < 5; ++i) tweens.update(0.1f, 0.0f);
    EXPECT_NEAR(o.transform().position().x, 20.0f, 1e-4f);
    EXPECT_NEAR(o.transform().position().y, 4.0f, 1e-4f);
    EXPECT_NEAR(o.transform().localEulerZ(), 90.0f, 1e-3f);

    bool completed = false;
    tween::moveLocal(tweens, o.transform(), {0, 0, 0}, 1.0f).onComplete([&] { completed = true; });
    world.destroyImmediate(o);
    // The two updates add up to 1.1 s, past the duration, so a tween still alive would complete.
    // It must be gone without touching the destroyed transform.
    tweens.update(0.5f, 0.0f);
    tweens.update(0.6f, 0.0f);
    EXPECT_FALSE(completed);
    EXPECT_EQ(tweens.size(), 0u);
}

}  // namespace
}  // namespace engine
