/*
 * Drives a scheduler of delayed work through an engine world and frame loop whose frames last 0.1
 * s, so a delay can be checked by counting frames. The tests schedule work under an id, run some
 * frames, then look at what ran and whether the id is still pending. The id is the handle for
 * replacing or cancelling work, while the behaviour passed along owns it: disabled or destroyed,
 * its work does not run.
 */
#include <gtest/gtest.h>

#include "engine/platform/Log.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/scene/World.h"
#include "game/util/DelayedExecutions.h"

namespace Trelvex {
namespace {

class Behaviour final : public engine::Component {};

class DelayedExecutionsTest : public ::testing::Test {
protected:
    // The fixed frame length cuts the tie to the wall clock: runFrames(4) is 0.4 s however fast
    // the machine is.
    void SetUp() override {
        world_.time().setFixedFrameLength(0.1);
        loop_.setPollSdlEvents(false);
    }
    void runFrames(int n) {
        for (int i = 0; i < n; ++i) loop_.runFrame();
    }

    // Members are built from top to bottom, and the loop, the executions and the behaviour each
    // take something from world_, so it has to stay first.
    engine::World world_;
    engine::FrameLoop loop_{world_};
    engine::Random random_{7};
    DelayedExecutions delayed_{world_.scheduler(), random_};
    Behaviour& behaviour_ = world_.createObject("Owner").addComponent<Behaviour>();
};

TEST_F(DelayedExecutionsTest, SameIdTwiceRunsOnlyTheSecondOnce) {
    std::vector<int> calls;
    EXPECT_EQ(delayed_.ExecuteDelayed(
                  &behaviour_, [&] { calls.push_back(1); }, 0.3f, "job"),
              "job");
    delayed_.ExecuteDelayed(
        &behaviour_, [&] { calls.push_back(2); }, 0.5f, "job");
    EXPECT_TRUE(delayed_.IsDelayedExecutionRunning("job"));
    // After 0.4 s the first delay of 0.3 s has passed and the second of 0.5 s has not; three more
    // frames reach 0.7 s.
    runFrames(4);
    EXPECT_TRUE(calls.empty());  // the first one is gone, not merely late
    runFrames(3);
    EXPECT_EQ(calls, std::vector<int>{2});
    EXPECT_FALSE(delayed_.IsDelayedExecutionRunning("job"));
    runFrames(10);
    EXPECT_EQ(calls, std::vector<int>{2});
}

TEST_F(DelayedExecutionsTest, GeneratedIdsCancelAndRetryLoops) {
    int a = 0, b = 0;
    const std::string idA = delayed_.ExecuteDelayed(
        &behaviour_, [&] { ++a; }, 0.2f);
    const std::string idB = delayed_.ExecuteDelayed(
        &behaviour_, [&] { ++b; }, 0.2f);
    EXPECT_EQ(idA.size(), 7u);
    EXPECT_NE(idA, idB);
    for (char c : idA) EXPECT_TRUE(c >= '0' && c <= '9') << idA;
    // An id nobody scheduled may stand in the list without disturbing the cancelling of idA, and b
    // must still run.
    delayed_.CancelDelayedExecution({idA, "never-scheduled"});
    EXPECT_FALSE(delayed_.IsDelayedExecutionRunning(idA));
    runFrames(5);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);

    // Work that schedules its own id again keeps running, like a retry every 0.2 s.
    int retries = 0;
    // Captured by reference because the function passes itself on, so it must outlive the frames
    // below. Runs 1 and 2 schedule again and run 3 does not, which takes about 0.6 s of the 2 s
    // given.
    std::function<void()> retry = [&] {
        if (++retries < 3)
            delayed_.ExecuteDelayed(&behaviour_, retry, 0.2f, "retry");
    };
    delayed_.ExecuteDelayed(&behaviour_, retry, 0.2f, "retry");
    runFrames(20);
    EXPECT_EQ(retries, 3);
}

TEST_F(DelayedExecutionsTest, RealSecondsIgnoreThePauseGameSecondsWait) {
    world_.time().setTimeScale(0.0f);
    int real = 0, game = 0;
    delayed_.ExecuteDelayed(
        &behaviour_, [&] { ++real; }, 0.25f, "real", true);
    delayed_.ExecuteDelayed(
        &behaviour_, [&] { ++game; }, 0.25f, "game", false);
    // One second of frames is well past 0.25 s, but with a time scale of 0 game time stands still
    // and the "game" delay stays pending instead of being dropped.
    runFrames(10);
    EXPECT_EQ(real, 1);
    EXPECT_EQ(game, 0);
    EXPECT_TRUE(delayed_.IsDelayedExecutionRunning("game"));
    world_.time().setTimeScale(1.0f);
    runFrames(4);
    EXPECT_EQ(game, 1);
}

TEST_F(DelayedExecutionsTest, MissingOrInactiveBehavioursRunNothing) {
    engine::LogCapture log;
    int calls = 0;
    EXPECT_EQ(delayed_.ExecuteDelayed(
                  nullptr, [&] { ++calls; }, 0.1f, "x"),
              "x");
    EXPECT_TRUE(log.contains("behaviour or is delegateFunc null"));
    EXPECT_EQ(delayed_.ExecuteDelayed(&behaviour_, {}, 0.1f, "y"), "y");

    behaviour_.setEnabled(false);
    delayed_.ExecuteDelayed(
        &behaviour_, [&] { ++calls; }, 0.1f, "inactive");
    EXPECT_TRUE(log.contains("Delayed execution of id 'inactive' failed"));
    EXPECT_FALSE(delayed_.IsDelayedExecutionRunning("inactive"));
    // Enabled again, or the next call would be refused like the one above and prove nothing about
    // destruction.
    behaviour_.setEnabled(true);

    // Work dies with its behaviour.
    delayed_.ExecuteDelayed(
        &behaviour_, [&] { ++calls; }, 0.3f, "owned");
    // From here on behaviour_ refers to a destroyed component and must not be used.
    world_.destroy(behaviour_.gameObject());
    runFrames(6);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(delayed_.IsDelayedExecutionRunning("owned"));
}

}  // namespace
}  // namespace Trelvex
