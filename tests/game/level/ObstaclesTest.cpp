/*
 * Places obstacle components on bodies in a small physics world, triggers them and steps time in
 * 20 ms frames to check what they do to the body, its collider and the object. Most tests run a
 * frame or two first, so that the obstacle can settle into its idle state, then call Activate and
 * compare the state shortly before and after a deadline. The delay before the action and the
 * countdown after it are measured separately, since they follow different clocks. Further tests
 * cover restarts, blasts, rewinding through saved records and the printed form of those records.
 */
#include <gtest/gtest.h>

#include "game/level/Obstacles.h"
#include "game/level/TriggerInLevel.h"
#include "game/rewind/Rewinder.h"
#include "game/rewind/RewinderForRigidBody2D.h"
#include "game/rewind/RewinderForScript.h"
#include "game/rewind/RewinderForTransform.h"
#include "tests/game/level/LevelRig.h"

namespace Trelvex {
namespace {

// Adds the obstacle and then hands it the body already on the same object. The body must exist
// beforehand, and the handle is filled after addComponent returns, so code that runs inside
// addComponent does not see it yet.
template <class T>
T& obstacle(engine::GameObject& o) {
    auto& c = o.addComponent<T>();
    c.RigidBody.reset(o.getComponent<engine::Rigidbody2D>());
    return c;
}

TEST(Obstacles, ASquareWaitsItsDelayInRealTimeThenFallsAndVanishesAfterItsGameTime) {
    // Two speeds tell the clocks apart: at 0.5 the delay still takes 2 s of frames, while the 4 s
    // countdown stretches to 8 s of frames.
    for (const float scale : {1.0f, 0.5f}) {
        LevelRig rig;
        auto& block = rig.box("Block", 0.0f, 10.0f);
        auto& square = obstacle<ObstacleSquare>(block);
        square.Delay = 2.0f;
        rig.frames(2);
        rig.setTimeScale(scale);
        auto* body = block.getComponent<engine::Rigidbody2D>();
        EXPECT_FALSE(body->simulated()) << "unsimulated until its action";

        square.Activate();
        rig.seconds(1.9);
        EXPECT_FALSE(body->simulated()) << "still waiting at 1.9 s real time, scale " << scale;
        // 1.9 s and then 0.2 s make 2.1 s, so the two checks enclose the 2 s delay from both
        // sides.
        rig.seconds(0.2);
        EXPECT_TRUE(body->simulated()) << "falls after 2 s real time, scale " << scale;
        EXPECT_FALSE(body->isKinematic());
        EXPECT_LT(block.transform().position().y, 10.0f);

        // Four seconds of game time: 4 s of frames at full speed, 8 s at half speed.
        rig.seconds(4.0 / scale - 0.2);
        // At full speed 5.9 s have passed since Activate, 3.9 s of them after the delay, so the
        // countdown is just short of its end. The next 0.3 s carry it past.
        EXPECT_TRUE(block.activeSelf()) << "scale " << scale;
        rig.seconds(0.3);
        EXPECT_FALSE(block.activeSelf()) << "vanished, scale " << scale;
        EXPECT_FALSE(block.getComponent<engine::BoxCollider2D>()->enabled());
    }
}

TEST(Obstacles, ZeroDelayActsInTheFirstFrameAndASecondTriggerRestartsTheTimersOnly) {
    LevelRig rig;
    auto& crate = rig.box("Crate", 0.0f, 0.0f);
    auto& force = obstacle<ObstacleForce>(crate);
    force.StartForce = {0.0f, 30.0f};
    force.StartForcePosition = {0.0f, 0.0f};
    // Equal bounds leave no range in which the spin could vary.
    force.AngularVelocityMin = force.AngularVelocityMax = 90.0f;
    rig.frames(1);
    force.Activate();
    rig.frames(1);
    EXPECT_TRUE(force.hasBeenActivated);
    EXPECT_TRUE(force.isMoving);
    // Kept as the yardstick for the check after the second trigger.
    const float launched = crate.getComponent<engine::Rigidbody2D>()->velocity().y;
    EXPECT_GT(launched, 20.0f) << "the impulse was applied";

    // A second trigger before the end: the countdown starts over, the throw is not repeated.
    rig.seconds(3.0);
    force.Activate();
    rig.frames(1);
    // One frame has already been taken off the restarted countdown, hence 6 s less 0.02 s. Without
    // the restart about 3 s would be left.
    EXPECT_NEAR(force.autoDeactivationTimer, 6.0f - 0.02f, 1e-4f);
    EXPECT_LT(crate.getComponent<engine::Rigidbody2D>()->velocity().y, launched);
    // 6.1 s is more than the 5.98 s left, so the countdown has ended by now.
    rig.seconds(6.1);
    EXPECT_FALSE(force.isActive);
    EXPECT_TRUE(crate.getComponent<engine::Rigidbody2D>()->isKinematic()) << "frozen";
    EXPECT_TRUE(crate.activeSelf()) << "not set to vanish";
}

// The two triggers share one receiver and are fired by calling Trigger directly, so no zone or
// moving body is needed. What is checked is that the later call replaces the running delay instead
// of being ignored.
TEST(Obstacles, ATriggerBeforeTheDelayEndsStartsTheDelayOver) {
    LevelRig rig;
    auto& block = rig.box("Block", 0.0f, 10.0f);
    auto& square = obstacle<ObstacleSquare>(block);
    square.Delay = 1.0f;
    auto& first = rig.world.createObject("First").addComponent<TriggerInLevel>();
    auto& second = rig.world.createObject("Second").addComponent<TriggerInLevel>();
    first.receiversInLevel = {engine::Handle<engine::GameObject>(&block)};
    second.receiversInLevel = first.receiversInLevel;
    rig.frames(1);
    first.Trigger();
    rig.seconds(0.8);
    second.Trigger();
    rig.seconds(0.8);
    EXPECT_FALSE(square.hasBeenActivated) << "1.6 s after the first, 0.8 s after the second";
    // Now 1.1 s after the second trigger, just past the 1 s delay.
    rig.seconds(0.3);
    EXPECT_TRUE(square.hasBeenActivated);
}

TEST(Obstacles, ARoundIgnoresItsDelayAndSkipsFrozenTime) {
    LevelRig rig;
    auto& ball = rig.world.createObject("Ball");
    ball.transform().setPosition({0.0f, 5.0f, 0.0f});
    ball.addComponent<engine::Rigidbody2D>();
    // The circle sits on a child, and the test never hands it to the obstacle. The check at the
    // end shows that it is found and switched off all the same.
    auto& circle = ball.createChild("Shape").addComponent<engine::CircleCollider2D>();
    auto& round = obstacle<ObstacleRound>(ball);
    round.Delay = 3.0f;
    rig.frames(1);
    // The 3 s set above are overwritten with zero by the first frame.
    EXPECT_FLOAT_EQ(round.Delay, 0.0f);
    rig.setTimeScale(0.0f);
    // Activated while time is frozen, the request is kept: it takes effect in the first frame
    // after time runs again, without a second call.
    round.Activate();
    rig.frames(5);
    EXPECT_FALSE(round.hasBeenActivated) << "nothing happens while time stands still";
    rig.setTimeScale(1.0f);
    rig.frames(1);
    EXPECT_TRUE(round.hasBeenActivated);
    EXPECT_TRUE(ball.getComponent<engine::Rigidbody2D>()->simulated());
    rig.seconds(15.1);
    EXPECT_FALSE(ball.activeSelf()) << "a ball always vanishes";
    EXPECT_FALSE(circle.enabled());
}

TEST(Obstacles, ARotatorTurnsToItsEndAndSnapsWithinOneDegree) {
    LevelRig rig;
    auto& gate = rig.box("Gate", 0.0f, 0.0f, engine::BodyType::Kinematic);
    // No body handle is set here, so the turn has to work without one.
    auto& rotator = gate.addComponent<ObstacleRotator>();
    rig.frames(1);
    EXPECT_FLOAT_EQ(rotator.targetRotation, 0.0f);
    rotator.Activate();
    int frames = 0;
    rig.frames(1);  // the action starts the turn
    // The cap of 100 frames turns a rotation that never ends into a failed check instead of an
    // endless loop.
    while (rotator.rotationIsRunnig && frames < 100) {
        rig.frames(1);
        ++frames;
    }
    // 45 degrees in 0.125 s is 360 degrees per second, or 6.25 frames. The tolerance accepts 5 to
    // 7 frames.
    EXPECT_NEAR(frames * LevelRig::kFrame, 0.125, 0.03);
    EXPECT_FLOAT_EQ(rotator.targetRotation, 45.0f);
    EXPECT_NEAR(gate.transform().localEulerZ(), 45.0f, 1e-3f);

    // Turning the other way: the direction follows the numbers.
    LevelRig back;
    auto& door = back.box("Door", 0.0f, 0.0f, engine::BodyType::Kinematic);
    auto& reverse = door.addComponent<ObstacleRotator>();
    reverse.StartRotation = 90.0f;
    reverse.EndRotation = 0.0f;
    back.frames(1);
    // From 90 down to 0 the difference is negative, which gives -1. This rotator is never
    // activated, so the angle checked next comes from its idle state alone.
    EXPECT_FLOAT_EQ(reverse.rotationDirection, -1.0f);
    EXPECT_NEAR(door.transform().localEulerZ(), 90.0f, 1e-3f) << "held at the start";
}

TEST(Obstacles, APlatformSlidesToItsEndAtItsSpeed) {
    LevelRig rig;
    auto& platform = rig.box("Platform", 0.0f, 0.0f, engine::BodyType::Kinematic, {4, 0.5f});
    auto& p = obstacle<ObstaclePlatform>(platform);
    // The path is sqrt(36 + 9), about 6.71 units long, so at speed 6 it takes about 1.12 s.
    p.EndPosition = {6.0f, 3.0f, 0.0f};
    p.Speed = 6.0f;
    p.VanishAfterAutoDeactivation = true;
    rig.frames(2);
    EXPECT_EQ(platform.getComponent<engine::Rigidbody2D>(), nullptr)
        << "moved by its transform, its body is removed";
    p.Activate();
    rig.seconds(0.5);
    const engine::Vec3 at = platform.transform().localPosition();
    // 0.5 s at speed 6 is 3 units. One frame covers 0.12 units, so the tolerance of 0.15 allows
    // for one frame more or less.
    EXPECT_NEAR(engine::Vec3::distance(at, {}), 3.0f, 0.15f);
    rig.seconds(1.0);
    EXPECT_FALSE(p.isMoving);
    EXPECT_NEAR(platform.transform().localPosition().x, 6.0f, 1e-4f);
    EXPECT_NEAR(platform.transform().localPosition().y, 3.0f, 1e-4f);
    rig.seconds(5.0);
    EXPECT_FALSE(platform.activeSelf());
}

TEST(Obstacles, AHingeLetsItsPlankSwingThenFreezesIt) {
    LevelRig rig;
    auto& plank = rig.box("Plank", 2.0f, 0.0f, engine::BodyType::Dynamic, {4, 0.3f});
    auto& hinge = plank.addComponent<engine::HingeJoint2D>();
    // The plank is 4 wide and centred at x = 2, so its local point -2 lies at the world origin,
    // which is also the connected anchor. The joint therefore starts without any stretch to
    // correct.
    hinge.setAnchor({-2.0f, 0.0f});
    hinge.setConnectedAnchor({0.0f, 0.0f});
    auto& h = obstacle<ObstacleHinge>(plank);
    h.HingeJoint.reset(&hinge);
    rig.frames(2);
    auto* body = plank.getComponent<engine::Rigidbody2D>();
    EXPECT_TRUE(body->isKinematic());
    EXPECT_FALSE(hinge.enabled());
    h.Activate();
    rig.seconds(0.5);
    EXPECT_FALSE(body->isKinematic());
    // Angles above 180 are turned into negative ones before comparing, so 330 counts as -30, a
    // clockwise swing.
    EXPECT_LT(plank.transform().eulerZ() > 180 ? plank.transform().eulerZ() - 360
                                               : plank.transform().eulerZ(),
              -10.0f)
        << "swung down about its hinge";
    // The hinged end must still be near the origin, which shows that the joint held while the
    // plank swung.
    const engine::Vec2 pin = body->getRelativePoint({-2.0f, 0.0f});
    EXPECT_NEAR(engine::Vec2::distance(pin, {0.0f, 0.0f}), 0.0f, 0.05f)
        << pin.x << "," << pin.y << " at " << body->position().x << "," << body->position().y;
    rig.seconds(6.0);
    EXPECT_TRUE(body->isKinematic());
    EXPECT_FALSE(hinge.enabled());
    EXPECT_TRUE(h.isActive) << "a hinge stays active; only its countdown ends";
}

// The blast acts on the two ends separately, so a difference in distance becomes a turn. From (0,
// -2) both ends are about 2.83 away; from (-3, -2) end A is about 2.24 away and end B about 5.39.
TEST(Obstacles, ABlastBetweenTheEndsOfABlockPushesBothEndsAlike) {
    struct Case {
        float blastX;
        bool turnsClockwise;
    };
    for (const Case c : {Case{0.0f, false}, Case{-3.0f, true}}) {
        LevelRig rig;
        // Without gravity, any speed or spin measured below comes from the blast.
        rig.physics.setGravity({0.0f, 0.0f});
        auto& block = rig.box("Block", 0.0f, 0.0f, engine::BodyType::Dynamic, {4, 1});
        auto& a = block.createChild("EndA");
        a.transform().setLocalPosition({-2.0f, 0.0f, 0.0f});
        auto& b = block.createChild("EndB");
        b.transform().setLocalPosition({2.0f, 0.0f, 0.0f});
        auto& square = obstacle<ObstacleSquare>(block);
        square.EndA.reset(&a);
        square.EndB.reset(&b);
        rig.frames(1);
        // An idle square leaves its body unsimulated. Activate is not called here, so the body is
        // switched on by hand to let it respond to the blast.
        block.getComponent<engine::Rigidbody2D>()->setSimulated(true);
        square.ExplosionAt({c.blastX, -2.0f}, {}, 30.0f);
        auto* body = block.getComponent<engine::Rigidbody2D>();
        if (c.blastX == 0.0f) {
            EXPECT_NEAR(body->angularVelocity(), 0.0f, 1e-3f) << "no turn from a centred blast";
            EXPECT_GT(body->velocity().y, 0.0f);
        } else {
            // The nearer end (A, on the left) is pushed up harder: the block turns clockwise.
            EXPECT_LT(body->angularVelocity(), -1.0f);
        }
    }
}

// Rewinding to before the trigger puts a vanished block back idle, its collider on.
TEST(Obstacles, RewindAcrossTheFreezeRestoresTheIdleObstacle) {
    // Three rewinders share the block: one for the obstacle's own state, one for its placement and
    // one for the motion of its body. All of them must be initialised before the first save.
    LevelRig rig;
    RewindRecordPools pools;
    auto& block = rig.box("Block", 0.0f, 10.0f);
    auto& square = obstacle<ObstacleSquare>(block);
    auto& script = block.addComponent<RewinderForScript>();
    script.IRewindableScript.reset(&square);
    auto& placement = block.addComponent<RewinderForTransform>();
    auto& motion = block.addComponent<RewinderForRigidBody2D>();
    motion.RecordRotation = true;
    for (Rewinder* r : std::initializer_list<Rewinder*>{&script, &placement, &motion}) {
        r->Init(pools);
    }
    rig.frames(1);
    int ms = 0;
    auto saveAll = [&] {
        for (Rewinder* r : std::initializer_list<Rewinder*>{&script, &placement, &motion}) {
            r->Save(ms);
        }
    };
    // This record at 0 ms is taken before Activate, and it is the one that Restore(0) returns to.
    saveAll();
    square.Activate();
    for (int i = 0; i < 300; ++i) {
        rig.frames(1);
        // The time stamps advance by 20 ms to match the frames, so 300 rounds cover 6 s. Saving
        // goes on after the block has vanished, because Save is called directly.
        ms += 20;
        saveAll();
    }
    ASSERT_FALSE(block.activeSelf()) << "vanished after its 4 s";
    for (Rewinder* r : std::initializer_list<Rewinder*>{&script, &placement, &motion}) {
        r->Restore(0);
    }
    EXPECT_TRUE(block.activeSelf());
    EXPECT_FALSE(square.isActive);
    EXPECT_FALSE(square.hasBeenActivated);
    EXPECT_TRUE(block.getComponent<engine::BoxCollider2D>()->enabled());
    EXPECT_FALSE(block.getComponent<engine::Rigidbody2D>()->simulated());
    EXPECT_NEAR(block.transform().position().y, 10.0f, 1e-3f);
    // And it plays out again from there.
    square.Activate();
    // Free fall under ordinary gravity covers about 1.2 units in half a second, so the limit of
    // 9.5 leaves some room.
    rig.seconds(0.5);
    EXPECT_LT(block.transform().position().y, 9.5f);
}

TEST(Obstacles, RecordsPrintTheirFieldsInOrder) {
    LevelRig rig;
    auto& crate = rig.box("Crate", 0.0f, 0.0f);
    auto& force = obstacle<ObstacleForce>(crate);
    auto& ball = rig.box("Ball", 3.0f, 0.0f);
    auto& round = obstacle<ObstacleRound>(ball);
    rig.frames(1);
    // The text is compared letter for letter, including the spelling of the labels, so renaming a
    // label or reordering the fields breaks this test. The follower was never set and prints as
    // nothing.
    EXPECT_EQ(force.RewindGetState(nullptr)->ToString(),
              " * RewindableObstacleForceRecord\n    - PhysicsFollowerCtnLocalPosition: \n"
              "    - DelayTimer: 0\n    - IsActive: False\n    - HasBeenActivated: False\n"
              "    - AutoDeactivationTimerIsRunnig: False\n    - AutoDeactivationTimer: 0\n"
              "    - IsMoving: False\n");
    // This ball carries a box collider and no circle, and its circle field prints as False.
    EXPECT_EQ(round.RewindGetState(nullptr)->ToString(),
              " * RewindableObstacleRoundRecord\n    - DelayTimer: 0\n    - IsActive: False\n"
              "    - HasBeenActivated: False\n    - AutoDeactivationTimerIsRunnig: False\n"
              "    - AutoDeactivationTimer: 0\n    - CirceColliderEnabled: False\n");
}

}  // namespace
}  // namespace Trelvex
