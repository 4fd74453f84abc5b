/*
 * Drives a simulated bike and rider through fixed physics steps and judges the result by speed,
 * momentum and wheel state. Each test builds its own rig, sets flags in rig.controls, advances the
 * world with run or runSeconds and then reads the bike. A changed flag shows its effect only after
 * a further step, so the order is set, run, read. The [figure] lines print measured values and
 * decide nothing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "BikeRig.h"

namespace Trelvex::testing {
namespace {

TEST(BikeDrive, FullThrottleReachesTopSpeedAndStaysUnderIt) {
    BikeRig rig;
    ASSERT_NE(rig.bike, nullptr) << rig.library->lastError();
    rig.run(30);  // settle on the suspension
    rig.controls.bikeSpeedUp = true;
    float top = 0.0f;
    // Negative means the 98 % mark was never reached, so the check for a time above zero fails in
    // that case too.
    float reachedAt = -1.0f;
    for (int i = 0; i < 600; ++i) {
        rig.run(1);
        top = std::max(top, rig.speed());
        if (reachedAt < 0.0f && rig.speed() >= rig.bike->maxVelocity * 0.98f) {
            reachedAt = static_cast<float>(i) * BikeRig::kStep;
        }
    }
    std::printf("[figure] top speed %.2f of maxVelocity %.2f, 98%% after %.2f s, slope %.1f\n", top,
                rig.bike->maxVelocity, reachedAt, rig.bike->SlopeInDegrees());
    EXPECT_GT(reachedAt, 0.0f);
    // top is the highest speed seen after any step, not the final one, so even a brief overshoot
    // beyond 2 % fails.
    EXPECT_LE(top, rig.bike->maxVelocity * 1.02f);
    EXPECT_TRUE(rig.rider->isConnectedToBike);
}

}  // namespace
}  // namespace Trelvex::testing

namespace Trelvex::testing {
namespace {

// Total momentum of the bike and rider bodies.
engine::Vec2 momentum(BikeRig& rig) {
    // Forces that the bodies exert on one another cancel in this sum, so the rider pushing against
    // the bike does not change it.
    engine::Vec2 p;
    for (auto* body : rig.spawned.root->getComponentsInChildren<engine::Rigidbody2D>()) {
        p += body->velocity() * body->mass();
    }
    return p;
}

// Settles the bike for 20 steps, then holds the throttle until the speed is reached and lets go.
// It gives up after 1000 steps without failing the test, so a caller has to measure the speed it
// really got.
void reachSpeed(BikeRig& rig, float speed) {
    rig.run(20);
    rig.controls.bikeSpeedUp = true;
    for (int i = 0; i < 1000 && rig.speed() < speed; ++i) {
        rig.run(1);
    }
    rig.controls.bikeSpeedUp = false;
}

TEST(BikeDrive, ReleasedThrottleCoastsOnFreeWheels) {
    BikeRig rig;
    reachSpeed(rig, 25.0f);
    const float before = rig.speed();
    rig.runSeconds(2.0f);
    const float after = rig.speed();
    std::printf("[figure] coasting 2 s: %.2f -> %.2f units/s\n", before, after);
    EXPECT_FALSE(rig.bike->BackWheelJoint->useMotor());
    EXPECT_GT(after, before * 0.8f);  // rolls on, only drag and the rider's sway slow it
    EXPECT_LT(after, before);
}

// The motor speed is held twice with opposite signs: positive in MotorSpeed, negative on the
// joint. A restore has to bring back both, and the step after it must carry on from them.
TEST(BikeDrive, ARewindWhileDrivingKeepsTheMotorAtItsSpeed) {
    BikeRig rig;
    rig.run(20);
    rig.controls.bikeSpeedUp = true;
    rig.runSeconds(1.0f);
    const float driving = rig.bike->MotorSpeed;
    ASSERT_GT(driving, 5000.0f);
    ASSERT_LT(rig.bike->BackWheelJoint->motorSpeed(), 0.0f) << "the joint turns the wheel forward";
    auto record = rig.bike->RewindGetState(nullptr);
    rig.runSeconds(0.5f);
    rig.bike->RewindSetState(*record);
    EXPECT_FLOAT_EQ(rig.bike->MotorSpeed, driving) << "a speed, never negative";
    EXPECT_FLOAT_EQ(rig.bike->BackWheelJoint->motorSpeed(), -driving);
    rig.run(1);
    EXPECT_GE(rig.bike->MotorSpeed, driving) << "the throttle goes on from there, no dip";
    EXPECT_LE(rig.bike->BackWheelJoint->motorSpeed(), -driving);
}

TEST(BikeDrive, ShortBrakeSlowsByForceAndLongBrakeLocksBothWheels) {
    BikeRig rig;
    reachSpeed(rig, 25.0f);
    const float before = rig.speed();
    rig.controls.bikeBrake = true;
    bool locked = false;
    for (int i = 0; i < 7; ++i) {  // 0.14 s
        rig.run(1);
        // Looked at after each step, so a lock that comes and goes within the short brake is
        // caught too.
        locked = locked || rig.bike->BackWheelBody->freezeRotation() ||
                 rig.bike->FrontWheelBody->freezeRotation();
    }
    const float afterShort = rig.speed();
    std::printf("[figure] 0.14 s brake: %.2f -> %.2f units/s, envelope %.2f\n", before, afterShort,
                rig.bike->brakeForceASR.Value());
    EXPECT_FALSE(locked);
    EXPECT_LT(afterShort, before - 1.0f);
    rig.controls.bikeBrake = false;
    rig.run(1);
    EXPECT_EQ(rig.bike->brakeForceASR.Value(), 0.0f);  // released at once

    rig.controls.bikeBrake = true;
    // 0.5 s is 25 steps against the 7 above, long enough for the brake to pass from slowing the
    // bike to locking its wheels.
    rig.runSeconds(0.5f);
    std::printf("[figure] 0.5 s brake: speed %.2f, front locked %d, rear locked %d\n", rig.speed(),
                rig.bike->FrontWheelBody->freezeRotation(),
                rig.bike->BackWheelBody->freezeRotation());
    EXPECT_TRUE(rig.bike->FrontWheelBody->freezeRotation());
    EXPECT_TRUE(rig.bike->BackWheelBody->freezeRotation());
    rig.controls.bikeBrake = false;
    rig.run(1);
    EXPECT_FALSE(rig.bike->FrontWheelBody->freezeRotation());
    EXPECT_FALSE(rig.bike->BackWheelBody->freezeRotation());
}

TEST(BikeDrive, TiltTurnsTheBikeBothWaysInTheAir) {
    for (const bool left : {true, false}) {
        BikeRig rig(false);
        rig.controls.bikeTiltLeft = left;
        rig.controls.bikeTiltRight = !left;
        rig.runSeconds(0.5f);
        const float spin = rig.bike->BikeBody->angularVelocity();
        std::printf("[figure] tilt %s 0.5 s: %.1f deg/s, rotation %.1f deg\n",
                    left ? "left" : "right", spin, rig.bike->BikeBody->rotation());
        // Left spins positive and right negative. Flipping the sign for right lets one limit serve
        // both: a right spin of -45 becomes 45 and passes.
        EXPECT_GT(left ? spin : -spin, 30.0f);
        EXPECT_EQ(rig.rider->currentTilt, left ? Character::Tilt::Left : Character::Tilt::Right);
    }
}

TEST(BikeDrive, ChargedStartLaunchesAfterASecondAndNotAfterAThird) {
    // Seconds of holding throttle and brake together, then the bounds for the forward momentum
    // gained. A 1.0 s hold must gain between 520 and 640, a 0.3 s hold between -1 and 40, which
    // counts as no launch.
    struct Case {
        float hold;
        float lowest;
        float highest;
    };
    for (const Case c : {Case{1.0f, 520.0f, 640.0f}, Case{0.3f, -1.0f, 40.0f}}) {
        BikeRig rig;
        rig.run(30);
        rig.controls.bikeSpeedUp = true;
        rig.controls.bikeBrake = true;
        rig.runSeconds(c.hold);
        // Taken with the brake still held, so the difference covers just the release step and none
        // of the charging.
        const engine::Vec2 before = momentum(rig);
        rig.controls.bikeBrake = false;
        rig.run(1);
        const float gained = (momentum(rig) - before).x;
        std::printf("[figure] charge %.1f s: forward momentum gained in the release step %.0f\n",
                    c.hold, gained);
        EXPECT_GT(gained, c.lowest);
        EXPECT_LT(gained, c.highest);
    }
}

TEST(BikeDrive, SpikesPopBothTyresInOneStepAndResetRestoresEachWheel) {
    BikeRig rig(false);
    rig.ground("Spikes", {{-50.0f, 0.0f}, {50.0f, 0.0f}}, "SpikeStrip");
    const float frontDrag = rig.bike->FrontWheelBody->angularDrag();
    auto* front = rig.bike->FrontWheel->getComponent<engine::CircleCollider2D>();
    auto* back = rig.bike->BackWheel->getComponent<engine::CircleCollider2D>();
    // Read before any step runs, because popping changes the radius and these are the values Reset
    // must bring back.
    const float frontRadius = front->radius();
    const float backRadius = back->radius();
    int frontStep = -1;
    int backStep = -1;
    for (int i = 0; i < 50; ++i) {
        rig.run(1);
        if (frontStep < 0 && rig.bike->isFrontWheelPopped)
            frontStep = i;
        if (backStep < 0 && rig.bike->isBackWheelPopped)
            backStep = i;
    }
    std::printf("[figure] popped in steps %d (front) and %d (rear); radii %.2f %.2f\n", frontStep,
                backStep, front->radius(), back->radius());
    // Without this check two tyres that never popped would compare equal at -1.
    ASSERT_GE(frontStep, 0);
    EXPECT_EQ(frontStep, backStep);
    EXPECT_FLOAT_EQ(front->radius(), 1.8f);
    EXPECT_FLOAT_EQ(back->radius(), 1.5f);
    EXPECT_FLOAT_EQ(rig.bike->BackWheelBody->angularDrag(), 99.0f);

    rig.bike->Reset();
    EXPECT_FALSE(rig.bike->isFrontWheelPopped);
    EXPECT_FLOAT_EQ(front->radius(), frontRadius);
    EXPECT_FLOAT_EQ(back->radius(), backRadius);
    EXPECT_NE(frontRadius, backRadius);  // each wheel gets its own values back
    EXPECT_FLOAT_EQ(rig.bike->FrontWheelBody->angularDrag(), frontDrag);
}

}  // namespace
}  // namespace Trelvex::testing
