// A ride-sized world — a bike with its rider, a chain bridge, crates, sensors and 2 km of
// terrain: 50 bodies, 31 joints — stepped through our physics layer (game objects,
// components, transform sync, trigger calls) and, in the same run, the same world built
// directly on Box2D. Then the same sweep with up to 1,000 static triggers and up to 1,600
// crates. Prints CPU microseconds per step for both and the ratio of each round (min/median/max;
// goal: at most 1.25 everywhere).
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "bench/support/CpuTime.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/World.h"

namespace {

// 0.017 s of simulated time per step, so the 200 warm-up steps cover 3.4 s and the 3000 measured
// ones 51 s.
constexpr float kStep = 0.02f * 0.85f;  // the ride's step at the ride's time scale
constexpr int kWarmUpSteps = 200;
constexpr int kMeasuredSteps = 3000;
constexpr int kRounds = 5;

// How many level triggers and crates a world holds; both are spread over the track.
struct Load {
    int triggers = 10;
    int crates = 19;
};

// Spreads the triggers from x = 60 in steps of 1800 / count: 10 triggers stand 180 m apart, 1000
// stand 1.8 m apart and so overlap, being 2 m wide. Called only from loops bounded by the same
// count, so a load of zero never divides.
float triggerX(const Load& load, int i) {
    return 60.0f + 1800.0f / static_cast<float>(load.triggers) * static_cast<float>(i);
}
// 19 crates stand 95 m apart from x = 100 to 1810. At 1600 the spacing is about 1.13 m, which
// still leaves a small gap between crates 1 m wide.
float crateX(const Load& load, int i) {
    return 100.0f + 1805.0f / static_cast<float>(load.crates) * static_cast<float>(i);
}
constexpr float kGoal = 1.25f;

// The values serve twice: as bit positions in the raw world's collision filter and as layer
// numbers for setLayer. OurRide defines its layer names in this same order, so a new entry has to
// be added in both places.
enum Layer { kDefault = 0, kGround = 1, kBike = 2, kRider = 3 };

// Both worlds take their ground and the height of nearly everything on it from here, so they stay
// the same ride. The height stays within 2.5 m of zero.
float terrainY(float x) {
    return 2.0f * std::sin(x / 60.0f) + 0.5f * std::sin(x / 13.0f);
}

// 1001 points, 2 m apart, from x = 0 to x = 2000.
std::vector<b2Vec2> terrainPoints() {
    std::vector<b2Vec2> points;
    for (int i = 0; i <= 1000; ++i) {
        const float x = 2.0f * static_cast<float>(i);
        points.push_back({x, terrainY(x)});
    }
    return points;
}

// Symmetric in its arguments, as Box2D lets two fixtures touch only if each one's mask accepts the
// other's category. OurRide states the same rule with its three setLayerCollision calls; change
// both together.
bool collides(int a, int b) {
    const bool riderOrBike = (a == kRider || a == kBike) && (b == kRider || b == kBike);
    return !riderOrBike;
}

// --- the world on Box2D directly ---

struct RawRide {
    std::unique_ptr<b2World> world = std::make_unique<b2World>(b2Vec2(0.0f, -9.81f));
    b2Body* frame = nullptr;
    b2Body* detector = nullptr;
    b2WheelJoint* motor = nullptr;

    // CreateFixture clones the shape, so callers may pass temporaries. Sensors get the density
    // too, and Box2D counts it in the body's mass: the frame weighs 1.8 for its box plus 8 for its
    // sensor.
    b2Fixture* addFixture(b2Body* body, const b2Shape& shape, int layer, bool sensor = false,
                          float density = 1.0f) {
        b2FixtureDef def;
        def.shape = &shape;
        def.density = density;
        def.friction = 0.6f;
        def.isSensor = sensor;
        def.filter.categoryBits = static_cast<uint16>(1u << layer);
        uint16 mask = 0;
        for (int other = 0; other < 4; ++other) {
            if (collides(layer, other)) {
                mask = static_cast<uint16>(mask | (1u << other));
            }
        }
        // The loop fills the bits of the four layers used here; the upper twelve are simply set.
        // For the bike layer the category is 4 and the mask 0x3 becomes 0xFFF3, without the bike
        // and rider bits.
        def.filter.maskBits = static_cast<uint16>(mask | 0xFFF0u);
        return body->CreateFixture(&def);
    }
    b2Body* body(b2BodyType type, b2Vec2 at) {
        b2BodyDef def;
        def.type = type;
        def.position = at;
        return world->CreateBody(&def);
    }
    // Takes full width and height, like setSize in OurRide, while SetAsBox wants half extents.
    b2PolygonShape box(float w, float h) {
        b2PolygonShape s;
        s.SetAsBox(w * 0.5f, h * 0.5f);
        return s;
    }
    b2CircleShape circle(float r) {
        b2CircleShape s;
        s.m_radius = r;
        return s;
    }
    // Initialize turns the world anchor into local anchors from where the bodies stand now, so
    // both must already be placed.
    void hinge(b2Body* a, b2Body* b, b2Vec2 worldAnchor) {
        b2RevoluteJointDef def;
        def.Initialize(a, b, worldAnchor);
        world->CreateJoint(&def);
    }

