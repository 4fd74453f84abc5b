/*
 * Runs the 2D physics components in a real World with a PhysicsSystem and checks how transforms,
 * bodies, colliders, joints and trigger callbacks keep up with each other. All but the first test
 * go through Rig, which takes the place of the frame loop. TriggerLog sits on an object and writes
 * down the callbacks it gets, for the test to count afterwards. Scene changes made between steps,
 * such as a moved transform or a new layer, are expected in the physics by the following step,
 * while a pose set on a body shows at once.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

constexpr float kStep = 0.02f;

// Each callback becomes one string such as "enter Goal", made from the phase and the other
// object's name. The name is copied, so the entries stay readable after that object is destroyed.
class TriggerLog final : public Component {
public:
    void OnTriggerEnter2D(Collider2D& other) override { add("enter", other); }
    void OnTriggerStay2D(Collider2D& other) override { add("stay", other); }
    void OnTriggerExit2D(Collider2D& other) override { add("exit", other); }
    int count(const std::string& what) const {
        int n = 0;
        for (const auto& e : events) {
            n += e == what ? 1 : 0;
        }
        return n;
    }
    std::vector<std::string> events;

private:
    void add(const char* phase, Collider2D& other) {
        events.push_back(std::string(phase) + " " + other.gameObject().name());
    }
};

// physics is given world on construction, so world has to be declared first; members are destroyed
// in reverse, so the physics also goes before the world.
struct Rig {
    World world;
    PhysicsSystem physics{world};

    // One step is 0.02 s, so 50 make a second. Triggers are delivered after the physics step, so a
    // test sees the callbacks as soon as step() returns. Destroyed objects are not flushed here; a
    // test has to call flushDestroys() itself.
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            world.fixedUpdate();
            physics.step(kStep);
            physics.dispatchTriggers();
        }
    }
    GameObject& staticBox(const char* name, Vec2 at, Vec2 size) {
        GameObject& o = world.createObject(name);
        o.transform().setPosition(Vec3(at));
        o.addComponent<BoxCollider2D>().setSize(size);
        return o;
    }
};

TEST(PhysicsComponents, TheFrameLoopStepsThePhysicsAndTimeScaleZeroStandsStill) {
    World world;
    PhysicsSystem physics(world);
    world.time().setFixedFrameLength(0.02);
    FrameLoop loop(world);
    loop.setPollSdlEvents(false);
    loop.setPhysics(&physics);
    GameObject& ball = world.createObject("Ball");
    ball.transform().setPosition({0.0f, 10.0f, 0.0f});
    ball.addComponent<Rigidbody2D>();
    ball.addComponent<CircleCollider2D>();
    loop.run(50);  // one second
    const float fallen = 10.0f - ball.transform().position().y;
    // Box2D updates the speed before the position, so 50 steps fall 9.81 * 0.02 * 0.02 * 1275 =
    // 5.00, slightly more than the exact 4.905; the tolerance covers that.
    EXPECT_NEAR(fallen, 0.5f * 9.81f, 0.3f);
    world.time().setTimeScale(0.0f);
    const float y = ball.transform().position().y;
    loop.run(20);
    EXPECT_EQ(ball.transform().position().y, y);
}

// The game-over detector: a kinematic sensor moved by its transform along the bike, meeting
// a static collider named "Goal" that has no rigid body.
TEST(PhysicsComponents, KinematicSensorMeetsStaticGoalAndHearsItsDeactivation) {
    Rig rig;
    GameObject& goal = rig.staticBox("Goal", {10.0f, 0.0f}, {1.0f, 4.0f});
    GameObject& detector = rig.world.createObject("Detector");
    auto& body = detector.addComponent<Rigidbody2D>();
    body.setBodyType(BodyType::Kinematic);
    auto& sensor = detector.addComponent<BoxCollider2D>();
    sensor.setTrigger(true);
    sensor.setSize({0.5f, 10.0f});
    auto& log = detector.addComponent<TriggerLog>();
    auto& goalLog = goal.addComponent<TriggerLog>();

    // The sensor moves 0.5 a step. Its right edge is at x + 0.25 and the goal's left edge at 9.5,
    // so they meet at i = 19, where x = 9.5; at i = 18 a gap of 0.25 remains. The loop ends on the
    // first enter, leaving the two overlapped for the checks below.
    for (int i = 0; i < 30 && log.count("enter Goal") == 0; ++i) {
        detector.transform().setPosition({static_cast<float>(i) * 0.5f, 0.0f, 0.0f});
        rig.step();
    }
    ASSERT_EQ(log.count("enter Goal"), 1);
    EXPECT_EQ(goalLog.count("enter Detector"), 1);  // both sides hear of it
    EXPECT_NEAR(body.position().x, detector.transform().position().x, 1e-6f);
    rig.step(3);
    EXPECT_EQ(log.count("enter Goal"), 1);
    EXPECT_GE(log.count("stay Goal"), 4);

    // Deactivating the goal ends the contact for its partner though nothing moved. The stay count
    // is then frozen, and activating the goal again brings a fresh enter.
    goal.setActive(false);
    rig.step();
    EXPECT_EQ(log.count("exit Goal"), 1);
    EXPECT_EQ(goalLog.count("exit Detector"), 0);  // inactive objects hear nothing
    const int stays = log.count("stay Goal");
    rig.step(2);
    EXPECT_EQ(log.count("stay Goal"), stays);

    goal.setActive(true);
    rig.step();
    EXPECT_EQ(log.count("enter Goal"), 2);
    // Here the disabled collider belongs to the listener: its object is still active, so it does
    // hear the exit.
    sensor.setEnabled(false);
    rig.step();
    EXPECT_EQ(log.count("exit Goal"), 2);
}

TEST(PhysicsComponents, DestroyedColliderSaysGoodbyeToTheOtherSide) {
    Rig rig;
    GameObject& pickup = rig.staticBox("Pickup", {0.0f, 0.0f}, {1.0f, 1.0f});
    pickup.getComponent<BoxCollider2D>()->setTrigger(true);
    GameObject& ball = rig.world.createObject("Ball");
    ball.transform().setPosition({0.0f, 0.0f, 0.0f});
    ball.addComponent<Rigidbody2D>().setGravityScale(0.0f);
    ball.addComponent<CircleCollider2D>();
    auto& log = ball.addComponent<TriggerLog>();
    rig.step(2);
    ASSERT_EQ(log.count("enter Pickup"), 1);
    // destroy() is followed by a flush, and the exit is expected right then, before another step.
    // The further step must not report it a second time.
    rig.world.destroy(pickup);
    rig.world.flushDestroys();
    EXPECT_EQ(log.count("exit Pickup"), 1);
    rig.step();
    EXPECT_EQ(log.count("exit Pickup"), 1);
}

TEST(PhysicsComponents, BodiesAndTransformsStayInStep) {
    Rig rig;
    rig.staticBox("Ground", {0.0f, -0.5f}, {50.0f, 1.0f});
    GameObject& bike = rig.world.createObject("Bike");
    bike.transform().setPosition({0.0f, 5.0f, 2.0f});
    auto& body = bike.addComponent<Rigidbody2D>();
    // A collider on a child object moves with the parent's body.
    GameObject& seat = bike.createChild("Seat");
    seat.transform().setLocalPosition({1.0f, 0.0f, 0.0f});
    auto& seatBox = seat.addComponent<BoxCollider2D>();
    // These checks run before the first step: adding the collider is enough to create its shape,
    // and the shape sits on the parent's body, whose owner pointer leads back to the Bike's
    // component.
    EXPECT_EQ(seatBox.attachedRigidbody(), &body);
    ASSERT_NE(seatBox.shape(), nullptr);
    EXPECT_EQ(&seatBox.shape()->body(), body.existingBody());
    EXPECT_EQ(static_cast<Rigidbody2D*>(seatBox.shape()->body().owner())->gameObject().name(),
              "Bike");

    rig.step(100);
    // Rests on the ground: the box's lower edge at 0, half a unit under the seat's centre.
    EXPECT_NEAR(bike.transform().position().y, 0.5f, 0.05f);
    EXPECT_FLOAT_EQ(bike.transform().position().z, 2.0f);  // depth is kept
    EXPECT_NEAR(seat.transform().position().x, bike.transform().position().x + 1.0f, 1e-4f);

    // Moving the transform teleports the body at the next step.
    bike.transform().setPosition({-10.0f, 3.0f, 2.0f});
    rig.step();
    EXPECT_NEAR(body.position().x, -10.0f, 1e-3f);

    // With time standing still, a restored pose shows at once in both.
    body.setRotation(400.0f);
    body.setPosition({4.0f, 6.0f});
    EXPECT_FLOAT_EQ(body.rotation(), 400.0f);
    EXPECT_NEAR(bike.transform().eulerAngles().z, 40.0f, 1e-3f);
    EXPECT_NEAR(bike.transform().position().x, 4.0f, 1e-5f);
    bike.transform().setPosition({7.0f, 6.0f, 2.0f});
    // Pushes the moved transform into the body without a step. The transform's angle reads 40, and
    // the sync must not copy that over the body's 400.
    body.syncFromTransform();
    EXPECT_NEAR(body.position().x, 7.0f, 1e-5f);
    EXPECT_FLOAT_EQ(body.rotation(), 400.0f);  // the unbounded angle survives the sync
}

TEST(PhysicsComponents, ABodyOnAChildObjectIsNotDraggedByItsParentsBody) {
    Rig rig;
    GameObject& frame = rig.world.createObject("Frame");
    GameObject& wheel = frame.createChild("Wheel");
    wheel.transform().setLocalPosition({2.0f, 0.0f, 0.0f});
    // The child's body is made first, so it is also first in line when bodies are written back.
    auto& wheelBody = wheel.addComponent<Rigidbody2D>();
    wheelBody.setGravityScale(0.0f);
    wheel.addComponent<CircleCollider2D>();
    frame.addComponent<Rigidbody2D>();
    frame.addComponent<BoxCollider2D>();
    // In one second the frame falls about 5 units. Were the wheel's transform left to follow its
    // parent, it would sink by the same amount and could take its own body along at the next sync.
    rig.step(50);
    EXPECT_LT(frame.transform().position().y, -4.0f);          // the frame falls
    EXPECT_NEAR(wheel.transform().position().y, 0.0f, 1e-4f);  // the wheel floats
    EXPECT_NEAR(wheelBody.position().y, 0.0f, 1e-4f);
    EXPECT_NEAR(wheel.transform().position().x, 2.0f, 1e-4f);
}

TEST(PhysicsComponents, EveryKindOfChangeAboveABodyMovesItAtTheNextStep) {
    // The sync skips bodies whose transforms up to the root did not change, so each way a
    // world pose can change from above has to reach the body.
    Rig rig;
    GameObject& root = rig.world.createObject("Root");
    GameObject& holder = root.createChild("Holder");
    GameObject& other = rig.world.createObject("Other");
    other.transform().setPosition({-30.0f, 4.0f, 0.0f});
    GameObject& crate = holder.createChild("Crate");
    crate.transform().setLocalPosition({2.0f, 1.0f, 0.0f});
    auto& body = crate.addComponent<Rigidbody2D>();
    body.setGravityScale(0.0f);
    crate.addComponent<CircleCollider2D>();
    rig.step();

    struct Case {
        const char* what;
        std::function<void()> change;
    };
    // The changes run in this order and build on each other: the crate at (2, 1) under the root
    // goes to (7, 4) with the first and to (-2, 9) with the second. setParent with false lets the
    // crate jump to its place under the new parent instead of holding its world position.
    const std::vector<Case> cases = {
        {"root moved",
         [&] {
             root.transform().setLocalPosition({5.0f, 3.0f, 0.0f});
         }},
        {"root placed",
         [&] {
             root.transform().setPosition({-4.0f, 8.0f, 0.0f});
         }},
        {"holder turned", [&] { holder.transform().rotateZ(30.0f); }},
        {"holder turned by angle", [&] { holder.transform().setLocalEulerZ(-75.0f); }},
        {"holder scaled",
         [&] {
             holder.transform().setLocalScale({2.0f, 2.0f, 1.0f});
         }},
        {"crate moved under another parent",
         [&] { crate.transform().setParent(&other.transform(), false); }},
        {"other turned", [&] { other.transform().setRotation(Quat::fromEulerZ(50.0f)); }},
        {"crate back under the holder",
         [&] { crate.transform().setParent(&holder.transform(), false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Vec2 before = body.position();
        c.change();
        rig.step();
        const Vec3 expected = crate.transform().position();
        // Guards the case itself: if a change left the crate where it was, the two comparisons
        // below would pass without proving that the sync noticed anything.
        EXPECT_GT((body.position() - before).length(), 0.1f);
        EXPECT_NEAR(body.position().x, expected.x, 1e-4f);
        EXPECT_NEAR(body.position().y, expected.y, 1e-4f);
    }
}

TEST(PhysicsComponents, LayersOfObjectsFilterTriggersAndRaycasts) {
    Rig rig;
    const int ground = rig.world.layers().define("Ground");
    const int spikes = rig.world.layers().define("Spikes");
    rig.world.layers().define("Bike");
    // Bars this one pair of layers; Bike and Ground still meet. The sensor, 6 high around the
    // origin, reaches from -3 to 3 and so overlaps both the floor and the spikes.
    ASSERT_TRUE(rig.physics.setLayerCollision("Bike", "Spikes", false));
    rig.staticBox("Floor", {0.0f, -0.5f}, {20.0f, 1.0f}).setLayer(ground);
    rig.staticBox("Spikes", {0.0f, 2.0f}, {20.0f, 0.2f}).setLayer(spikes);
    GameObject& sensorObject = rig.world.createObject("Sensor");
    sensorObject.setLayer("Bike");
    sensorObject.addComponent<Rigidbody2D>().setBodyType(BodyType::Kinematic);
    auto& sensor = sensorObject.addComponent<BoxCollider2D>();
    sensor.setSize({1.0f, 6.0f});
    sensor.setTrigger(true);
    auto& log = sensorObject.addComponent<TriggerLog>();
    rig.step(2);
    EXPECT_EQ(log.count("enter Floor"), 1);
    EXPECT_EQ(log.count("enter Spikes"), 0);

    // The ray starts above the spikes and would hit them after 2.9; the mask lets it pass on to
    // the floor's top at y = 0, 5 units down.
    const auto hit = rig.physics.raycast({3.0f, 5.0f}, {0.0f, -1.0f}, 200.0f,
                                         rig.world.layers().mask({"Ground"}));
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->distance, 5.0f, 0.02f);
    EXPECT_EQ(hit->collider->gameObject().name(), "Floor");
    EXPECT_EQ(hit->rigidbody, nullptr);

    // The object's layer changing at run time follows into the physics.
    sensorObject.setLayer(0);
    rig.step(2);
    EXPECT_EQ(log.count("enter Spikes"), 1);
}

TEST(PhysicsComponents, JointsOnObjects) {
    Rig rig;
    rig.physics.setGravity({0.0f, 0.0f});
    GameObject& frame = rig.world.createObject("Frame");
    auto& frameBody = frame.addComponent<Rigidbody2D>();
    frameBody.setBodyType(BodyType::Static);
    GameObject& torso = rig.world.createObject("Torso");
    torso.transform().setPosition({0.0f, 2.0f, 0.0f});
    auto& torsoBody = torso.addComponent<Rigidbody2D>();
    torso.addComponent<CircleCollider2D>();
    auto& spring = torso.addComponent<SpringJoint2D>();
    spring.setConnectedBody(&frameBody);
    spring.setConnectedAnchor({0.0f, 0.0f});
    spring.setSpring(3.0f, 0.7f);
    spring.setDistance(0.01f);
    rig.step(60);
    EXPECT_NEAR(torso.transform().position().y, 0.0f, 0.05f);  // pulled onto the frame's origin

    // Leaning: the connected anchor on the frame moves, the same joint pulls elsewhere.
    PhysicsJoint* before = spring.joint();
    spring.setConnectedAnchor({3.5f, 0.0f});
    rig.step();
    EXPECT_GT(torsoBody.velocity().x, 0.05f);
    EXPECT_EQ(spring.joint(), before);
    rig.step(150);
    EXPECT_NEAR(torso.transform().position().x, 3.5f, 0.1f);

    // Without gravity or spring, 25 steps at speed 5 carry the torso 5 * 0.5 = 2.5 up, past 2; a
    // live spring would hold it back.
    spring.setEnabled(false);  // let go
    torsoBody.setVelocity({0.0f, 5.0f});
    rig.step(25);
    EXPECT_GT(torso.transform().position().y, 2.0f);
}

TEST(PhysicsComponents, DistanceJointsAsRodOrRopeAndAConnectedBodyChangedLive) {
    struct Case {
        const char* name;
        bool rope;
        float minHeightAfterThrow;  // how close the ball may come to the anchor above
    };
    // A rod keeps its length both ways while a rope just limits it, so the same upward throw tells
    // them apart.
    for (const Case c : {Case{"rod", false, -2.05f}, Case{"rope", true, -1.0f}}) {
        Rig rig;
        GameObject& hook = rig.world.createObject("Hook");
        hook.transform().setPosition({0.0f, 0.0f, 0.0f});
        auto& hookBody = hook.addComponent<Rigidbody2D>();
        hookBody.setBodyType(BodyType::Static);
        GameObject& ball = rig.world.createObject("Ball");
        ball.transform().setPosition({0.0f, -2.0f, 0.0f});
        auto& ballBody = ball.addComponent<Rigidbody2D>();
        ball.addComponent<CircleCollider2D>().setRadius(0.2f);
        auto& joint = ball.addComponent<DistanceJoint2D>();
        joint.setMaxDistanceOnly(c.rope);  // before the joint is made: measured then
        // Setting the body makes the joint, with the length taken from the positions: (0, -2) to
        // (0, 0) is 2.
        joint.setConnectedBody(&hookBody);
        ASSERT_NE(joint.joint(), nullptr);
        EXPECT_NEAR(joint.distance(), 2.0f, 1e-4f) << c.name;
        rig.step(10);
        ballBody.setVelocity({0.0f, 6.0f});  // thrown up towards the hook
        float highest = -10.0f;
        for (int i = 0; i < 20; ++i) {
            rig.step();
            highest = std::max(highest, ball.transform().position().y);
        }
        // Free flight for 0.4 s at speed 6 rises 6 * 0.4 - 0.5 * 9.81 * 0.16 = 1.6, from -2 to
        // about -0.4, above the rope's -1.0. The rod must stay under -2.05 + 0.1 = -1.95.
        if (c.rope) {
            EXPECT_GT(highest, c.minHeightAfterThrow) << c.name;  // slack: it flies up
        } else {
            EXPECT_LT(highest, c.minHeightAfterThrow + 0.1f) << c.name;  // held at 2
        }
        // Hooked to another body at run time: the same handle, now pulled from there.
        GameObject& other = rig.world.createObject("OtherHook");
        other.transform().setPosition({6.0f, 0.0f, 0.0f});
        auto& otherBody = other.addComponent<Rigidbody2D>();
        otherBody.setBodyType(BodyType::Static);
        PhysicsJoint* handle = joint.joint();
        const Vec3 before = ball.transform().position();
        // With the rod the ball is near (0, -2), so the newly measured length is about sqrt(36 +
        // 4) = 6.3.
        joint.setConnectedBody(&otherBody);
        EXPECT_EQ(joint.joint(), handle);
        // A measured length is measured anew from the new body; then it is given one.
        EXPECT_NEAR(joint.maxDistance(), (Vec2{before.x, before.y} - Vec2{6.0f, 0.0f}).length(),
                    1e-3f)
            << c.name;
        // The rope may be from 0 to 2 long, yet gravity pulls it taut, so both variants end 2
        // units from the new hook.
        if (c.rope) {
            joint.setDistanceRange(0.0f, 2.0f);
        } else {
            joint.setDistance(2.0f);
        }
        rig.step(200);
        const Vec3 p = ball.transform().position();
        EXPECT_NEAR((Vec2{p.x, p.y} - Vec2{6.0f, 0.0f}).length(), 2.0f, 0.1f) << c.name;
    }
}

}  // namespace
}  // namespace engine
