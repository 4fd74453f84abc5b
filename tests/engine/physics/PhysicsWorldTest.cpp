/*
 * Drives PhysicsWorld in small fixed steps and checks what callers can observe: trigger calls, ray
 * hits, body mass and rotation, polygon outlines and waking. The trigger tests register a sink
 * that stores each call, then alternate a step with a dispatch, so the recorded counts can be tied
 * to single steps. The sink is usually cleared just before the action under test, so that its
 * counts cover that action only. Tests without a sink step the world directly or query it without
 * stepping. Each test builds its own world, so no state carries over between them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

// Fifty steps make one simulated second; the step counts and expected angles below depend on it.
constexpr float kStep = 1.0f / 50.0f;

struct RecordedCall {
    TriggerPhase phase;
    ShapeId a;
    ShapeId b;
};

// Stores ids instead of references, so the records stay readable after a test has destroyed one of
// the shapes.
class RecordingSink final : public ITriggerSink {
public:
    void trigger(TriggerPhase phase, PhysicsShape& a, PhysicsShape& b) override {
        calls.push_back({phase, a.id(), b.id()});
    }
    int count(TriggerPhase phase) const {
        int n = 0;
        for (const auto& c : calls) {
            n += c.phase == phase ? 1 : 0;
        }
        return n;
    }
    std::vector<RecordedCall> calls;
};

// Dispatches after every single step rather than once at the end, which is what lets the tests
// count stays per step.
void stepAndDispatch(PhysicsWorld& world, int steps = 1) {
    for (int i = 0; i < steps; ++i) {
        world.step(kStep);
        world.dispatchTriggers();
    }
}

// The box is 1 high and centred at y = -0.5, so its top surface lies exactly at y = 0. Tests place
// their bodies relative to that height.
PhysicsShape& groundBox(PhysicsWorld& world, float width = 100.0f, int layer = 0) {
    PhysicsBody& ground = world.createBody({BodyType::Static, {0.0f, -0.5f}, 0.0f, true});
    return world.createShape(ground, BoxGeometry{{0.0f, 0.0f}, {width, 1.0f}, 0.0f}, {}, false,
                             layer);
}

// A sensor box moved through another shape step by step: the sequence of calls must be one
// enter, a stay on every overlapping step and one exit, whatever kinds the two bodies are.
// Far-off kinematic boxes outnumber the sensors and change how the world searches for the
// pairs Box2D leaves out; the pairs found must not change.
struct PassCase {
    // Printed in failure messages, because the generated test names hold only the case index.
    const char* name;
    BodyType sensorBody;
    BodyType otherBody;
    bool otherIsTerrain;
    int farKinematicBoxes = 0;
};

class TriggerPassTest : public ::testing::TestWithParam<PassCase> {};

TEST_P(TriggerPassTest, EnterOnceStayEveryStepExitOnSeparation) {
    const PassCase& c = GetParam();
    PhysicsWorld world;
    // Without gravity a dynamic body stays on the line y = 0, so the overlap depends on x alone.
    world.setGravity({0.0f, 0.0f});
    RecordingSink sink;
    world.setTriggerSink(&sink);

    PhysicsBody& otherBody = world.createBody({c.otherBody, {0.0f, 0.0f}, 0.0f, true});
    // The chain spans x = -1 to 1, the same as the box 2 wide, so both kinds share one expected
    // number of overlapping steps.
    PhysicsShape& other =
        c.otherIsTerrain
            ? world.createShape(otherBody,
                                ChainGeometry{{{-1.0f, 0.0f}, {0.0f, 0.2f}, {1.0f, 0.0f}}, false})
            : world.createShape(otherBody, BoxGeometry{{0.0f, 0.0f}, {2.0f, 0.4f}, 0.0f});
    for (int i = 0; i < c.farKinematicBoxes; ++i) {
        // The boxes stand at x = 100, 103, 106 and so on, each 1 wide. They touch neither one
        // another nor the sensor's path, which ends at 4.75, so they must add no calls.
        PhysicsBody& far = world.createBody(
            {BodyType::Kinematic, {100.0f + 3.0f * static_cast<float>(i), 50.0f}, 0.0f, true});
        world.createShape(far, BoxGeometry{{0.0f, 0.0f}, {1.0f, 1.0f}, 0.0f});
    }
    PhysicsBody& sensorBody = world.createBody({c.sensorBody, {-5.0f, 0.0f}, 0.0f, true});
    sensorBody.setGravityScale(0.0f);
    PhysicsShape& sensor =
        world.createShape(sensorBody, BoxGeometry{{0.0f, 0.0f}, {1.0f, 1.0f}, 0.0f}, {}, true);

    // Moved by position, half a unit per step, from x = -5.25 to x = +4.75.
    std::vector<int> stays;
    int entersSeen = 0;
    int exitsSeen = 0;
    // Positions fall on odd quarters, so none comes nearer than 0.25 to the touching distance of
    // 1.5, and rounding cannot change the count. Step i = 8 is the first overlap (x = -1.25), i =
    // 13 the last (x = 1.25), and i = 14 (x = 1.75) is apart again.
    for (int i = 0; i <= 20; ++i) {
        sensorBody.setPosition({-5.25f + 0.5f * static_cast<float>(i), 0.0f});
        sink.calls.clear();
        stepAndDispatch(world);
        for (const auto& call : sink.calls) {
            // Either order of the pair is accepted, since the sink does not promise which shape
            // comes first. A call naming any other shape, such as a far box, ends the test.
            ASSERT_TRUE((call.a == sensor.id() && call.b == other.id()) ||
                        (call.b == sensor.id() && call.a == other.id()));
        }
        entersSeen += sink.count(TriggerPhase::Enter);
        exitsSeen += sink.count(TriggerPhase::Exit);
        stays.push_back(sink.count(TriggerPhase::Stay));
    }
    EXPECT_EQ(entersSeen, 1) << c.name;
    EXPECT_EQ(exitsSeen, 1) << c.name;
    // Overlap while |x| < 1.5 (half widths 0.5 + 1): x = -1.25 ... 1.25 → 6 steps of stay.
    int stayed = 0;
    for (int s : stays) {
        // With at most one stay per step, a total of 6 can only come from six different steps. A
        // doubled call on one step cannot hide a missing one on another. The total also means the
        // entering step brings a stay besides its enter.
        EXPECT_LE(s, 1);
        stayed += s;
    }
    EXPECT_EQ(stayed, 6) << c.name;
}

// Tests are named by index because the descriptive names contain spaces and commas, which
// GoogleTest does not allow in a test name.
INSTANTIATE_TEST_SUITE_P(
    BodyKinds, TriggerPassTest,
    ::testing::Values(
        PassCase{"dynamic sensor, static box", BodyType::Dynamic, BodyType::Static, false},
        PassCase{"kinematic sensor, static box", BodyType::Kinematic, BodyType::Static, false},
        PassCase{"kinematic sensor, static terrain", BodyType::Kinematic, BodyType::Static, true},
        PassCase{"static sensor, kinematic box", BodyType::Static, BodyType::Kinematic, false},
        PassCase{"kinematic sensor, dynamic box", BodyType::Kinematic, BodyType::Dynamic, false},
        PassCase{"kinematic sensor, kinematic box", BodyType::Kinematic, BodyType::Kinematic,
                 false},
        PassCase{"kinematic sensor, static box, crowd", BodyType::Kinematic, BodyType::Static,
                 false, 3},
        PassCase{"kinematic sensor, static terrain, crowd", BodyType::Kinematic, BodyType::Static,
                 true, 3},
        PassCase{"static sensor, kinematic box, crowd", BodyType::Static, BodyType::Kinematic,
                 false, 3},
        PassCase{"kinematic sensor, kinematic box, crowd", BodyType::Kinematic, BodyType::Kinematic,
                 false, 3}),
    [](const auto& param) { return std::to_string(param.index); });

TEST(PhysicsTriggers, DisablingOrDestroyingAShapeDeliversItsExit) {
    for (const bool destroy : {false, true}) {
        PhysicsWorld world;
        RecordingSink sink;
        world.setTriggerSink(&sink);
        PhysicsShape& ground = groundBox(world);
        // A kinematic body ignores gravity, so the circle of radius 1 around y = 0 keeps
        // straddling the ground's surface until the test changes something.
        PhysicsBody& body = world.createBody({BodyType::Kinematic, {0.0f, 0.0f}, 0.0f, true});
        PhysicsShape& sensor =
            world.createShape(body, CircleGeometry{{0.0f, 0.0f}, 1.0f}, {}, true);
        stepAndDispatch(world, 2);
        ASSERT_EQ(sink.count(TriggerPhase::Enter), 1);
        sink.calls.clear();
        if (destroy) {
            world.destroyShape(ground);  // exits go out at once, while both shapes exist
            EXPECT_EQ(sink.count(TriggerPhase::Exit), 1);
            // The sink is not cleared here, so a count still at 1 shows that the next dispatch
            // does not repeat the exit already delivered by destroyShape.
            stepAndDispatch(world);
            EXPECT_EQ(sink.count(TriggerPhase::Exit), 1);
            EXPECT_EQ(sink.count(TriggerPhase::Stay), 0);
        } else {
            ground.setEnabled(false);
            stepAndDispatch(world);
            EXPECT_EQ(sink.count(TriggerPhase::Exit), 1);
            EXPECT_EQ(sink.count(TriggerPhase::Stay), 0);
            sink.calls.clear();
            // Enabling the shape again starts a new contact, so the pair reports enter a second
            // time although neither body has moved.
            ground.setEnabled(true);
            stepAndDispatch(world);
            EXPECT_EQ(sink.count(TriggerPhase::Enter), 1);
        }
        (void)sensor;
    }
}

// The search for sensors meeting static shapes keeps its lists between steps; every change of
// who is kinematic, simulated or a sensor must reach it by the next step.
TEST(PhysicsTriggers, StaticSensorSearchFollowsBodyAndShapeChanges) {
    PhysicsWorld world;
    RecordingSink sink;
    world.setTriggerSink(&sink);
    PhysicsBody& area = world.createBody({BodyType::Static, {0.0f, 0.0f}, 0.0f, true});
    world.createShape(area, BoxGeometry{{0.0f, 0.0f}, {4.0f, 4.0f}, 0.0f}, {}, true);
    PhysicsBody& platform = world.createBody({BodyType::Static, {0.5f, 0.0f}, 0.0f, true});
    // The deck covers x from -0.5 to 1.5 and lies wholly inside the area, which reaches from -2 to
    // 2. Position therefore never decides the outcome below; only body types and flags do.
    PhysicsShape& deck = world.createShape(platform, BoxGeometry{{0.0f, 0.0f}, {2.0f, 1.0f}, 0.0f});
    stepAndDispatch(world, 2);
    EXPECT_TRUE(sink.calls.empty()) << "two static shapes never meet";

    // The changes run in list order and each starts from the state the previous one left, so
    // reordering or removing an entry alters what the later ones should expect.
    struct Change {
        const char* what;
        std::function<void()> apply;
        TriggerPhase expected;
    };
    // Filled in by the creating change and read by the destroying one. Both lambdas capture the
    // pointer by reference, so the second sees the value set by the first.
    PhysicsBody* late = nullptr;
    const std::vector<Change> changes = {
        {"platform made kinematic", [&] { platform.setType(BodyType::Kinematic); },
         TriggerPhase::Enter},
        {"area switched off", [&] { area.setSimulated(false); }, TriggerPhase::Exit},
        {"area switched on", [&] { area.setSimulated(true); }, TriggerPhase::Enter},
        {"deck made a sensor too", [&] { deck.setSensor(true); }, TriggerPhase::Stay},
        {"platform made static", [&] { platform.setType(BodyType::Static); }, TriggerPhase::Exit},
        {"a kinematic body created inside",
         [&] {
             // Inside the area, clear of the deck.
             late = &world.createBody({BodyType::Kinematic, {-1.5f, 0.0f}, 0.0f, true});
             // The circle spans x from -1.9 to -1.1, inside the area and 0.6 short of the deck, so
             // exactly one new pair can arise.
             world.createShape(*late, CircleGeometry{{0.0f, 0.0f}, 0.4f});
         },
         TriggerPhase::Enter},
        {"that body destroyed", [&] { world.destroyBody(*late); }, TriggerPhase::Exit},
    };
    for (const Change& change : changes) {
        // Cleared before the change and not after it, so that calls sent during the change itself
        // are counted too.
        sink.calls.clear();
        change.apply();
        stepAndDispatch(world);
        // Only the expected phase is counted; an enter, for instance, may come with a stay in the
        // same step.
        const bool heard = sink.count(change.expected) == 1;
        EXPECT_TRUE(heard) << change.what;
    }
    sink.calls.clear();
    stepAndDispatch(world);
    EXPECT_TRUE(sink.calls.empty()) << "nothing kinematic overlaps the area any more";
}

TEST(PhysicsTriggers, RebuildingAShapeInPlaceIsNoExitAndNoEnter) {
    PhysicsWorld world;
    RecordingSink sink;
    world.setTriggerSink(&sink);
    groundBox(world);
    PhysicsBody& wheel = world.createBody({BodyType::Dynamic, {0.0f, 0.5f}, 0.0f, true});
    PhysicsShape& sensor = world.createShape(wheel, CircleGeometry{{0.0f, 0.0f}, 0.6f}, {}, true);
    // This solid circle rests on the ground and holds the dynamic wheel at y = 0.5, so the sensor
    // around it keeps reaching 0.1 below the surface.
    world.createShape(wheel, CircleGeometry{{0.0f, 0.0f}, 0.5f});
    stepAndDispatch(world, 3);
    sink.calls.clear();
    // The larger circle still overlaps the ground, so the pair must carry on across the rebuild:
    // one more stay, as if nothing had been replaced.
    sensor.setGeometry(CircleGeometry{{0.0f, 0.0f}, 0.7f});  // a tyre popping
    stepAndDispatch(world);
    EXPECT_EQ(sink.count(TriggerPhase::Enter), 0);
    EXPECT_EQ(sink.count(TriggerPhase::Exit), 0);
    EXPECT_EQ(sink.count(TriggerPhase::Stay), 1);
}

TEST(PhysicsLayerMatrix, MatrixFiltersTriggersAndRayCasts) {
    PhysicsWorld world;
    RecordingSink sink;
    world.setTriggerSink(&sink);
    const int ground = 1;
    const int spikes = 2;
    const int bike = 3;
    world.collisionMatrix().setCollides(bike, spikes, false);

    PhysicsBody& floor = world.createBody({BodyType::Static, {0.0f, 0.0f}, 0.0f, true});
    world.createShape(floor, BoxGeometry{{0.0f, -0.5f}, {20.0f, 1.0f}, 0.0f}, {}, false, ground);
    PhysicsBody& spikeBody = world.createBody({BodyType::Static, {0.0f, 2.0f}, 0.0f, true});
    world.createShape(spikeBody, BoxGeometry{{0.0f, 0.0f}, {20.0f, 0.2f}, 0.0f}, {}, false, spikes);
    PhysicsBody& sensorBody = world.createBody({BodyType::Kinematic, {0.0f, 1.0f}, 0.0f, true});
    // The sensor spans y from -0.5 to 2.5 and so overlaps both the floor and the spikes at 1.9 to
    // 2.1. Only the matrix can keep the enter count at one.
    world.createShape(sensorBody, BoxGeometry{{0.0f, 0.0f}, {1.0f, 3.0f}, 0.0f}, {}, true, bike);
    stepAndDispatch(world, 2);
    ASSERT_EQ(sink.count(TriggerPhase::Enter), 1);  // ground only; spikes are filtered out

    struct RayCase {
        const char* name;
        // One bit per layer index, so the ground layer 1 is the mask value 2.
        LayerMask mask;
        bool hits;
        float distance;
    };
    const RayCase cases[] = {
        {"all layers hit the spikes first", kAllLayers, true, 2.9f},
        {"ground only passes the spikes", LayerMask{1} << ground, true, 5.0f},
        {"nothing in the mask", LayerMask{1} << bike, false, 0.0f},
    };
    for (const RayCase& c : cases) {
        // At x = 5 the ray passes clear of the sensor, which ends at 0.5. Going down from y = 5 it
        // meets the spikes' top at 2.1 after 2.9, or the floor's top at 0 after 5 when the mask
        // leaves the spikes out.
        const auto hit = world.rayCast({5.0f, 5.0f}, {0.0f, -1.0f}, 100.0f, c.mask);
        ASSERT_EQ(hit.has_value(), c.hits) << c.name;
        if (c.hits) {
            EXPECT_NEAR(hit->distance, c.distance, 0.01f) << c.name;
            EXPECT_NEAR(hit->normal.y, 1.0f, 1e-4f) << c.name;
        }
    }
}

TEST(PhysicsRayCast, DownFromFiveUnitsAboveGroundReportsFive) {
    PhysicsWorld world;
    PhysicsBody& ground = world.createBody({BodyType::Static, {0.0f, 0.0f}, 0.0f, true});
    PhysicsShape& terrain = world.createShape(
        ground, ChainGeometry{{{-50.0f, 0.0f}, {0.0f, 0.0f}, {50.0f, 0.0f}}, false});
    const auto hit = world.rayCast({3.0f, 5.0f}, {0.0f, -1.0f}, 200.0f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->distance, 5.0f, 1e-3f);
    EXPECT_NEAR(hit->point.y, 0.0f, 1e-3f);
    EXPECT_EQ(hit->shape, &terrain);
    // From below, the reversed chain answers with a downward normal.
    const auto below = world.rayCast({3.0f, -2.0f}, {0.0f, 1.0f}, 200.0f);
    ASSERT_TRUE(below.has_value());
    EXPECT_NEAR(below->distance, 2.0f, 1e-3f);
    EXPECT_NEAR(below->normal.y, -1.0f, 1e-4f);
    // The same starting point with the direction reversed leads away from the terrain, so nothing
    // is hit.
    EXPECT_FALSE(world.rayCast({3.0f, 5.0f}, {0.0f, 1.0f}, 200.0f).has_value());
}

// Box2D recomputes mass data from a body's fixtures when its fixed rotation or type changes or a
// fixture with density is added. Values set by hand have to be applied again after each of these,
// which is what the steps below provoke one at a time.
TEST(PhysicsBodyMass, ExplicitMassSurvivesFreezeRotationAndTypeChanges) {
    PhysicsWorld world;
    PhysicsBody& body = world.createBody({BodyType::Dynamic, {0.0f, 0.0f}, 0.0f, true});
    world.createShape(body, BoxGeometry{{0.0f, 0.0f}, {2.0f, 1.0f}, 0.0f});
    body.setMass(50.0f);
    body.setCenterOfMass({0.25f, -0.1f});
    body.setInertia(7.0f);
    const auto expectKept = [&](const char* when) {
        EXPECT_FLOAT_EQ(body.mass(), 50.0f) << when;
        EXPECT_NEAR(body.centerOfMass().x, 0.25f, 1e-6f) << when;
        EXPECT_NEAR(body.inertia(), 7.0f, 1e-4f) << when;
    };
    expectKept("set");
    body.setFreezeRotation(true);
    // Box2D gives a body with fixed rotation no rotational inertia of its own, so the 7 reported
    // here has to come from the remembered setting.
    expectKept("frozen");
    body.setFreezeRotation(false);
    expectKept("unfrozen");
    body.setType(BodyType::Kinematic);
    body.setType(BodyType::Dynamic);
    expectKept("kinematic and back");
    // Were the mass still taken from the shapes, this off-centre circle would change the mass and
    // pull the centre towards itself.
    world.createShape(body, CircleGeometry{{0.0f, 1.0f}, 0.5f});
    expectKept("a shape added");

    // Frozen, a torque turns nothing but the mass still decides how force moves it.
    body.setFreezeRotation(true);
    world.setGravity({0.0f, 0.0f});
    body.addForce({100.0f, 0.0f}, ForceMode::Impulse);
    body.addTorque(1000.0f, ForceMode::Impulse);
    // The impulse of 100 on a mass of 50 gives a velocity of 2, readable at once without a step.
    EXPECT_NEAR(body.velocity().x, 2.0f, 1e-5f);
    EXPECT_FLOAT_EQ(body.angularVelocity(), 0.0f);
}

// Box2D works in radians; angles and angular velocities passed in and read back here are degrees.
TEST(PhysicsBodyUnits, DegreesAtTheBoundary) {
    PhysicsWorld world;
    world.setGravity({0.0f, 0.0f});
    PhysicsBody& body = world.createBody({BodyType::Dynamic, {0.0f, 0.0f}, 30.0f, true});
    world.createShape(body, CircleGeometry{{0.0f, 0.0f}, 0.5f});
    EXPECT_NEAR(body.rotation(), 30.0f, 1e-4f);
    body.setAngularVelocity(90.0f);
    EXPECT_NEAR(body.angularVelocity(), 90.0f, 1e-4f);
    for (int i = 0; i < 50; ++i) {
        world.step(kStep);
    }
    // Fifty steps of 0.02 s at 90 degrees per second add 90 to the initial 30.
    EXPECT_NEAR(body.rotation(), 120.0f, 0.01f);
    // The angle is unbounded: four more seconds at 90 deg/s pass 360.
    for (int i = 0; i < 200; ++i) {
        world.step(kStep);
    }
    EXPECT_NEAR(body.rotation(), 480.0f, 0.05f);
    EXPECT_NEAR(body.worldVector({1.0f, 0.0f}).x, -0.5f, 1e-3f);  // cos 480° = cos 120°
}

TEST(PhysicsPolygons, ConcaveAndLargeOutlinesCollideLikeTheOutline) {
    // An L lying on its back, drawn clockwise, and a 12-sided disc: both more than Box2D's
    // single convex polygon of at most 8 points.
    std::vector<Vec2> disc;
    for (int i = 0; i < 12; ++i) {
        const float a = static_cast<float>(i) * (kPi / 6.0f);
        // Point i = 3 lies at 90 degrees, the vertex (10, 2), so the ray falling from y = 5 at x =
        // 10 travels 3.
        disc.push_back({10.0f + 2.0f * std::cos(a), 2.0f * std::sin(a)});
    }
    const PolygonGeometry ell{{{0, 0}, {0, 3}, {1, 3}, {1, 1}, {4, 1}, {4, 0}}};
    PhysicsWorld world;
    PhysicsBody& ground = world.createBody({BodyType::Static, {0.0f, 0.0f}, 0.0f, true});
    world.createShape(ground, ell);
    world.createShape(ground, PolygonGeometry{disc});
    struct Ray {
        const char* name;
        Vec2 from;
        float distance;  // straight down; < 0 for no hit
    };
    // The notch ray tells the outline from its convex hull. At x = 2.5 the foot's top is at y = 1,
    // a distance of 4, while the hull's edge from (1, 3) to (4, 1) would stop the ray at y = 2
    // after only 3. The ray at x = 5 runs between the L, ending at 4, and the disc, starting at 8.
    const Ray rays[] = {{"into the notch", {2.5f, 5.0f}, 4.0f},
                        {"onto the upright", {0.5f, 5.0f}, 2.0f},
                        {"beside the L", {5.0f, 5.0f}, -1.0f},
                        {"onto the disc", {10.0f, 5.0f}, 3.0f}};
    for (const Ray& r : rays) {
        const auto hit = world.rayCast(r.from, {0.0f, -1.0f}, 20.0f);
        ASSERT_EQ(hit.has_value(), r.distance >= 0.0f) << r.name;
        if (hit) {
            EXPECT_NEAR(hit->distance, r.distance, 0.02f) << r.name;
        }
    }
    // Three points on one line enclose no area, so the outline is refused with an exception.
    EXPECT_THROW(world.createShape(ground, PolygonGeometry{{{0, 0}, {1, 1}, {2, 2}}}),
                 std::invalid_argument);
    // The two points are only 0.001 apart, too close to form a usable segment.
    EXPECT_THROW(world.createShape(ground, ChainGeometry{{{0, 0}, {0.001f, 0}}, false}),
                 std::invalid_argument);
}

TEST(PhysicsGravity, ChangeMovesABodyThatHadFallenAsleep) {
    PhysicsWorld world;
    groundBox(world);
    PhysicsBody& box = world.createBody({BodyType::Dynamic, {0.0f, 0.5f}, 0.0f, true});
    world.createShape(box, BoxGeometry{{0.0f, 0.0f}, {1.0f, 1.0f}, 0.0f});
    // The box starts exactly on the surface and can settle quickly; the limit of 200 steps, four
    // seconds, keeps the loop from running forever if it never sleeps.
    for (int i = 0; i < 200 && box.awake(); ++i) {
        world.step(kStep);
    }
    // Without a sleeping body the rest would prove nothing, so the test stops here if the box is
    // still awake.
    ASSERT_FALSE(box.awake());
    const Vec2 before = box.position();
    // Box2D's own gravity setter leaves sleeping bodies asleep, so the world has to wake them for
    // the new gravity to act.
    world.setGravity({0.0f, 9.81f});
    for (int i = 0; i < 25; ++i) {
        world.step(kStep);
    }
    // Half a second at 9.81 lifts the box about 1.2 units, well beyond the 0.5 asked for.
    EXPECT_GT(box.position().y, before.y + 0.5f);
}

}  // namespace
}  // namespace engine