    explicit RawRide(const Load& load) {
        b2Body* ground = body(b2_staticBody, {0.0f, 0.0f});
        std::vector<b2Vec2> points = terrainPoints();
        // Chain shapes collide on one side only, decided by the order of the points. The second
        // pass adds the reversed chain, which makes the ground solid from both sides.
        for (int pass = 0; pass < 2; ++pass) {
            b2ChainShape chain;
            const auto n = static_cast<int32>(points.size());
            // The two extra points are ghost vertices that continue the end segments in a straight
            // line: with points at x = 0 and 2 the one before the start lies at x = -2. They
            // smooth the collision at the chain's ends.
            chain.CreateChain(points.data(), n, 2.0f * points[0] - points[1],
                              2.0f * points[points.size() - 1] - points[points.size() - 2]);
            addFixture(ground, chain, kGround);
            std::reverse(points.begin(), points.end());
        }
        // The wheels hang 0.9 below this point with radius 0.6, so the bike starts about 1 m above
        // the ground and lands during the warm-up.
        const b2Vec2 at(20.0f, terrainY(20.0f) + 2.5f);
        frame = body(b2_dynamicBody, at);
        addFixture(frame, box(3.0f, 0.6f), kBike);
        addFixture(frame, box(4.0f, 2.0f), kBike, true);
        b2Body* wheels[2];
        for (int i = 0; i < 2; ++i) {
            const float dx = i == 0 ? -1.3f : 1.3f;
            wheels[i] = body(b2_dynamicBody, at + b2Vec2(dx, -0.9f));
            addFixture(wheels[i], circle(0.6f), kBike);
            addFixture(wheels[i], circle(0.7f), kBike, true);
            b2WheelJointDef def;
            def.Initialize(frame, wheels[i], wheels[i]->GetPosition(), b2Vec2(0.0f, 1.0f));
            // Derives stiffness and damping for 4 Hz and a damping ratio of 0.7 from the masses of
            // the two bodies, so the fixtures must be attached before this call.
            b2LinearStiffness(def.stiffness, def.damping, 4.0f, 0.7f, frame, wheels[i]);
            def.enableMotor = i == 0;
            def.maxMotorTorque = 550.0f;
            // Box2D wants radians: -1500 degrees per second is about -26.2 rad/s. Negative turns
            // clockwise and drives towards +x; at radius 0.6 the rim runs at 15.7 m/s, or about
            // 800 m in the measured 51 s, well inside the 2 km track.
            def.motorSpeed = -1500.0f * b2_pi / 180.0f;
            auto* joint = static_cast<b2WheelJoint*>(world->CreateJoint(&def));
            if (i == 0) {
                motor = joint;
            }
        }
        // The rider: six limbs, five hinges between them, five joints to the frame.
        const b2Vec2 offsets[6] = {{0.0f, 3.0f}, {0.0f, 2.0f}, {0.4f, 2.2f},
                                   {0.8f, 1.8f}, {0.3f, 1.2f}, {0.6f, 0.7f}};
        b2Body* limbs[6];
        for (int i = 0; i < 6; ++i) {
            limbs[i] = body(b2_dynamicBody, at + offsets[i]);
            if (i == 0) {
                addFixture(limbs[i], circle(0.3f), kRider);
            } else {
                addFixture(limbs[i], box(0.25f, 0.6f), kRider);
            }
        }
        // Limb 1 is the hub: limbs 0, 2 and 4 hang on it, 3 on 2, and 5 on 4. Limbs 3 and 5 then
        // close the loops to the frame.
        hinge(limbs[1], limbs[0], at + b2Vec2(0.0f, 2.7f));
        hinge(limbs[1], limbs[2], at + b2Vec2(0.2f, 2.4f));
        hinge(limbs[2], limbs[3], at + b2Vec2(0.6f, 2.0f));
        hinge(limbs[1], limbs[4], at + b2Vec2(0.1f, 1.5f));
        hinge(limbs[4], limbs[5], at + b2Vec2(0.45f, 0.95f));
        hinge(limbs[3], frame, at + b2Vec2(1.0f, 1.6f));
        hinge(limbs[5], frame, at + b2Vec2(0.7f, 0.4f));
        for (const float y : {1.7f, 2.3f}) {
            // Initialize fixes the length at the present distance, which makes a rigid rod. The
            // rods are 1.4 and 2.0 long, meet at one frame point and hold limb 1 at spots 0.6
            // apart, so all three points stay in line and the limb can only swing about the frame
            // point.
            b2DistanceJointDef def;
            def.Initialize(limbs[1], frame, at + b2Vec2(0.0f, y), at + b2Vec2(0.0f, 0.3f));
            world->CreateJoint(&def);
        }
        b2DistanceJointDef spring;
        spring.Initialize(limbs[1], frame, at + b2Vec2(0.0f, 2.3f), at + b2Vec2(0.66f, 0.3f));
        // Initialize set both limits to the present length, about 2.11. Opening them leaves a pure
        // spring of 3 Hz, which resists the swing that the two rods allow.
        spring.minLength = 0.0f;
        spring.maxLength = b2_maxFloat;
        b2LinearStiffness(spring.stiffness, spring.damping, 3.0f, 0.5f, limbs[1], frame);
        world->CreateJoint(&spring);
        // A chain bridge of 20 links hung between two kinematic anchors.
        b2Body* previous = nullptr;
        for (int i = 0; i < 20; ++i) {
            const float x = 300.0f + 2.0f * static_cast<float>(i);
            // The end links are kinematic and get no velocity, so they stay put and carry the
            // bridge.
            b2Body* link = body(i == 0 || i == 19 ? b2_kinematicBody : b2_dynamicBody,
                                {x, terrainY(x) + 4.0f});
            addFixture(link, box(2.0f, 0.3f), kGround);
            if (previous != nullptr) {
                // Links are 2 m wide and 2 m apart, so they meet at x - 1. The 19 hinges here and
                // the 12 joints of bike and rider make the 31 joints of the world.
                hinge(previous, link, {x - 1.0f, terrainY(x) + 4.0f});
            }
            previous = link;
        }
        // Crates along the track.
        for (int i = 0; i < load.crates; ++i) {
            const float x = crateX(load, i);
            // The crate's underside starts 0.5 m above the ground, so it drops during the warm-up
            // and can come to rest before the timing starts.
            b2Body* crate = body(b2_dynamicBody, {x, terrainY(x) + 1.0f});
            addFixture(crate, box(1.0f, 1.0f), kDefault);
        }
        // The detector that follows the bike, and ten level triggers.
        detector = body(b2_kinematicBody, {20.0f, 0.0f});
        // 40 m tall around y = 0, so it covers the terrain and whatever rides on it. Box2D makes
        // contacts only where at least one body is dynamic, so this sensor meets the bike, crates
        // and hanging links but not the static triggers.
        addFixture(detector, box(0.5f, 40.0f), kDefault, true);
        for (int i = 0; i < load.triggers; ++i) {
            const float x = triggerX(load, i);
            b2Body* trigger = body(b2_staticBody, {x, terrainY(x) + 2.0f});
            addFixture(trigger, box(2.0f, 4.0f), kDefault, true);
        }
    }

