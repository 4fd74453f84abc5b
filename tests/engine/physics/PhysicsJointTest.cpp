/*
 * Exercises PhysicsWorld directly, with no scene objects: bodies, shapes and joints are created
 * from plain settings, stepped and read back. makeBike and hills build the shared test scene, a
 * frame on two wheel joints over a line of terrain. The joint tests change settings on existing
 * joints and check that the same PhysicsJoint handle goes on working, even after it was disabled.
 * The last test repeats a long, busy ride and compares the two results.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

constexpr float kStep = 1.0f / 50.0f;

// Steps are 1/50 s, so the counts in the tests read as time: 50 is one second, 200 four.
void run(PhysicsWorld& world, int steps) {
    for (int i = 0; i < steps; ++i) {
        world.step(kStep);
        world.dispatchTriggers();
    }
}

// Borrowed pointers to things made by a PhysicsWorld; a TestBike must not be used after its world
// is gone.
struct TestBike {
    PhysicsBody* frame;
    PhysicsBody* back;
    PhysicsBody* front;
    PhysicsJoint* backJoint;
    PhysicsJoint* frontJoint;
};

// at is the centre of the frame. The wheels sit 0.9 below it with a radius of 0.6, so the bike's
// lowest point is at.y - 1.5.
TestBike makeBike(PhysicsWorld& world, Vec2 at) {
    TestBike bike{};
    bike.frame = &world.createBody({BodyType::Dynamic, at, 0.0f, true});
    world.createShape(*bike.frame, BoxGeometry{{0.0f, 0.0f}, {3.0f, 0.6f}, 0.0f});
    bike.back = &world.createBody({BodyType::Dynamic, at + Vec2{-1.3f, -0.9f}, 0.0f, true});
    bike.front = &world.createBody({BodyType::Dynamic, at + Vec2{1.3f, -0.9f}, 0.0f, true});
    ShapeMaterial tyre;
    tyre.friction = 1.0f;
    world.createShape(*bike.back, CircleGeometry{{0.0f, 0.0f}, 0.6f}, tyre);
    world.createShape(*bike.front, CircleGeometry{{0.0f, 0.0f}, 0.6f}, tyre);
    // Each anchor is the same offset from the frame as the wheel body's starting place, so the
    // joints begin with nothing to pull straight. The settings are reused for the front wheel,
    // with just the connected body and the anchor changed.
    JointSettings wheel;
    wheel.kind = JointKind::Wheel;
    wheel.body = bike.frame;
    wheel.connectedBody = bike.back;
    wheel.anchor = {-1.3f, -0.9f};
    wheel.frequency = 4.0f;
    bike.backJoint = &world.createJoint(wheel);
    wheel.connectedBody = bike.front;
    wheel.anchor = {1.3f, -0.9f};
    bike.frontJoint = &world.createJoint(wheel);
    return bike;
}

// Terrain through the same points, given left to right or right to left: flat where the bike
// lands (so a rolling bike comes to rest), hills further out.
float terrainHeight(float x) {
    // hills() samples this every 2 units, so the chain matches it at those points and runs
    // straight between them: from x = 6 to 8 it climbs from 0 to 0.3.
    return std::fabs(x) < 8.0f ? 0.0f : 0.3f * std::sin(x * 0.2f);
}

std::vector<Vec2> hills(bool leftToRight) {
    std::vector<Vec2> points;
    for (int i = 0; i <= 40; ++i) {
        const float x = -40.0f + 2.0f * static_cast<float>(i);
        points.push_back({x, terrainHeight(x)});
    }
    if (!leftToRight) {
        std::reverse(points.begin(), points.end());
    }
    return points;
}

TEST(PhysicsTerrain, BikeRestsOnTerrainDrawnEitherWay) {
    struct Case {
        const char* name;
        bool leftToRight;
        bool loop;
    };
    const Case cases[] = {{"left to right", true, false},
                          {"right to left", false, false},
                          {"closed outline", true, true}};
    for (const Case& c : cases) {
        PhysicsWorld world;
        PhysicsBody& ground = world.createBody({BodyType::Static, {0.0f, 0.0f}, 0.0f, true});
        std::vector<Vec2> points = hills(c.leftToRight);
        if (c.loop) {
            // The lower corners go right first, then left, so the outline runs on from the
            // terrain's right end and closes without crossing itself.
            points.push_back({40.0f, -10.0f});
            points.push_back({-40.0f, -10.0f});
        }
        world.createShape(ground, ChainGeometry{points, c.loop});
        TestBike bike = makeBike(world, {0.0f, 5.0f});
        run(world, 200);
        const float groundY = terrainHeight(bike.back->position().x);
        // At rest the wheel's centre is one radius, 0.6, above the ground; these bounds fail if
        // the bike fell through or hangs in the air.
        EXPECT_GT(bike.back->position().y, groundY + 0.4f) << c.name;
        EXPECT_LT(bike.back->position().y, groundY + 0.8f) << c.name;
        EXPECT_LT(bike.frame->velocity().length(), 0.3f) << c.name;
        EXPECT_GT(bike.frame->position().y, groundY) << c.name;
    }
}

TEST(PhysicsWheelJoint, MotorDrivesTheWheelAndADisabledJointLetsGo) {
    PhysicsWorld world;
    PhysicsBody& ground = world.createBody({BodyType::Static, {0.0f, 0.0f}, 0.0f, true});
    world.createShape(ground, ChainGeometry{{{-100.0f, 0.0f}, {100.0f, 0.0f}}, false});
    TestBike bike = makeBike(world, {0.0f, 1.6f});
    run(world, 50);
    const float startX = bike.frame->position().x;
    // Clockwise on the rear wheel drives a bike facing right forward.
    bike.backJoint->setUseMotor(true);
    bike.backJoint->setMaxMotorTorque(200.0f);
    // -720 degrees per second is two turns, or about 7.5 units of ground for a 0.6 wheel, so
    // asking for 3 units in 2 s leaves wide room for slip and speeding up.
    bike.backJoint->setMotorSpeed(-720.0f);
    run(world, 100);
    EXPECT_GT(bike.frame->position().x, startX + 3.0f);
    EXPECT_NEAR(bike.back->angularVelocity(), -720.0f, 40.0f);
    EXPECT_NEAR(bike.backJoint->jointSpeed(), -720.0f, 40.0f);

    // Disabled, the frame drops onto the ground past the rear wheel.
    bike.backJoint->setEnabled(false);
    bike.frontJoint->setEnabled(false);
    EXPECT_FALSE(bike.backJoint->live());
    run(world, 100);
    // Lying on the ground, the 0.6 high frame has its centre near 0.3; on its wheels it would be
    // near 1.5.
    EXPECT_LT(bike.frame->position().y, 0.5f);
    // Enabled again, the same handle holds a new Box2D joint.
    bike.backJoint->setEnabled(true);
    EXPECT_TRUE(bike.backJoint->live());
}

TEST(PhysicsSpringJoint, ChangedConnectedAnchorActsOnTheNextStep) {
    PhysicsWorld world;
    world.setGravity({0.0f, 0.0f});
    PhysicsBody& ball = world.createBody({BodyType::Dynamic, {0.0f, 0.0f}, 0.0f, true});
    world.createShape(ball, CircleGeometry{{0.0f, 0.0f}, 0.5f});
    JointSettings spring;
    spring.kind = JointKind::Spring;
    spring.body = &ball;
    spring.connectedAnchor = {0.0f, 0.0f};  // a world point: no connected body
    spring.distance = 0.01f;
    spring.frequency = 3.0f;
    spring.dampingRatio = 0.5f;
    PhysicsJoint& joint = world.createJoint(spring);
    run(world, 10);
    EXPECT_NEAR(ball.velocity().x, 0.0f, 1e-4f);

    PhysicsJoint* const handle = &joint;
    joint.setConnectedAnchor({5.0f, 0.0f});
    EXPECT_EQ(handle, &joint);
    EXPECT_TRUE(joint.live());
    run(world, 1);
    EXPECT_GT(ball.velocity().x, 0.1f);
    run(world, 200);
    EXPECT_NEAR(ball.position().x, 5.0f, 0.1f);
}

TEST(PhysicsHingeJoint, LimitsHoldAndSurviveARebuild) {
    PhysicsWorld world;
    PhysicsBody& plank = world.createBody({BodyType::Dynamic, {1.0f, 0.0f}, 0.0f, true});
    world.createShape(plank, BoxGeometry{{0.0f, 0.0f}, {2.0f, 0.2f}, 0.0f});
    JointSettings hinge;
    hinge.kind = JointKind::Hinge;
    hinge.body = &plank;
    // The plank's left end, at 1 - 1 = 0, is pinned to the world's origin, so gravity swings it
    // clockwise until the -30 limit stops it.
    hinge.anchor = {-1.0f, 0.0f};
    hinge.connectedAnchor = {0.0f, 0.0f};
    hinge.useLimits = true;
    hinge.lowerAngle = -30.0f;
    hinge.upperAngle = 30.0f;
    PhysicsJoint& joint = world.createJoint(hinge);
    run(world, 100);
    EXPECT_NEAR(plank.rotation(), -30.0f, 1.5f);
    joint.setAnchor({-1.0f, 0.0f});  // a rebuild keeps the reference angle of the first build
    // Were the angle measured anew at -30, a lower limit of -60 would let the plank swing on to
    // -90.
    joint.setLimits(true, -60.0f, 60.0f);
    run(world, 100);
    EXPECT_NEAR(plank.rotation(), -60.0f, 1.5f);
    joint.setEnabled(false);
    run(world, 50);
    EXPECT_LT(plank.position().y, -3.0f);
}

// World, bike and boxes are built afresh on each call, in the same order, so two calls share no
// state.
std::vector<float> rideOnce() {
    PhysicsWorld world;
    PhysicsBody& ground = world.createBody({BodyType::Static, {0.0f, 0.0f}, 0.0f, true});
    world.createShape(ground, ChainGeometry{hills(true), false});
    TestBike bike = makeBike(world, {-20.0f, 3.0f});
    std::vector<PhysicsBody*> boxes;
    for (int i = 0; i < 8; ++i) {
        PhysicsBody& box =
            world.createBody({BodyType::Dynamic,
                              {-5.0f + static_cast<float>(i) * 0.3f, 2.0f + i * 1.1f},
                              0.0f,
                              true});
        world.createShape(box, BoxGeometry{{0.0f, 0.0f}, {1.0f, 1.0f}, 0.0f});
        boxes.push_back(&box);
    }
    bike.backJoint->setUseMotor(true);
    bike.backJoint->setMaxMotorTorque(300.0f);
    std::vector<float> out;
    // Motor speed, torque and step length (0.02 s or 0.017 s) vary along the way, but by the step
    // index alone; a clock or random input here would make the runs differ.
    for (int i = 0; i < 400; ++i) {
        bike.backJoint->setMotorSpeed(-400.0f - static_cast<float>(i));
        bike.frame->addTorque(i % 50 < 25 ? 20.0f : -20.0f);
        // Step lengths change like a slow motion easing in and out.
        world.step(kStep * (i % 100 < 50 ? 1.0f : 0.85f));
        world.dispatchTriggers();
    }
    for (PhysicsBody* body : {bike.frame, bike.back, bike.front}) {
        out.push_back(body->position().x);
        out.push_back(body->position().y);
        out.push_back(body->rotation());
        out.push_back(body->velocity().x);
    }
    for (PhysicsBody* box : boxes) {
        out.push_back(box->position().x);
        out.push_back(box->position().y);
        out.push_back(box->rotation());
    }
    return out;
}

TEST(PhysicsDeterminism, TwoIdenticalRunsEndBitIdentical) {
    const std::vector<float> first = rideOnce();
    const std::vector<float> second = rideOnce();
    // Equal sizes are needed before memcmp reads both buffers. Comparing bytes is stricter than
    // ==, which takes 0.0 and -0.0 as equal.
    ASSERT_EQ(first.size(), second.size());
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
    // first[0] is the frame's x, which started at -20.
    EXPECT_GT(first[0], -19.0f);  // the bike actually rode
}

}  // namespace
}  // namespace engine
