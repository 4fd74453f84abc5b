#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/Rigidbody2D.h"
#include "game/bike/Bike.h"
#include "tests/game/ride/GameRig.h"

namespace Trelvex {
namespace {

// The bike's parts relative to its frame, and how fast it goes.
struct BikeShape {
    engine::Vec2 front, back;
    float speed = 0.0f;
    float x = 0.0f;
};

BikeShape shapeOf(const Bike& bike) {
    BikeShape s;
    s.front = bike.transform().inverseTransformPoint(bike.FrontWheel->transform().position()).xy();
    s.back = bike.transform().inverseTransformPoint(bike.BackWheel->transform().position()).xy();
    s.speed = bike.Velocity();
    s.x = bike.transform().position().x;
    return s;
}

// The developer ride of a scene goes through the controller like any ride: each restart
// builds the same bike, which drives off as the first one did.
TEST(DeveloperRide, EveryRestartOfThePracticeSceneGivesTheSameBike) {
    testing::GameRig rig;
    rig.main().setDeveloperScene("practice");
    rig.rideToTheStart();
    std::vector<BikeShape> rides;
    for (int ride = 0; ride < 4; ++ride) {
        SCOPED_TRACE("ride " + std::to_string(ride));
        ASSERT_EQ(rig.main().state(), State::Game);
        rig.main().setGameFirstTapHappened(true);
        for (int i = 0; i < 90; ++i) {
            rig.main().bikeControls().bikeSpeedUp = true;
            rig.frames(1);
        }
        ASSERT_NE(rig.run().bike(), nullptr);
        rides.push_back(shapeOf(*rig.run().bike()));
        std::printf("[figure] ride %d: at x %.2f, %.2f units/s, wheels (%.3f, %.3f) (%.3f, %.3f)\n",
                    ride, rides.back().x, rides.back().speed, rides.back().front.x,
                    rides.back().front.y, rides.back().back.x, rides.back().back.y);
        // R: the restart of the pause panel.
        rig.main().bikeControls() = {};
        rig.click("InGamePauseRestartBtn");
        rig.rideToTheStart();
    }
    for (size_t i = 1; i < rides.size(); ++i) {
        EXPECT_NEAR(rides[i].front.x, rides[0].front.x, 0.05f);
        EXPECT_NEAR(rides[i].front.y, rides[0].front.y, 0.05f);
        EXPECT_NEAR(rides[i].back.x, rides[0].back.x, 0.05f);
        EXPECT_NEAR(rides[i].back.y, rides[0].back.y, 0.05f);
        EXPECT_NEAR(rides[i].speed, rides[0].speed, 0.5f);
    }
    EXPECT_GT(rides[0].speed, 5.0f) << "the bike drives off";
    EXPECT_EQ(rig.data().GetRecording("practice"), nullptr) << "a developer ride is not scored";
}

}  // namespace
}  // namespace Trelvex