    void step() {
        // Done before the step, from the frame's position after the previous one, just as Follower
        // does it in OurRide. Otherwise the two sides would do different work.
        detector->SetTransform({frame->GetPosition().x, 0.0f}, 0.0f);
        world->Step(kStep, 8, 3);
    }
    float x() const { return frame->GetPosition().x; }
};

// --- the same world as game objects ---

class Follower final : public engine::Component {
public:
    // Not owned and not checked for null: it must be set before the first fixedUpdate and live as
    // long as this component.
    engine::GameObject* target = nullptr;
    void FixedUpdate() override {
        transform().setPosition({target->transform().position().x, 0.0f, 0.0f});
    }
};

// Mirrors RawRide shape for shape and joint for joint, because the ratio means something only if
// both simulate the same ride. Sizes, anchors and motor values have to be changed on both sides.
struct OurRide {
    engine::World world;
    // Declared after world, which it refers to, so it is built later and destroyed earlier.
    engine::PhysicsSystem physics{world};
    engine::GameObject* frame = nullptr;

    // Positions are world coordinates even for children: the frame's sensor gets the same point as
    // the frame it hangs under.
    engine::GameObject& object(engine::GameObject* parent, const char* name, b2Vec2 at, int layer) {
        engine::GameObject& o =
            parent != nullptr ? parent->createChild(name) : world.createObject(name);
        o.transform().setPosition({at.x, at.y, 0.0f});
        o.setLayer(layer);
        return o;
    }
    engine::Rigidbody2D& body(engine::GameObject& o, engine::BodyType type) {
        auto& b = o.addComponent<engine::Rigidbody2D>();
        b.setBodyType(type);
        // Matches the raw bodies, whose definition leaves angular damping at Box2D's default of
        // zero.
        b.setAngularDrag(0.0f);
        return b;
    }
    template <class C>
    C& collider(engine::GameObject& o, bool sensor = false) {
        auto& c = o.addComponent<C>();
        c.setTrigger(sensor);
        engine::ShapeMaterial m;
        m.friction = 0.6f;
        c.setMaterial(m);
        return c;
    }
    // Subtracting positions gives a local anchor only while the object is unrotated, as all are
    // during construction. For limb 1, at height 2.0, the anchor at 2.7 becomes (0, 0.7).
    void hinge(engine::GameObject& a, engine::Rigidbody2D& b, b2Vec2 worldAnchor) {
        auto& j = a.addComponent<engine::HingeJoint2D>();
        const engine::Vec3 p = a.transform().position();
        j.setAnchor({worldAnchor.x - p.x, worldAnchor.y - p.y});
        j.setConnectedBody(&b);
    }

