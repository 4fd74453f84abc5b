/*
 * Starts a ride on the test rig, lets the level clocks run for thirty frames and then reports the
 * goal to the controller. The reports are direct calls with freshly created colliders, so nothing
 * has to touch the bike. The checks afterwards read the controller's state, its save count and the
 * player data.
 */
#include <gtest/gtest.h>

#include "engine/physics/Collider2D.h"
#include "game/core/Main.h"
#include "game/data/Catalogue.h"
#include "game/data/PlayerDataRecordings.h"
#include "tests/game/ride/GameRig.h"

namespace Trelvex {
namespace {

// The controller's states drive a ride of a real level: Reset, LoadLevel, Game, then the goal.
TEST(MainRide, TheControllerRunsTheRideThroughItsStatesAndScoresTheGoalOnce) {
    testing::GameRig rig;
    rig.startRide();
    ASSERT_NE(rig.run().bike(), nullptr);
    EXPECT_EQ(rig.run().levelId(), "Level-1-1");
    EXPECT_NEAR(rig.world().time().timeScale(), 0.85f, 1e-6f) << "the ride's time scale";

    rig.main().setGameFirstTapHappened(true);
    rig.frames(30);
    EXPECT_GT(rig.run().LevelTime, 0.3f);
    EXPECT_GT(rig.run().FixedLevelTime(), 0.3f) << "the ghost clock runs with the physics";

    engine::GameObject& goal = rig.world().createObject("Goal");
    auto& goalBox = goal.addComponent<engine::BoxCollider2D>();
    engine::GameObject& rock = rig.world().createObject("Rock");
    auto& rockBox = rock.addComponent<engine::BoxCollider2D>();
    // Read just before the reports, so the later comparison counts only the saves made from here
    // on.
    const int savesBefore = rig.main().playerDataSavesForTesting();
    rig.main().OnGameOverDetected(&goalBox);
    // The goal was reported first, so the rock must neither count as a crash nor cause another
    // save.
    rig.main().OnGameOverDetected(&rockBox);  // the second report of the same step
    EXPECT_EQ(rig.main().state(), State::LevelFinished);
    rig.frames(2);
    EXPECT_EQ(rig.main().state(), State::LevelFinished);
    EXPECT_EQ(rig.main().playerDataSavesForTesting(), savesBefore + 1);
    EXPECT_EQ(rig.data().crashes, 0);
    ASSERT_NE(rig.data().GetRecording("Level-1-1"), nullptr);
    EXPECT_LT(rig.data().GetLevel(1, 1, PlayerLevel::Type::Career)->pbt, 999.0f);
    EXPECT_EQ(rig.data().sl, 2) << "the selection moves on to the next level";
}

}  // namespace
}  // namespace Trelvex
