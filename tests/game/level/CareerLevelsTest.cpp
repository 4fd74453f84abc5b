#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "game/core/RideWorld.h"
#include "game/data/Catalogue.h"
#include "game/data/PlayerDataRecordings.h"
#include "game/level/ItemInLevel.h"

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
    for (const bool boost : {false, true}) {
        RideWorld ride(std::filesystem::path(TRELVEX_SOURCE_DIR) / "assets", 1.0 / 60.0);
        PlayerData data;
        PlayerDataRecordings steps;
        Catalogue::mergeLevels(data);
        Catalogue::mergeBikes(data);
        data.Init(steps);
        data.GetLevel(1, c.nr, PlayerLevel::Type::Career)->l = false;
        data.selectedLevelNr(c.nr);
        LevelRun::Setup setup;
        setup.library = ride.library.get();
        setup.data = &data;
        setup.steps = &steps;
        setup.setTimeScale = [&ride](float s) { ride.setTimeScale(s); };
        ride.run->configure(setup);
        ride.run->StartRide(c.id);
        for (int i = 0; i < 6; ++i) ride.loop.runFrame();
        ASSERT_EQ(ride.run->phase(), LevelRun::Phase::Game);
        ASSERT_NE(ride.world.find("/Level/Goal"), nullptr);
        ASSERT_NE(ride.world.find("/Level/Checkpoint"), nullptr);
        ASSERT_NE(ride.world.find("/Level/BoostItem")->getComponent<ItemInLevel>(), nullptr);

        ride.run->FirstTap();
        for (int i = 0; i < 3000 && ride.run->phase() == LevelRun::Phase::Game; ++i) {
            ride.run->controls.bikeSpeedUp = true;
            ride.run->controls.bikeBoost = boost && ride.run->LevelTime > 3.0f;
            ride.loop.runFrame();
        }
        ride.loop.runFrame();
        const PlayerLevel& level = *data.GetLevel(1, c.nr, PlayerLevel::Type::Career);
        std::printf("[figure] %s %s: %.3f s, %d checkpoint(s)\n", c.id,
                    boost ? "throttle and boost" : "throttle", ride.run->LevelTime,
                    ride.run->checkpointsReached);
        ASSERT_EQ(ride.run->phase(), LevelRun::Phase::LevelFinished) << (boost ? "boost" : "");
        EXPECT_LE(ride.run->LevelTime, level.star0Time);
        EXPECT_EQ(ride.run->checkpointsReached, 1);
        if (boost) {
            EXPECT_EQ(level.stars(), 3) << "three stars are reachable";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Region1, CareerLevels,
                         ::testing::Values(LevelCase{"Level-1-1", 1}, LevelCase{"Level-1-2", 2},
                                           LevelCase{"Level-1-3", 3}),
                         [](const ::testing::TestParamInfo<LevelCase>& info_) {
                             std::string name = info_.param.id;
                             for (char& ch : name) {
                                 if (ch == '-')
                                     ch = '_';
                             }
                             return name;
                         });

}  // namespace
}  // namespace Trelvex