    explicit OurRide(const Load& load) {
        world.layers().define("Ground");
        world.layers().define("Bike");
        world.layers().define("Rider");
        physics.setLayerCollision("Rider", "Rider", false);
        physics.setLayerCollision("Rider", "Bike", false);
        physics.setLayerCollision("Bike", "Bike", false);

        // Lives until the constructor returns, so the whole world is built inside one batch and it
        // has ended before the first step.
        engine::World::CreationBatch batch(world);
        engine::GameObject& ground = object(nullptr, "Ground", {0.0f, 0.0f}, kGround);
        std::vector<engine::Vec2> points;
        for (const b2Vec2 p : terrainPoints()) {
            points.push_back({p.x, p.y});
        }
        collider<engine::EdgeCollider2D>(ground).setPoints(points);

        const b2Vec2 at(20.0f, terrainY(20.0f) + 2.5f);
        engine::GameObject& bike = object(nullptr, "Bike", {0.0f, 0.0f}, kBike);
        frame = &object(&bike, "Frame", at, kBike);
        auto& frameBody = body(*frame, engine::BodyType::Dynamic);
        collider<engine::BoxCollider2D>(*frame).setSize({3.0f, 0.6f});
        // Has no rigid body of its own: it stands for the second fixture that RawRide puts on the
        // frame. The wheel sensors below follow the same pattern.
        engine::GameObject& frameSensor = object(frame, "GroundTouchTrigger", at, kBike);
        collider<engine::BoxCollider2D>(frameSensor, true).setSize({4.0f, 2.0f});
        for (int i = 0; i < 2; ++i) {
            const float dx = i == 0 ? -1.3f : 1.3f;
            engine::GameObject& wheel =
                object(&bike, i == 0 ? "BackWheel" : "FrontWheel", at + b2Vec2(dx, -0.9f), kBike);
            auto& wheelBody = body(wheel, engine::BodyType::Dynamic);
            collider<engine::CircleCollider2D>(wheel).setRadius(0.6f);
            engine::GameObject& sensor =
                object(&wheel, "InnerGroundTouchTrigger", at + b2Vec2(dx, -0.9f), kBike);
            collider<engine::CircleCollider2D>(sensor, true).setRadius(0.7f);
            auto& joint = frame->addComponent<engine::WheelJoint2D>();
            joint.setAnchor({dx, -0.9f});
            joint.setConnectedBody(&wheelBody);
            joint.setSuspension(90.0f, 4.0f, 0.7f);
            joint.setUseMotor(i == 0);
            joint.setMaxMotorTorque(550.0f);
            // Given in degrees per second here, where the raw joint converts to radians.
            joint.setMotorSpeed(-1500.0f);
        }
        const b2Vec2 offsets[6] = {{0.0f, 3.0f}, {0.0f, 2.0f}, {0.4f, 2.2f},
                                   {0.8f, 1.8f}, {0.3f, 1.2f}, {0.6f, 0.7f}};
        engine::GameObject* limbs[6];
        engine::Rigidbody2D* limbBodies[6];
        for (int i = 0; i < 6; ++i) {
            limbs[i] = &object(&bike, "Limb", at + offsets[i], kRider);
            limbBodies[i] = &body(*limbs[i], engine::BodyType::Dynamic);
            if (i == 0) {
                collider<engine::CircleCollider2D>(*limbs[i]).setRadius(0.3f);
            } else {
                collider<engine::BoxCollider2D>(*limbs[i]).setSize({0.25f, 0.6f});
            }
        }
        hinge(*limbs[1], *limbBodies[0], at + b2Vec2(0.0f, 2.7f));
        hinge(*limbs[1], *limbBodies[2], at + b2Vec2(0.2f, 2.4f));
        hinge(*limbs[2], *limbBodies[3], at + b2Vec2(0.6f, 2.0f));
        hinge(*limbs[1], *limbBodies[4], at + b2Vec2(0.1f, 1.5f));
        hinge(*limbs[4], *limbBodies[5], at + b2Vec2(0.45f, 0.95f));
        hinge(*limbs[3], frameBody, at + b2Vec2(1.0f, 1.6f));
        hinge(*limbs[5], frameBody, at + b2Vec2(0.7f, 0.4f));
        for (const float y : {1.7f, 2.3f}) {
            auto& d = limbs[1]->addComponent<engine::DistanceJoint2D>();
            // Limb 1 sits at height 2.0, so the anchors at 1.7 and 2.3 become -0.3 and 0.3, the
            // ends of its 0.6 m box.
            d.setAnchor({0.0f, y - 2.0f});
            d.setConnectedBody(&frameBody);
            d.setConnectedAnchor({0.0f, 0.3f});
        }
        auto& spring = limbs[1]->addComponent<engine::SpringJoint2D>();
        spring.setAnchor({0.0f, 0.3f});
        spring.setConnectedBody(&frameBody);
        spring.setConnectedAnchor({0.66f, 0.3f});
        spring.setSpring(3.0f, 0.5f);

        engine::Rigidbody2D* previous = nullptr;
        for (int i = 0; i < 20; ++i) {
            const float x = 300.0f + 2.0f * static_cast<float>(i);
            engine::GameObject& link = object(nullptr, "Link", {x, terrainY(x) + 4.0f}, kGround);
            auto& linkBody = body(
                link, i == 0 || i == 19 ? engine::BodyType::Kinematic : engine::BodyType::Dynamic);
            collider<engine::BoxCollider2D>(link).setSize({2.0f, 0.3f});
            if (previous != nullptr) {
                auto& j = previous->gameObject().addComponent<engine::HingeJoint2D>();
                // The right end of the previous link: for the link at x = 302 the hinge sits at
                // 301, the raw world's x - 1.
                j.setAnchor({1.0f, 0.0f});
                j.setConnectedBody(&linkBody);
            }
            previous = &linkBody;
        }
        for (int i = 0; i < load.crates; ++i) {
            const float x = crateX(load, i);
            engine::GameObject& crate = object(nullptr, "Crate", {x, terrainY(x) + 1.0f}, 0);
            body(crate, engine::BodyType::Dynamic);
            // No size is set, so the collider's default must equal the raw crate's 1 x 1 box.
            collider<engine::BoxCollider2D>(crate);
        }
        engine::GameObject& detector = object(nullptr, "Detector", {20.0f, 0.0f}, 0);
        body(detector, engine::BodyType::Kinematic);
        collider<engine::BoxCollider2D>(detector, true).setSize({0.5f, 40.0f});
        detector.addComponent<Follower>().target = frame;
        for (int i = 0; i < load.triggers; ++i) {
            const float x = triggerX(load, i);
            engine::GameObject& trigger = object(nullptr, "Trigger", {x, terrainY(x) + 2.0f}, 0);
            collider<engine::BoxCollider2D>(trigger, true).setSize({2.0f, 4.0f});
        }
    }

