/*
 * Checks how game objects are rewound: a rewinder saves records stamped in milliseconds, drops
 * those outside its age window and restores the record nearest to a target time. Init hands it the
 * shared RewindRecordPools and has to come first, as saves before it are ignored. A save asks the
 * rewound part for its state, refilling a pooled one where possible, and a restore hands that
 * state back. The script tests check record keeping with plain numbers, and the transform and
 * rigid body tests check that real placement and motion return. The tests pass the times in
 * themselves, so nothing depends on a clock.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/World.h"
#include "game/rewind/RewinderForRigidBody2D.h"
#include "game/rewind/RewinderForScript.h"
#include "game/rewind/RewinderForTransform.h"

namespace Trelvex {
namespace {

// A script whose whole state is one number.
class Counter final : public engine::Component, public IRewindable {
public:
    class State final : public RewindState {
    public:
        int value = 0;
        std::string ToString() const override {
            return " * CounterRecord\n    - Value: " + std::to_string(value) + "\n";
        }
    };
    int value = 0;
    // Counts the states that had to be newly made because no spare one was passed in, which lets a
    // test tell pool reuse from fresh allocation.
    int made = 0;

    std::type_index GetStateType() const override { return typeid(State); }
    std::unique_ptr<RewindState> RewindGetState(std::unique_ptr<RewindState> existing) override {
        if (existing == nullptr) {
            ++made;
        }
        // Ownership of the spare state moves in here, so existing must not be used afterwards; the
        // null check above has to come first.
        auto state = reuseRewindState<State>(std::move(existing));
        state->value = value;
        return state;
    }
    void RewindSetState(const RewindState& state) override {
        // The cast is unchecked. It holds only while the states passed in are of the type
        // GetStateType names, which is also the key of their pool.
        value = static_cast<const State&>(state).value;
    }
};

struct ScriptRig {
    engine::World world;
    RewindRecordPools pools;
    // The references below are bound in declaration order, so world must stay above object, and
    // object above the components added to it.
    engine::GameObject& object = world.createObject("Thing");
    Counter& counter = object.addComponent<Counter>();
    RewinderForScript& rewinder = object.addComponent<RewinderForScript>();

    ScriptRig() {
        rewinder.IRewindableScript.reset(&counter);
        rewinder.MaxRecordAgeInSec = 4.0f;
        rewinder.Init(pools);
    }
    // The counter takes the save time as its value, so a restored value tells directly which
    // record was applied.
    void saveAt(std::initializer_list<int> times) {
        for (const int t : times) {
            counter.value = t;
            rewinder.Save(t);
        }
    }
    // Needs an initialised rewinder, because GetAllRecords yields nothing to dereference before
    // Init; the constructor has seen to that.
    std::vector<int> times() const {
        std::vector<int> out;
        const auto all = rewinder.GetAllRecords();
        for (const Rewinder::Record& r : *all) {
            out.push_back(r.TimeInMillisec);
        }
        return out;
    }
};

TEST(Rewinder, RecordsOlderThanTheMaximumAgeAreDropped) {
    ScriptRig rig;
    rig.saveAt({0, 999, 1000, 3000});
    EXPECT_EQ(rig.times(), (std::vector<int>{0, 999, 1000, 3000}));
    rig.saveAt({4999});  // t - 4000 = 999
    EXPECT_EQ(rig.times(), (std::vector<int>{999, 1000, 3000, 4999}));
    rig.saveAt({5000});  // t - 4000 = 1000: the record at exactly 1000 stays
    EXPECT_EQ(rig.times(), (std::vector<int>{1000, 3000, 4999, 5000}));
    // The limit is now 5001 - 4000 = 1001, so the record at 1000 is one millisecond too old and
    // goes.
    rig.saveAt({5001});
    EXPECT_EQ(rig.times(), (std::vector<int>{3000, 4999, 5000, 5001}));
}

TEST(Rewinder, RestoreAppliesTheNearestRecordTiesToTheEarlier) {
    ScriptRig rig;
    rig.saveAt({100, 200, 400});
    struct Case {
        int target;
        int restored;
    };
    // The record times are 100, 200 and 400. Target 150 lies 50 from both 100 and 200 and takes
    // the earlier, while 151 is nearer to 200. Targets before the first record or after the last
    // get that end record.
    const Case cases[] = {{0, 100},   {140, 100}, {150, 100},  {151, 200},
                          {300, 200}, {301, 400}, {9000, 400}, {-5, 100}};
    for (const Case& c : cases) {
        // No save holds -1, so a restore that changed nothing would fail the check.
        rig.counter.value = -1;
        rig.rewinder.Restore(c.target);
        EXPECT_EQ(rig.counter.value, c.restored) << "restore to " << c.target;
        EXPECT_EQ(rig.rewinder.GetRecord(c.target)->TimeInMillisec, c.restored);
    }
    // Farther than the search reaches: no record at all.
    EXPECT_FALSE(rig.rewinder.GetRecord(400 + 999999));
    // The reach is exclusive: a distance of 999998 from the last record is still found, 999999 is
    // not.
    EXPECT_TRUE(rig.rewinder.GetRecord(400 + 999998));
}

TEST(Rewinder, TrimmingKeepsTheRecordAtTheTime) {
    ScriptRig rig;
    rig.saveAt({100, 200, 300, 400});
    // Both trims keep a record exactly at the given time: this one drops only 400, and the next
    // drops only 100.
    rig.rewinder.RemoveAllRecordsAfter(300);
    EXPECT_EQ(rig.times(), (std::vector<int>{100, 200, 300}));
    rig.rewinder.RemoveAllRecordsBefore(200);
    EXPECT_EQ(rig.times(), (std::vector<int>{200, 300}));
    EXPECT_EQ(rig.rewinder.GetFirstRecord()->TimeInMillisec, 200);
    EXPECT_EQ(rig.rewinder.GetLastRecord()->TimeInMillisec, 300);
}

TEST(Rewinder, AStillObjectKeepsOneStateButEverySaveTime) {
    engine::World world;
    RewindRecordPools pools;
    engine::GameObject& thing = world.createObject("Thing");
    auto& rewinder = thing.addComponent<RewinderForTransform>();
    rewinder.MaxRecordAgeInSec = 1.0f;
    rewinder.Init(pools);
    int t = 0;
    auto saveFor = [&](int saves, float step) {
        // The time advances after each save, so t is left at the next free time and the following
        // call carries on without a gap: 50 saves end at 833 and leave t at 850.
        for (int i = 0; i < saves; ++i, t += 17) {
            thing.transform().setPosition(thing.transform().position() + engine::Vec3{step, 0, 0});
            rewinder.Save(t);
        }
    };
    saveFor(50, 0.0f);  // still, 0 ... 833 ms
    EXPECT_EQ(rewinder.StoredStateCount(), 1u);
    EXPECT_EQ(rewinder.GetAllRecords()->size(), 50u);
    saveFor(10, 1.0f);  // moving, 850 ... 1003 ms: x = 1 ... 10
    saveFor(20, 0.0f);  // still again at x = 10
    // One state for the first still stretch plus one for each x from 1 to 10. The last 20 saves
    // add none, since they share the state of x = 10.
    EXPECT_EQ(rewinder.StoredStateCount(), 11u);
    // The window dropped the first saves, not the still state they share with the rest.
    const std::vector<Rewinder::Record> all = *rewinder.GetAllRecords();
    // The last save is at 1343, so the window starts at 343. The first multiple of 17 inside it is
    // 357, and (1343 - 357) / 17 + 1 = 59 records remain.
    ASSERT_EQ(all.size(), 59u);
    EXPECT_EQ(all.front().TimeInMillisec, 357);
    // The neighbours are 391 and 408, at distances 9 and 8, so the later one wins.
    EXPECT_EQ(rewinder.GetRecord(400)->TimeInMillisec, 408);
    rewinder.Restore(400);
    EXPECT_EQ(thing.transform().position().x, 0.0f);
    struct Case {
        int target;
        int shown;
        float x;
    };
    // Moving saves start at 850 with x = 1, so 867 holds x = 2. Target 1200 lies between 1190 and
    // 1207, 10 and 7 away, and 9999 falls back to the last record.
    for (const Case& c : {Case{866, 867, 2.0f}, Case{1003, 1003, 10.0f}, Case{1200, 1207, 10.0f},
                          Case{9999, 1343, 10.0f}}) {
        EXPECT_EQ(rewinder.GetRecord(c.target)->TimeInMillisec, c.shown) << c.target;
        rewinder.Restore(c.target);
        EXPECT_EQ(thing.transform().position().x, c.x) << c.target;
    }

    // Trimmed into the moving stretch, and saving on from there as after a rewind: a save
    // like the last kept one joins its state.
    rewinder.RemoveAllRecordsAfter(900);
    EXPECT_EQ(rewinder.GetLastRecord()->TimeInMillisec, 884);
    EXPECT_EQ(rewinder.StoredStateCount(), 4u);  // still, then x = 1, 2, 3
    // The restores above left the object at x = 10; it must match the record at 884 for the next
    // save to join that state.
    thing.transform().setPosition({3.0f, 0.0f, 0.0f});
    rewinder.Save(901);
    EXPECT_EQ(rewinder.StoredStateCount(), 4u);

    // A save before the last one is the present: what came after it goes.
    rewinder.Save(700);
    EXPECT_EQ(rewinder.GetLastRecord()->TimeInMillisec, 700);
    EXPECT_EQ(rewinder.StoredStateCount(), 2u);
    rewinder.Restore(800);
    EXPECT_EQ(thing.transform().position().x, 3.0f);
    rewinder.Restore(600);
    EXPECT_EQ(thing.transform().position().x, 0.0f);
}

TEST(Rewinder, RestoreBeforeAnySaveOrInitDoesNothing) {
    engine::World world;
    RewindRecordPools pools;
    engine::GameObject& object = world.createObject("Thing");
    auto& counter = object.addComponent<Counter>();
    auto& rewinder = object.addComponent<RewinderForScript>();
    rewinder.IRewindableScript.reset(&counter);
    counter.value = 7;
    rewinder.Save(100);  // not initialised: ignored
    rewinder.Restore(100);
    // Before Init there is no list at all, unlike after ResetRecords, where the list exists but is
    // empty.
    EXPECT_FALSE(rewinder.GetAllRecords());
    EXPECT_FALSE(rewinder.GetFirstRecord());
    rewinder.Init(pools);
    rewinder.Restore(0);  // initialised, nothing saved yet
    EXPECT_EQ(counter.value, 7);
    EXPECT_FALSE(rewinder.GetLastRecord());
}

TEST(Rewinder, PoolsAreSharedAndStatesRefilled) {
    ScriptRig rig;
    rig.saveAt({0, 10, 20});
    EXPECT_EQ(rig.counter.made, 3);
    // Dropping the records gives their states back to the pool, where the three made above become
    // free.
    rig.rewinder.ResetRecords();
    EXPECT_TRUE(rig.rewinder.GetAllRecords()->empty());
    Rewinder::RecordPool& pool = rig.pools.poolFor(typeid(Counter::State));
    EXPECT_EQ(pool.freeCount(), 3u);

    // A second rewinder of the same kind draws on the same pool and refills its states.
    engine::GameObject& other = rig.world.createObject("Other");
    auto& counter = other.addComponent<Counter>();
    auto& rewinder = other.addComponent<RewinderForScript>();
    rewinder.IRewindableScript.reset(&counter);
    rewinder.Init(rig.pools);
    // The counter stays at 0 for all three saves, yet each takes its own state from the pool, so
    // equal script states are not shared here as those of a still transform are.
    for (int t = 0; t < 3; ++t) {
        rewinder.Save(t);
    }
    EXPECT_EQ(counter.made, 0);
    EXPECT_EQ(pool.freeCount(), 0u);
    EXPECT_EQ(rig.pools.poolCount(), 1u);

    // Without a script a rewinder records nothing but still keeps time.
    auto& empty = other.addComponent<RewinderForScript>();
    empty.Init(rig.pools);
    empty.Save(5);
    ASSERT_TRUE(empty.GetLastRecord());
    // A record may carry a null state, so both Restore and ToString have to cope with one.
    EXPECT_EQ(empty.GetLastRecord()->State, nullptr);
    empty.Restore(5);
    EXPECT_EQ(empty.ToString(), "Rewinder (Other):\n Record (time: 5):\n");
}

struct PhysicsRig {
    engine::World world;
    engine::PhysicsSystem physics{world};
    RewindRecordPools pools;
    void step(int n) {
        for (int i = 0; i < n; ++i) {
            // One fixed step of 0.02 s: scripts first, then the simulation, then the trigger
            // reports. Ten steps make 0.2 s, which fits the save time of 200.
            world.fixedUpdate();
            physics.step(0.02f);
            physics.dispatchTriggers();
        }
    }
};

TEST(RewinderForRigidBody2D, RestoresMotionAndSimulationAndShowsAtOnceWhileFrozen) {
    PhysicsRig rig;
    engine::GameObject& ball = rig.world.createObject("Ball");
    ball.transform().setPosition({0.0f, 10.0f, 0.0f});
    auto& body = ball.addComponent<engine::Rigidbody2D>();
    ball.addComponent<engine::CircleCollider2D>();
    auto& motion = ball.addComponent<RewinderForRigidBody2D>();
    motion.RecordRotation = true;
    auto& placement = ball.addComponent<RewinderForTransform>();
    motion.Init(rig.pools);
    placement.Init(rig.pools);

    body.setAngularVelocity(90.0f);
    rig.step(10);
    motion.Save(200);
    placement.Save(200);
    const engine::Vec2 at200 = body.position();
    const engine::Vec2 v200 = body.velocity();
    const float r200 = body.rotation();
    body.setSimulated(false);
    body.setKinematic(true);
    body.setVelocity({0.0f, 0.0f});
    motion.Save(300);
    placement.Save(300);
    EXPECT_NE(motion.GetLastRecord()->State->ToString().find("    - Simulated: false\n"),
              std::string::npos);

    // Back to 200, as the rewind does with time standing still: no step in between.
    body.setSimulated(true);
    body.setKinematic(false);
    // Twenty steps carry the body away from the recorded place and speed, so the checks below pass
    // only if the restore really brings them back.
    rig.step(20);
    placement.Restore(200);
    motion.Restore(200);
    EXPECT_TRUE(body.simulated());
    EXPECT_FALSE(body.isKinematic());
    EXPECT_EQ(body.velocity(), v200);
    EXPECT_FLOAT_EQ(body.rotation(), r200);
    EXPECT_NEAR(body.position().y, at200.y, 1e-5f);
    EXPECT_NEAR(ball.transform().position().y, at200.y, 1e-5f);
    // The recorded angle goes through a Quat as well, so that both sides are compared in the same
    // Euler form.
    EXPECT_NEAR(ball.transform().eulerAngles().z, engine::Quat::fromEulerZ(r200).eulerAngles().z,
                1e-3f);

    // To 300: out of the simulation with its velocity; a step leaves it where it is.
    placement.Restore(300);
    motion.Restore(300);
    EXPECT_FALSE(body.simulated());
    EXPECT_TRUE(body.isKinematic());
    const engine::Vec2 frozen = body.position();
    rig.step(5);
    EXPECT_EQ(body.position(), frozen);
    // And from there it runs again at the 200 velocity once restored and stepped.
    motion.Restore(200);
    rig.step(1);
    EXPECT_LT(body.position().y, frozen.y);
}

TEST(RewinderForRigidBody2D, TextForm) {
    RewinderForRigidBody2D::RewinderRigidBody2DState state;
    state.Velocity = {1.5f, -2.0f};
    state.Inertia = 0.25f;
    // An angle beyond a full turn is printed as it is, not reduced to 10.
    state.Rotation = 370.0f;
    state.AngularVelocity = -90.5f;
    state.Simulated = true;
    state.IsKinematic = false;
    EXPECT_EQ(state.ToString(),
              " * RewinderRigidBody2DRecord\n    - Velocity: (1.5/-2)\n    - Inertia: 0.25\n"
              "    - Rotation: 370\n    - AngularVelocity: -90.5\n    - Simulated: true\n"
              "    - IsKinematic: false\n");
}

TEST(RewinderForTransform, SwitchesACollectedPickupBackOn) {
    engine::World world;
    RewindRecordPools pools;
    engine::GameObject& level = world.createObject("Level");
    engine::GameObject& pickup = level.createChild("Boost");
    pickup.transform().setLocalPosition({3.0f, 1.0f, 0.0f});
    auto& rewinder = pickup.addComponent<RewinderForTransform>();
    rewinder.Init(pools);
    rewinder.Save(1000);
    pickup.setActive(false);  // collected
    pickup.transform().setLocalPosition({9.0f, 9.0f, 0.0f});
    rewinder.Save(1500);
    // Target 1100 is 100 from the first save and 400 from the second, so the active state returns;
    // 1400 is nearer to 1500, which was saved while the pickup was switched off.
    rewinder.Restore(1100);
    EXPECT_TRUE(pickup.activeSelf());
    EXPECT_EQ(pickup.transform().localPosition(), (engine::Vec3{3.0f, 1.0f, 0.0f}));
    rewinder.Restore(1400);
    EXPECT_FALSE(pickup.activeSelf());

    // Without recordActiveSelf the flag is neither recorded nor touched.
    auto& placeOnly = level.addComponent<RewinderForTransform>();
    placeOnly.recordActiveSelf = false;
    placeOnly.Init(pools);
    placeOnly.Save(0);
    level.setActive(false);
    placeOnly.Restore(0);
    EXPECT_FALSE(level.activeSelf());
    // Searching backwards from position 0 can match only at the start, so this checks the
    // beginning of the text and leaves the rest open. The level was active when saved, so False
    // here stands for a flag that was not recorded.
    EXPECT_EQ(placeOnly.GetLastRecord()->State->ToString().rfind(" * RewinderTransformRecord\n"
                                                                 "    - IsActive: False\n",
                                                                 0),
              0u);
}

}  // namespace
}  // namespace Trelvex
