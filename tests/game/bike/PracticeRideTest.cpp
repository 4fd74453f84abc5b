// Feel rides on the practice level: scripted controls, figures printed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "BikeRig.h"
#include "game/data/Catalogue.h"

namespace Trelvex::testing {
namespace {

// Starts without flat ground or a bike, because the level brings its own terrain and start places
// its bike at a marker. Until start has run, bike is null and position() and speed() must not be
// called.
struct PracticeRig : BikeRig {
    std::vector<Bike::Stunt> stunts;
    bool crashed = false;

    PracticeRig() : BikeRig(false, false) {
        if (library->load("practice") == nullptr) {
            ADD_FAILURE() << library->lastError();
        }
    }
    // A missing marker records a failure and yields the origin, so the test carries on instead of
    // dereferencing null.
    engine::Vec2 marker(const char* name) {
        engine::GameObject* o = world.find(std::string("/Level/") + name);
        EXPECT_NE(o, nullptr) << name;
        return o != nullptr ? o->transform().position().xy() : engine::Vec2{};
    }
    // Spawns at the marker's position with the given factors, hooks up the recorders and lets the
    // bike settle for 20 steps (0.4 s) with the controls as they stand. The callbacks capture
    // this, so the rig must stay at one address while the bike lives. The crashed flag is never
    // cleared, so a crash at any later moment remains visible.
    void start(const char* at, int bikeNr = 1, BikeFactors f = {}) {
        const engine::Vec2 p = marker(at);
        spawn(p.x, bikeNr, f.topSpeed, f.acceleration, f.handling, f.boost, p.y);
        bike->InitDelegates({}, {}, {}, {}, [this](Bike::Stunt s) { stunts.push_back(s); }, {}, {});
        rider->onGameOverDetected = [this](engine::Collider2D*) { crashed = true; };
        run(20);
    }
};

TEST(PracticeRide, StockBikeClimbsThirtyDegrees) {
    PracticeRig rig;
    rig.start("SlopeFoot30");
    rig.controls.bikeSpeedUp = true;
    float steepest = 0.0f;
    int steps = 0;
    // Ends at height 28 or after 600 steps, which is 12 s; the height check below tells the two
    // apart.
    for (; steps < 600 && rig.position().y < 28.0f; ++steps) {
        rig.run(1);
        steepest = std::max(steepest, rig.bike->SlopeInDegrees());
    }
    std::printf(
        "[figure] 30 deg climb: top reached in %.2f s, steepest frame angle %.1f, speed "
        "%.1f, crashed %d\n",
        steps * BikeRig::kStep, steepest, rig.speed(), rig.crashed);
    EXPECT_GE(rig.position().y, 28.0f);
    EXPECT_GT(steepest, 25.0f);
    EXPECT_FALSE(rig.crashed);
}

// Rides over the kicker with the throttle held; `tiltBack` holds tilt-left from take-off.
struct Jump {
    float airTime = 0.0f;
    // Slope of the bike in the step that counted as the landing.
    float landingAngle = 0.0f;
    // Body rotation at landing minus the rotation before the run-up, in degrees; positive is
    // backwards.
    float rotation = 0.0f;
    bool landed = false;
};
// Rides from the run-up to the first real landing, for at most 900 steps (18 s). If that limit is
// hit, landed stays false and the angles stay zero.
Jump rideTheRamp(PracticeRig& rig, bool tiltBack) {
    Jump jump;
    rig.start("RampRunUp");
    rig.controls.bikeSpeedUp = true;
    const float rampTop = rig.marker("RampTop").x;
    bool flying = false;
    const float startRotation = rig.bike->BikeBody->rotation();
    for (int i = 0; i < 900; ++i) {
        rig.run(1);
        const bool onGround = rig.bike->IsTouchingGround();
        // Hops on the run-up do not count as take-off: with the ramp top at x = 100, say, the
        // wheels must be off the ground beyond x = 92.
        if (!flying && !onGround && rig.position().x > rampTop - 8.0f) {
            flying = true;
            rig.controls.bikeTiltLeft = tiltBack;
        }
        if (flying) {
            jump.airTime += BikeRig::kStep;
            // As a rider would: let go once the flip is reported and check the spin before
            // the wheels come round.
            const float turned = rig.bike->stuntBikeRotationInAir;
            // At 150 degrees left is still held; at 230 neither side is; at 300 right is held to
            // slow the spin; at 350 both are free again for touching down.
            if (tiltBack && turned > 200.0f) {
                rig.controls.bikeTiltLeft = false;
                rig.controls.bikeTiltRight = turned > 260.0f && turned < 345.0f;
            }
        }
        // Contact in the first 0.3 s, about 15 steps, is taken as the wheels brushing the ramp.
        // Flying is not reset by it, so the air time keeps counting through such a touch.
        if (flying && onGround && jump.airTime > 0.3f) {
            jump.landed = true;
            jump.landingAngle = rig.bike->SlopeInDegrees();
            jump.rotation = rig.bike->BikeBody->rotation() - startRotation;
            break;
        }
    }
    rig.controls.bikeTiltLeft = false;
    rig.controls.bikeTiltRight = false;
    // Two more seconds with the throttle still held, so a crash caused by the landing also sets
    // the crashed flag.
    rig.run(100);  // ride out the landing
    return jump;
}

TEST(PracticeRide, RampJumpWithThrottleHeldLandsUpright) {
    PracticeRig rig;
    const Jump jump = rideTheRamp(rig, false);
    std::printf(
        "[figure] ramp jump: %.2f s in the air, landed at %.1f deg, crashed %d, speed "
        "after %.1f\n",
        jump.airTime, jump.landingAngle, rig.crashed, rig.speed());
    EXPECT_TRUE(jump.landed);
    EXPECT_GT(jump.airTime, 1.0f);
    EXPECT_LT(std::fabs(jump.landingAngle), 35.0f);
    EXPECT_FALSE(rig.crashed);
}

TEST(PracticeRide, TiltBackOverTheRampFlipsBackwards) {
    PracticeRig rig;
    const Jump jump = rideTheRamp(rig, true);
    std::printf(
        "[figure] tilt-back jump: %.2f s in the air, rotated %.0f deg, landed at %.0f deg, "
        "crashed %d, stunts %zu (first %d)\n",
        jump.airTime, jump.rotation, jump.landingAngle, rig.crashed, rig.stunts.size(),
        rig.stunts.empty() ? -1 : static_cast<int>(rig.stunts.front()));
    // Has to stop the test when no stunt came, since front() on an empty vector is undefined.
    ASSERT_FALSE(rig.stunts.empty());
    EXPECT_EQ(rig.stunts.front(), Bike::Stunt::Backflip);
    EXPECT_TRUE(jump.landed);
    EXPECT_GT(jump.rotation, 300.0f);  // all the way round
    EXPECT_FALSE(rig.crashed);
}

TEST(PracticeRide, FullyUpgradedBikeEightBeatsStockBikeOne) {
    // Times one ride from the foot of the 30 degree slope to the 40 degree marker, in a new level
    // each time so that no state carries over. The same upgrade level goes into all four slots.
    auto course = [](int bikeNr, int upgrades) {
        PracticeRig rig;
        PlayerBike catalogue = Catalogue::bike(bikeNr);
        catalogue.u0 = catalogue.u1 = catalogue.u2 = catalogue.u3 = upgrades;
        rig.start("SlopeFoot30", bikeNr, bikeFactors(catalogue));
        rig.controls.bikeSpeedUp = true;
        int steps = 0;
        const float finish = rig.marker("SlopeFoot40").x;
        // A bike that never arrives stops after 3000 steps and is timed at 60 s.
        for (; steps < 3000 && rig.position().x < finish; ++steps) {
            rig.run(1);
        }
        return steps * BikeRig::kStep;
    };
    const float one = course(1, 0);
    const float eight = course(8, 20);
    std::printf(
        "[figure] climb and descent course: bike 1 stock %.2f s, bike 8 upgraded %.2f s "
        "(%.0f%% faster)\n",
        one, eight, 100.0f * (one - eight) / one);
    // At least 5% quicker is required: with 20 s for the stock bike, the upgraded one must stay
    // below 19 s.
    EXPECT_LT(eight, one * 0.95f);
}

}  // namespace
}  // namespace Trelvex::testing