    // fixedUpdate comes first so that Follower moves the detector before the physics step, and
    // triggers are dispatched after it. All three calls are timed, since the ratio is meant to
    // show the cost of the whole layer.
    void step() {
        world.fixedUpdate();
        physics.step(kStep);
        physics.dispatchTriggers();
    }
    float x() const { return frame->transform().position().x; }
};

// Works for any type with a constructor from Load, step() and x(). Building and warming up stay
// outside the timed part. A total of 60 ms over the 3000 steps returns 20 microseconds.
template <class Ride>
double measure(const Load& load, float& travelled) {
    Ride ride(load);
    for (int i = 0; i < kWarmUpSteps; ++i) {
        ride.step();
    }
    const float start = ride.x();
    // The thread's CPU time: on a shared machine the wall clock also counts other programs.
    const double begin = bench::threadCpuMillis();
    for (int i = 0; i < kMeasuredSteps; ++i) {
        ride.step();
    }
    const double end = bench::threadCpuMillis();
    // Counts the measured steps only. Printed for both worlds, it shows whether they really rode
    // alike; a large difference makes the ratio doubtful.
    travelled = ride.x() - start;
    return (end - begin) * 1000.0 / kMeasuredSteps;
}

// Takes a copy, so the caller's order is kept. The list must not be empty; five rounds give index
// 2, and an even count would give the upper of the two middle values.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Returns the worst ratio of the rounds.
double report(const Load& load) {
    std::vector<double> raw;
    std::vector<double> ours;
    std::vector<double> ratios;
    float rawTravel = 0.0f;
    float ourTravel = 0.0f;
    for (int round = 0; round < kRounds; ++round) {
        // Both worlds run back to back in each round, so a slow spell of the machine tends to hit
        // both and largely cancels in their ratio.
        raw.push_back(measure<RawRide>(load, rawTravel));
        ours.push_back(measure<OurRide>(load, ourTravel));
        ratios.push_back(ours.back() / raw.back());
    }
    // Sorted so that front and back are the minimum and maximum printed below.
    std::sort(ratios.begin(), ratios.end());
    // The middle ratio is the median of the per-round ratios, not the quotient of the two printed
    // times. Raw times 10, 20, 30 against 12, 21, 45 give ratios 1.2, 1.05, 1.5 and a median of
    // 1.2, though the median times give 1.05. The distances are those of the last round.
    std::printf(
        "%5d triggers %5d crates | raw %8.2f us | ours %8.2f us | ratio %.3f / %.3f / "
        "%.3f | travelled %.0f / %.0f\n",
        load.triggers, load.crates, median(raw), median(ours), ratios.front(), median(ratios),
        ratios.back(), static_cast<double>(rawTravel), static_cast<double>(ourTravel));
    return ratios.back();
}

}  // namespace

