/*
 * Plays each career level of the first region from start to finish with a scripted rider and
 * checks that it can be completed in time. Every level is ridden twice, first on throttle alone
 * and then with the booster, and the result is read from the run and from the saved level data.
 * The times are also printed, so a change in bike or level tuning shows up as numbers.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "game/data/Catalogue.h"
#include "game/data/PlayerDataRecordings.h"
#include "game/level/ItemInLevel.h"
#include "tests/game/ride/GameRig.h"

namespace Trelvex {
namespace {

struct LevelCase {
    const char* id;
    int nr;
};

class CareerLevels : public ::testing::TestWithParam<LevelCase> {};

// Each level has its parts and is finished by a rider holding the throttle within its one-star
// time; holding the booster once the pickup filled it earns all three stars.
TEST_P(CareerLevels, HaveTheirPartsAndAFullThrottleRideFinishesInTime) {
    const LevelCase c = GetParam();
    // A new rig for each pass keeps the stars and times of the first ride out of the second.
    for (const bool boost : {false, true}) {
        testing::GameRig rig;
        rig.startRide(c.id);
        ASSERT_NE(rig.world().find("/Level/Goal"), nullptr);
        ASSERT_NE(rig.world().find("/Level/Checkpoint"), nullptr);
        ASSERT_NE(rig.world().find("/Level/BoostItem")->getComponent<ItemInLevel>(), nullptr);

        LevelRun& run = rig.run();
        rig.main().setGameFirstTapHappened(true);
        // The frame limit ends a ride that gets stuck; the state check below then reports it
        // instead of the test hanging.
        for (int i = 0; i < 3000 && rig.main().state() == State::Game; ++i) {
            rig.main().bikeControls().bikeSpeedUp = true;
            rig.main().bikeControls().bikeBoost = boost && run.LevelTime > 3.0f;
            rig.frames(1);
        }
        rig.frames(1);
        const PlayerLevel& level = *rig.data().GetLevel(1, c.nr, PlayerLevel::Type::Career);
        std::printf("[figure] %s %s: %.3f s, %d checkpoint(s)\n", c.id,
                    boost ? "throttle and boost" : "throttle", run.LevelTime,
                    run.checkpointsReached);
        ASSERT_EQ(rig.main().state(), State::LevelFinished) << (boost ? "boost" : "");
        EXPECT_LE(run.LevelTime, level.star0Time);
        EXPECT_EQ(run.checkpointsReached, 1);
        if (boost) {
            EXPECT_EQ(level.stars(), 3) << "three stars are reachable";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Region1, CareerLevels,
                         ::testing::Values(LevelCase{"Level-1-1", 1}, LevelCase{"Level-1-2", 2},
                                           LevelCase{"Level-1-3", 3}),
                         [](const ::testing::TestParamInfo<LevelCase>& info_) {
                             // GoogleTest does not accept hyphens in parameter names, so
                             // "Level-1-1" becomes "Level_1_1".
                             std::string name = info_.param.id;
                             for (char& ch : name) {
                                 if (ch == '-')
                                     ch = '_';
                             }
                             return name;
                         });

}  // namespace
}  // namespace Trelvex
