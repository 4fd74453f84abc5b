// Where the rewind panel opens after a crash, and a crash with nothing recorded yet.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/Collider2D.h"
#include "engine/scene/World.h"
#include "game/bike/Bike.h"
#include "game/ui/UiRefsGame.h"
#include "game/ui/UiRefsGameRetryCtn.h"
#include "game/ui/UiRefsGameRewind.h"
#include "tests/game/ride/GameRig.h"

namespace Trelvex::testing {
namespace {

UiRefsGameRewind& panel(GameRig& rig) {
    return *rig.main().inGameScreen()->rewindPanel();
}

// Throttle and lean back from the start: on Level-1-2 the bike goes over backwards and the
// rider lands on his head after about three seconds.
void flipOver(GameRig& rig) {
    rig.main().setGameFirstTapHappened(true);
    for (int i = 0; i < 900 && rig.main().state() == State::Game; ++i) {
        rig.main().bikeControls().bikeSpeedUp = true;
        rig.main().bikeControls().bikeTiltLeft = true;
        rig.frames(1);
    }
    ASSERT_EQ(rig.main().state(), State::GameOver);
}

float slope(const Bike& bike) {
    return std::remainder(bike.transform().eulerZ(), 360.0f);
}

TEST(RewindAfterCrash, OpensOnAnUprightMomentAndRidesOnWithTheThrottleAlone) {
    GameRig rig;
    rig.startUp();
    rig.data().coins = 50;
    rig.startRide("Level-1-2");
    flipOver(rig);
    const int crashTime = rig.run().rewindTime;
    ASSERT_GT(std::fabs(slope(*rig.run().bike())), 90.0f) << "upside down at the crash";

    rig.frames(90);  // the offers appear
    rig.click("InGameStartRewindWithCoinsBtn");
    rig.frames(2);
    ASSERT_EQ(rig.main().state(), State::GameRewind);
    EXPECT_EQ(rig.data().coins, 0);
    // Wound back already: upright, within a second and a half of the crash.
    const int opened = rig.main().rewindTargetTime;
    EXPECT_LT(opened, crashTime);
    EXPECT_GE(opened, crashTime - Main::RESUME_SEARCH_MS);
    EXPECT_LT(std::fabs(slope(*rig.run().bike())), 30.0f) << "on its wheels, not over";
    // The clock and the track show the moment; it stays there while nothing is pressed.
    UiRefsGameRewind& rewind = panel(rig);
    EXPECT_LT(rewind.timelineAlong(), 1.0f);
    EXPECT_GT(rewind.timelineAlong(), 0.0f);
    rig.frames(30);
    EXPECT_EQ(rig.main().rewindTargetTime, opened);
    EXPECT_TRUE(rewind.playInteractable()) << "the moment was chosen for the player";

    rig.click("InGameRewindPlayBtn");
    rig.frames(60 * 3 + 10);
    ASSERT_EQ(rig.main().state(), State::Game);
    const float resumedAt = rig.run().LevelTime;
    // The lean held when it was recorded is not held now: only the throttle is.
    for (int i = 0;
         i < 300 && rig.main().state() == State::Game && rig.run().LevelTime < resumedAt + 1.0f;
         ++i) {
        rig.main().bikeControls().bikeSpeedUp = true;
        rig.frames(1);
    }
    EXPECT_EQ(rig.main().state(), State::Game)
        << "crashed again after " << rig.run().LevelTime - resumedAt << " s";
    EXPECT_GE(rig.run().LevelTime, resumedAt + 1.0f);
}

// The scrub buttons still move through the history from the chosen moment, within the window.
TEST(RewindAfterCrash, ScrubsOnFromTheChosenMomentWithinTheWindow) {
    GameRig rig;
    rig.startUp();
    rig.data().coins = 50;
    rig.startRide("Level-1-2");
    flipOver(rig);
    rig.frames(90);
    rig.click("InGameStartRewindWithCoinsBtn");
    rig.frames(2);
    const int opened = rig.main().rewindTargetTime;
    rig.click("InGameRewindForwardBtn");
    rig.frames(60 * 10);
    EXPECT_EQ(rig.main().rewindTargetTime, rig.run().rewindTime);
    EXPECT_FLOAT_EQ(panel(rig).timelineAlong(), 1.0f);
    rig.click("InGameRewindBackwardBtn");
    rig.frames(30);
    EXPECT_GT(rig.main().rewindTargetTime, opened);
    rig.frames(60 * 15);
    const auto window = rig.run().rewindWindow();
    ASSERT_TRUE(window);
    EXPECT_EQ(rig.main().rewindTargetTime, window->first);
    EXPECT_FLOAT_EQ(panel(rig).timelineAlong(), 0.0f);
}

// A crash half a second in: the rider never got 2 units clear of where it happened, so the
// panel opens on the oldest moment recorded.
TEST(RewindAfterCrash, WithoutAMomentClearOfTheCrashOpensOnTheOldestRecord) {
    GameRig rig;
    rig.startUp();
    rig.data().coins = 50;
    rig.startRide();
    rig.main().setGameFirstTapHappened(true);
    for (int i = 0; i < 30; ++i) {
        rig.main().bikeControls().bikeSpeedUp = true;
        rig.frames(1);
    }
    engine::GameObject& rock = rig.world().createObject("Rock");
    rig.main().OnGameOverDetected(&rock.addComponent<engine::BoxCollider2D>());
    rig.frames(90);
    rig.click("InGameStartRewindWithCoinsBtn");
    rig.frames(2);
    ASSERT_EQ(rig.main().state(), State::GameRewind);
    const auto window = rig.run().rewindWindow();
    ASSERT_TRUE(window);
    EXPECT_EQ(rig.main().rewindTargetTime, window->first);
    EXPECT_FLOAT_EQ(panel(rig).timelineAlong(), 0.0f);
    EXPECT_TRUE(panel(rig).playInteractable());
}

// A crash before the first record: nothing to go back to, so nothing is offered or charged,
// and a rewind mode set anyway neither scrubs out of the window nor throws anything away.
TEST(RewindAfterCrash, NothingRecordedOffersNoRewindAndChargesNothing) {
    GameRig rig;
    rig.startUp();
    rig.data().coins = 80;
    rig.startRide();
    engine::GameObject& rock = rig.world().createObject("Rock");
    rig.main().OnGameOverDetected(&rock.addComponent<engine::BoxCollider2D>());
    rig.frames(2);
    ASSERT_EQ(rig.main().state(), State::GameOver);
    ASSERT_FALSE(rig.run().rewindWindow());
    rig.frames(120);
    auto* retry = rig.world().findObjectOfType<UiRefsGameRetryCtn>(true);
    ASSERT_NE(retry, nullptr);
    EXPECT_FALSE(retry->ShowRewindOffers);
    rig.click("InGameStartRewindWithCoinsBtn");
    rig.click("InGameStartRewindWithAdsBtn");
    rig.frames(3);
    EXPECT_EQ(rig.main().state(), State::GameOver);
    EXPECT_EQ(rig.data().coins, 80);

    const int clock = rig.run().rewindTime;
    rig.main().setGameRewindMode(GameRewindMode::Stop);
    rig.frames(2);
    ASSERT_EQ(rig.main().state(), State::GameRewind);
    EXPECT_FALSE(panel(rig).playInteractable());
    rig.click("InGameRewindBackwardBtn");
    rig.frames(120);
    EXPECT_EQ(rig.main().rewindTargetTime, clock);
    rig.click("InGameRewindPlayBtn");
    rig.frames(60 * 3 + 10);
    EXPECT_EQ(rig.run().rewindTime, clock);
}

}  // namespace
}  // namespace Trelvex::testing