int main(int argc, char** argv) {
    // With two numbers, only that load: triggers and crates (for a profiler).
    if (argc == 3) {
        // atoi turns text that is no number into 0, which builds a world without triggers or
        // crates.
        const Load load{std::atoi(argv[1]), std::atoi(argv[2])};
        report(load);
        return 0;
    }
    std::printf(
        "ride world: bike and rider, 20-link bridge, detector, 2 km of terrain; %d steps "
        "of %.4f s, %d rounds\n",
        kMeasuredSteps, static_cast<double>(kStep), kRounds);
    std::printf("ratio = ours / raw Box2D in the same round, min / median / max\n");
    // The goal covers the two sweeps; both at their largest at once is shown for scale.
    const Load sweeps[] = {{10, 19},  {100, 19}, {300, 19}, {1000, 19},
                           {10, 200}, {10, 800}, {10, 1600}};
    double worst = 0.0;
    for (const Load& load : sweeps) {
        // The goal is held against the slowest round of each load, so one noisy round is enough to
        // miss it.
        worst = std::max(worst, report(load));
    }
    std::printf("worst ratio of the sweeps (max of the rounds): %.3f (goal at most %.2f: %s)\n",
                worst, static_cast<double>(kGoal), worst <= kGoal ? "met" : "NOT met");
    std::printf("both at once (no goal):\n");
    // The returned ratio is dropped, so this load cannot affect the verdict above.
    report({1000, 1600});
    // The exit code is 0 whether or not the goal was met; only the printed line tells.
    return 0;
}
