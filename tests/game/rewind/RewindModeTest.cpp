// A crashed ride wound back: scrubbing within the recorded window, the countdown, and the
// ride going on from the chosen moment with everything after it gone.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/World.h"
#include "game/core/Config.h"
#include "game/ghosts/RecordingSteps.h"
#include "game/level/Cameraman2D.h"
#include "game/ui/UiRefsDialogOutOfCoins.h"
#include "game/ui/UiRefsGame.h"
#include "game/ui/UiRefsGameRewind.h"
#include "tests/game/ride/GameRig.h"

namespace Trelvex::testing {
namespace {

// The same body from frame to frame (names repeat: the wheels, the limbs).
std::string bodyKey(const engine::Rigidbody2D& b) {
    return b.gameObject().name() + "@" + std::to_string(reinterpret_cast<std::uintptr_t>(&b));
}

struct BodyState {
    engine::Vec2 position;
    float rotation = 0.0f;
    engine::Vec2 velocity;
    float angularVelocity = 0.0f;
};

// Every body of the ride (bike, rider, level) by object name, once per frame.
struct BodyLog {
    std::map<int, std::map<std::string, BodyState>> byTime;
    std::map<int, float> levelTime;
    std::map<int, engine::Vec3> camera;
    void take(GameRig& rig) {
        camera[rig.run().rewindTime] = rig.main().cameraman()->transform().position();
        auto& frame = byTime[rig.run().rewindTime];
        for (engine::Rigidbody2D* b : rig.world().findObjectsOfType<engine::Rigidbody2D>(false)) {
            frame[bodyKey(*b)] = {b->position(), b->rotation(), b->velocity(),
                                  b->angularVelocity()};
        }
        levelTime[rig.run().rewindTime] = rig.run().LevelTime;
    }
};

void crash(GameRig& rig) {
    engine::GameObject& rock = rig.world().createObject("Rock");
    auto& box = rock.addComponent<engine::BoxCollider2D>();
    rig.main().OnGameOverDetected(&box);
    rig.frames(2);
    ASSERT_EQ(rig.main().state(), State::GameOver);
}

// Rides with the throttle held for `frames`, logging the bodies.
void ride(GameRig& rig, BodyLog& log, int frames) {
    rig.main().setGameFirstTapHappened(true);
    for (int i = 0; i < frames && rig.main().state() == State::Game; ++i) {
        rig.main().bikeControls().bikeSpeedUp = true;
        rig.frames(1);
        log.take(rig);
    }
}

UiRefsGameRewind& panel(GameRig& rig) {
    return *rig.main().inGameScreen()->rewindPanel();
}

TEST(RewindMode, ScrubsBackAndRidesOnFromTheChosenMoment) {
    GameRig rig;
    rig.startUp();
    rig.data().coins = 60;
    rig.startRide();
    BodyLog log;
    ride(rig, log, 330);  // 5.5 s, more than the window holds
    ASSERT_EQ(rig.main().state(), State::Game);
    const int crashTime = rig.run().rewindTime;
    crash(rig);

    rig.click("InGameStartRewindWithCoinsBtn");
    EXPECT_EQ(rig.data().coins, 10);
    rig.frames(2);
    ASSERT_EQ(rig.main().state(), State::GameRewind);
    UiRefsGame& screen = *rig.main().inGameScreen();
    EXPECT_TRUE(screen.Rewind);
    EXPECT_FALSE(screen.Retry);
    // It opens a little before the crash, upright and clear of it, and Play may be pressed.
    EXPECT_LT(rig.main().rewindTargetTime, crashTime);
    EXPECT_GE(rig.main().rewindTargetTime, crashTime - Main::RESUME_SEARCH_MS);
    EXPECT_TRUE(panel(rig).playInteractable());

    // Backward keeps stepping without the button held: 0.3 s of ride per real second.
    rig.click("InGameRewindBackwardBtn");
    rig.frames(1);
    const int first = rig.main().rewindTargetTime;
    rig.frames(60);
    EXPECT_NEAR(first - rig.main().rewindTargetTime, 300, 6);
    // ... and stops at the oldest record of the window, about four seconds back.
    rig.frames(60 * 15);
    const int oldest = rig.main().rewindTargetTime;
    EXPECT_NEAR(crashTime - oldest, static_cast<int>(Config::REWIND_MAX_TIME * 1000), 20);
    rig.frames(10);
    EXPECT_EQ(rig.main().rewindTargetTime, oldest);

    // Forward again to a moment in the middle, then stop (one more small step back).
    rig.click("InGameRewindForwardBtn");
    rig.frames(60 * 6);
    rig.click("InGameRewindStopBtn");
    rig.frames(1);
    const int target = rig.main().rewindTargetTime;
    rig.frames(30);
    EXPECT_EQ(rig.main().rewindTargetTime, target);
    EXPECT_GT(target, oldest);
    EXPECT_LT(target, crashTime);

    // Every body of the ride stands as it was recorded at the frame nearest the target.
    ASSERT_FALSE(rig.run().rewinders().empty());
    const std::optional<Rewinder::Record> nearest =
        rig.run().rewinders().front()->GetRecord(target);
    ASSERT_TRUE(nearest);
    const int shownTime = nearest->TimeInMillisec;
    EXPECT_LE(std::abs(shownTime - target), 9);
    ASSERT_TRUE(log.byTime.count(shownTime));
    // The camera looks where it looked then, so the wound-back bike is in view.
    const engine::Vec3 camera = rig.main().cameraman()->transform().position();
    EXPECT_NEAR(camera.x, log.camera[shownTime].x, 1e-3);
    EXPECT_NEAR(camera.y, log.camera[shownTime].y, 1e-3);
    int compared = 0;
    for (engine::Rigidbody2D* b : rig.world().findObjectsOfType<engine::Rigidbody2D>(false)) {
        const std::string key = bodyKey(*b);
        const auto it = log.byTime[shownTime].find(key);
        if (it == log.byTime[shownTime].end()) {
            continue;
        }
        const BodyState& was = it->second;
        SCOPED_TRACE(key);
        EXPECT_NEAR(b->position().x, was.position.x, 1e-4);
        EXPECT_NEAR(b->position().y, was.position.y, 1e-4);
        EXPECT_NEAR(std::remainder(b->rotation() - was.rotation, 360.0f), 0.0f, 1e-4);
        EXPECT_NEAR(b->velocity().x, was.velocity.x, 1e-4);
        EXPECT_NEAR(b->velocity().y, was.velocity.y, 1e-4);
        EXPECT_NEAR(b->angularVelocity(), was.angularVelocity, 1e-4);
        ++compared;
    }
    EXPECT_GE(compared, 5);  // the bike's parts and the rider's limbs at least

    rig.click("InGameRewindPlayBtn");
    rig.frames(1);
    EXPECT_EQ(rig.main().gameRewindMode, GameRewindMode::CountDown);
    // The clock is back at the target and nothing recorded after it is left.
    EXPECT_EQ(rig.run().rewindTime, target);
    EXPECT_FLOAT_EQ(rig.run().LevelTime, log.levelTime[shownTime]);
    for (const auto& r : rig.run().rewinders()) {
        if (r && r->GetLastRecord()) {
            EXPECT_LE(r->GetLastRecord()->TimeInMillisec, target);
        }
    }
    ASSERT_TRUE(rig.run().newRecording && rig.run().newRecording->HasSteps());
    EXPECT_LE(rig.run().newRecording->recordingSteps->steps.back().t, rig.run().LevelTime + 1e-3f);

    // 3, 2, 1, each about a second, with the drive buttons back for the fingers.
    std::vector<int> shown;
    for (int i = 0; i < 200 && rig.main().state() == State::GameRewind; ++i) {
        const int count = panel(rig).countDown();
        if (count > 0 && (shown.empty() || shown.back() != count)) {
            shown.push_back(count);
        }
        if (count > 0) {
            EXPECT_TRUE(screen.ShowControls);
        }
        rig.frames(1);
    }
    EXPECT_EQ(shown, (std::vector<int>{3, 2, 1}));
    rig.frames(2);
    ASSERT_EQ(rig.main().state(), State::Game);
    EXPECT_FALSE(screen.Rewind);
    EXPECT_TRUE(screen.ShowHeader);

    // The ride goes on from the target moment, not from the start.
    const float resumedAt = rig.run().LevelTime;
    EXPECT_NEAR(resumedAt, log.levelTime[shownTime], 0.1f);
    rig.main().bikeControls().bikeSpeedUp = true;
    rig.frames(30);
    EXPECT_EQ(rig.main().state(), State::Game);
    EXPECT_GT(rig.run().LevelTime, resumedAt + 0.3f);
}

TEST(RewindMode, ReachesBackOnlyToTheFirstRecordOfAShortRide) {
    GameRig rig;
    rig.startUp();
    rig.data().coins = 50;
    rig.startRide();
    BodyLog log;
    ride(rig, log, 120);  // 2 s
    const int firstRecord = log.byTime.begin()->first;
    crash(rig);
    rig.click("InGameStartRewindWithCoinsBtn");
    EXPECT_EQ(rig.data().coins, 0);  // exactly the price
    rig.frames(2);
    rig.click("InGameRewindBackwardBtn");
    rig.frames(60 * 10);
    EXPECT_EQ(rig.main().rewindTargetTime, firstRecord);
    // Forward ends at the newest record, the moment of the crash.
    rig.click("InGameRewindForwardBtn");
    rig.frames(60 * 10);
    EXPECT_EQ(rig.main().rewindTargetTime, rig.run().rewindTime);
}

TEST(RewindMode, ShortOfCoinsAsksForTheRestAndStaysOnTheCrashPanel) {
    GameRig rig;
    rig.startUp();
    rig.data().coins = 49;
    rig.startRide();
    BodyLog log;
    ride(rig, log, 60);
    crash(rig);
    rig.click("InGameStartRewindWithCoinsBtn");
    rig.frames(3);
    EXPECT_EQ(rig.main().state(), State::GameOver);
    EXPECT_EQ(rig.data().coins, 49);
    const auto* dialog = rig.world().findObjectOfType<UiRefsDialogOutOfCoins>(true);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isShown());
    EXPECT_EQ(dialog->missingCoins(), 1);
}

}  // namespace
}  // namespace Trelvex::testing
