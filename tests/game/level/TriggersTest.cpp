/*
 * Moves kinematic bodies in and out of trigger zones and checks which receivers are told, in what
 * order and how often. A zone child reports contacts through its forwarder to the trigger on the
 * parent, which notes the entry and acts on it in its own update, calling the mover's relay and
 * the listed receivers. The relays write into a shared log that the tests compare. Some tests skip
 * physics and call Trigger or set the area's flags directly, and others save a record and put it
 * back to check rewinding.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/scene/World.h"
#include "game/level/ItemInLevel.h"
#include "game/level/Trigger2D.h"
#include "game/level/TriggerAreaInLevel.h"
#include "game/level/TriggerRelay.h"

namespace Trelvex {
namespace {

// A world with physics, a mover on the layer "Bike" that carries a receiver and can be put
// anywhere, and helpers to place triggers with their collider on a child.
struct TriggerRig {
    // The world must be declared before the physics system and the loop, because both are built
    // from it in declaration order.
    engine::World world;
    engine::PhysicsSystem physics{world};
    engine::FrameLoop loop{world, {nullptr, &physics, nullptr}};
    // The movers' callbacks write here through a captured pointer to the rig, so the rig must stay
    // at one address while they exist.
    std::vector<std::string> log;
    engine::GameObject* mover = nullptr;
    engine::Rigidbody2D* moverBody = nullptr;
    TriggerRelay* relay = nullptr;

    TriggerRig() {
        loop.setPollSdlEvents(false);
        // Frames are 20 ms long, so half a second is 25 of them.
        world.time().setFixedFrameLength(0.02);
        world.layers().define("Bike");
        world.layers().define("Other");
        mover = &makeMover("Mover", "Bike", true);
        moverBody = mover->getComponent<engine::Rigidbody2D>();
        relay = mover->getComponent<TriggerRelay>();
    }

    // Builds a body that starts at x = -10, away from triggers placed at 0. It is kinematic, so
    // gravity does not pull it and it stays where a test puts it. Without a receiver it has a
    // collider but no relay, which is what the filter test needs.
    engine::GameObject& makeMover(const std::string& name, const char* layer, bool withReceiver) {
        auto& o = world.createObject(name);
        o.setLayer(std::string_view(layer));
        o.transform().setPosition({-10.0f, 0.0f, 0.0f});
        auto& body = o.addComponent<engine::Rigidbody2D>();
        body.setBodyType(engine::BodyType::Kinematic);
        o.addComponent<engine::BoxCollider2D>();
        if (withReceiver) {
            auto& r = o.addComponent<TriggerRelay>();
            // The name is captured by copy, since the parameter is gone by the time the callback
            // runs.
            r.onTriggerExecuted = [this, name](TriggerInLevel& t) {
                log.push_back(name + " fired " + t.gameObject().name());
            };
            r.onAreaEnter = [this, name](TriggerAreaInLevel& a) {
                log.push_back(name + " enter " + a.gameObject().name());
            };
            r.onAreaExit = [this, name](TriggerAreaInLevel& a) {
                log.push_back(name + " exit " + a.gameObject().name());
            };
        }
        return o;
    }

    // Builds a trigger in two parts: the root holds the trigger component, and its child holds the
    // collider and the forwarder. The zone can thus be switched off while the root stays active.
    template <class T>
    T& makeTrigger(const std::string& name, float x) {
        auto& root = world.createObject(name);
        root.transform().setPosition({x, 0.0f, 0.0f});
        auto& zone = root.createChild("Zone");
        auto& collider = zone.addComponent<engine::BoxCollider2D>();
        collider.setTrigger(true);
        zone.addComponent<Trigger2D>();
        auto& trigger = root.addComponent<T>();
        trigger.Trigger2DObject.reset(&zone);
        // Movers on the layer "Other" are outside this mask until a test widens it.
        trigger.triggerLayers = world.layers().mask({"Bike"});
        // Awake ran inside addComponent, before the forwarder was named.
        zone.getComponent<Trigger2D>()->setReceiver(&trigger);
        return trigger;
    }

    // Sets the body's position at once. The contact is noticed when the next frame runs physics,
    // so a frame must follow before anything is checked.
    void put(engine::GameObject& o, float x) {
        o.getComponent<engine::Rigidbody2D>()->setPosition({x, 0.0f});
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) loop.runFrame();
    }
};

TEST(Triggers, ADistanceTriggerFiresOnceInTheFrameAfterTheEntryAndTellsLevelReceivers) {
    TriggerRig rig;
    auto& listener = rig.world.createObject("Listener");
    auto& listenerRelay = listener.addComponent<TriggerRelay>();
    int listenerCalls = 0;
    listenerRelay.onTriggerExecuted = [&](TriggerInLevel&) { ++listenerCalls; };
    auto& door = rig.world.createObject("Door");
    // The door starts switched off, so that finding it on later proves the trigger did it.
    door.setActive(false);
    auto& rope = rig.world.createObject("Rope");
    auto& trigger = rig.makeTrigger<TriggerInLevel>("Checkpoint", 0.0f);
    trigger.Key = TriggerInLevel::TriggerKey::Checkpoint;
    // The listener has no body or collider; it is reached through this list and not by contact.
    trigger.receiversInLevel = {engine::Handle<engine::GameObject>(&listener)};
    trigger.ActivateOnEnter = {engine::Handle<engine::GameObject>(&door)};
    trigger.DeactiveOnEnter = {engine::Handle<engine::GameObject>(&rope)};
    rig.frames(2);
    // Switched off by hand before the trigger has fired, the rope is back on one frame later: the
    // trigger holds the objects it will switch off in their active state until then.
    rope.setActive(false);
    rig.frames(1);
    EXPECT_TRUE(rope.activeSelf()) << "kept on until the trigger fires";

    rig.put(*rig.mover, 0.0f);
    rig.frames(1);
    // The physics report of this frame arrives before Update, so it fires in the same frame's
    // Update, never inside the report itself.
    EXPECT_TRUE(trigger.triggered);
    EXPECT_EQ(rig.log, std::vector<std::string>{"Mover fired Checkpoint"});
    EXPECT_EQ(listenerCalls, 1);
    EXPECT_TRUE(door.activeSelf());
    EXPECT_FALSE(rope.activeSelf());
    EXPECT_FALSE(trigger.Trigger2DObject->activeSelf()) << "the forwarder is switched off";
    EXPECT_FALSE(trigger.dynamicReceiver) << "forgotten after firing";

    // Leaves and enters again. With the zone switched off, this second visit adds nothing to the
    // log.
    rig.put(*rig.mover, -10.0f);
    rig.frames(2);
    rig.put(*rig.mover, 0.0f);
    rig.frames(2);
    EXPECT_EQ(rig.log.size(), 1u) << "fires only once";
}

TEST(Triggers, LayerMasksAndMissingReceiversFilterEntries) {
    TriggerRig rig;
    auto& trigger = rig.makeTrigger<TriggerInLevel>("Boost", 0.0f);
    // Each of these two movers fails one condition: the first has a receiver but the wrong layer,
    // the second has the right layer but no receiver.
    auto& wrongLayer = rig.makeMover("WrongLayer", "Other", true);
    auto& noReceiver = rig.makeMover("NoReceiver", "Bike", false);
    rig.put(wrongLayer, 0.0f);
    rig.put(noReceiver, 0.0f);
    rig.frames(3);
    EXPECT_FALSE(trigger.somethingEntered);
    EXPECT_TRUE(rig.log.empty());

    trigger.triggerLayers |= rig.world.layers().mask({"Other"});
    // The mover already stands in the zone, so it has to leave and return to produce a new entry
    // under the wider mask.
    rig.put(wrongLayer, -10.0f);
    rig.frames(2);
    rig.put(wrongLayer, 0.0f);
    rig.frames(1);
    EXPECT_EQ(rig.log, std::vector<std::string>{"WrongLayer fired Boost"});
}

TEST(Triggers, AfterGameOverOnlyTriggersThatAllowItFire) {
    TriggerRig rig;
    // The game-over question is answered by the receiver, not by the trigger. Both triggers lie at
    // the same place and meet the same mover, so their setting alone makes the difference.
    rig.relay->isAfterGameOver = [] { return true; };
    auto& strict = rig.makeTrigger<TriggerInLevel>("Strict", 0.0f);
    strict.TriggerEvenIfGameOver = false;
    auto& lenient = rig.makeTrigger<TriggerInLevel>("Lenient", 0.0f);
    rig.put(*rig.mover, 0.0f);
    rig.frames(2);
    EXPECT_FALSE(strict.triggered);
    EXPECT_TRUE(lenient.triggered);
}

TEST(Triggers, ATimerTriggerFiresHalfASecondAfterTheEntryEvenIfTheMoverLeft) {
    TriggerRig rig;
    auto& trigger = rig.makeTrigger<TriggerInLevel>("Timed", 0.0f);
    trigger.TriggerType = TriggerInLevel::TriggeredBy::DistanceAndTimer;
    rig.put(*rig.mover, 0.0f);
    rig.frames(1);
    // The mover is gone after a single frame, so the timer has to run on from the noted entry.
    rig.put(*rig.mover, -10.0f);
    int frames = 1;
    // Counts frames up to the shot, with a cap so that a trigger that never fires fails the check
    // below instead of looping forever. The tolerance allows one frame either side of 25.
    while (!trigger.triggered && frames < 100) {
        rig.frames(1);
        ++frames;
    }
    // 0.5 s of 0.02 s frames, the entry frame counted.
    EXPECT_NEAR(frames * 0.02, 0.5, 0.021);
    EXPECT_EQ(rig.log.size(), 1u);
}

TEST(Triggers, ABoostItemIsCollectedOnceAndComesBackOnRewind) {
    TriggerRig rig;
    auto& item = rig.makeTrigger<ItemInLevel>("BoostItem", 0.0f);
    item.Key = TriggerInLevel::TriggerKey::Boost;
    item.FloatValue = 0.5f;
    rig.frames(1);
    auto before = item.RewindGetState(nullptr);
    // The item's record contains the whole trigger record as its first field and adds its own
    // active flag at the end. The inner record prints its flags in lower case and the outer one
    // with a capital, and both forms are part of the compared text.
    EXPECT_EQ(before->ToString(),
              " * RewindableItemInLevelRecord\n"
              "    - RewindableTriggerInLevelRecord:  * RewindableTriggerInLevelRecord\n"
              "    - TriggerTimer: 0.5\n    - Triggered: false\n    - DynamicReceiver: \n"
              "    - DynamicReceiverObject: \n    - SomethingEntered: false\n"
              "    - Trigger2DIsActive: true\n    - IsActive: True\n");

    rig.put(*rig.mover, 0.0f);
    rig.frames(3);
    EXPECT_EQ(rig.log, std::vector<std::string>{"Mover fired BoostItem"});
    EXPECT_FALSE(item.gameObject().activeSelf()) << "a collected item disappears";

    // Rewind to the moment before it was collected: visible and collectable again.
    item.RewindSetState(*before);
    // Both levels must come back: the root makes the item visible, and the zone makes it
    // collectable.
    EXPECT_TRUE(item.gameObject().activeSelf());
    EXPECT_TRUE(item.Trigger2DObject->activeSelf());
    EXPECT_FALSE(item.triggered);
    // Moved away before another frame runs, so the second pickup comes from a fresh entry and not
    // from the mover still standing there.
    rig.put(*rig.mover, -10.0f);
    rig.frames(2);
    rig.put(*rig.mover, 0.0f);
    rig.frames(2);
    EXPECT_EQ(rig.log.size(), 2u);
    EXPECT_FALSE(item.gameObject().activeSelf());
}

// No frame runs in this test: firing and rewinding both take effect within the calls themselves.
TEST(Triggers, RewindPutsBackListedObjectsAndJoints) {
    TriggerRig rig;
    auto& link = rig.world.createObject("Link");
    link.addComponent<engine::Rigidbody2D>();
    auto& hinge = link.addComponent<engine::HingeJoint2D>();
    auto& lamp = rig.world.createObject("Lamp");
    lamp.setActive(false);
    auto& trigger = rig.makeTrigger<TriggerInLevel>("Break", 0.0f);
    // The second entry is an empty handle. It must be passed over when the trigger fires, yet it
    // keeps its place in the record, where it prints as False.
    trigger.DeactiveAnchoredJointsOnEnter = {engine::Handle<engine::GameObject>(&link),
                                             engine::Handle<engine::GameObject>()};
    trigger.ActivateOnEnter = {engine::Handle<engine::GameObject>(&lamp)};
    auto before = trigger.RewindGetState(nullptr);
    EXPECT_NE(before->ToString().find("    - ActivateOnEnter: \n       > False\n"
                                      "    - DeactiveAnchoredJointsOnEnter: \n"
                                      "       > True\n       > False\n"),
              std::string::npos)
        << before->ToString();
    trigger.Trigger();
    EXPECT_FALSE(hinge.enabled());
    EXPECT_TRUE(lamp.activeSelf());
    // The hinge goes from on to off and back, the lamp from off to on and back, so both directions
    // of the restore are covered.
    trigger.RewindSetState(*before);
    EXPECT_TRUE(hinge.enabled());
    EXPECT_FALSE(lamp.activeSelf());
    EXPECT_FALSE(trigger.triggered);
}

TEST(Triggers, AnAreaReportsEnterAndExitInOrderOncePerVisit) {
    TriggerRig rig;
    auto& area = rig.makeTrigger<TriggerAreaInLevel>("SlowArea", 0.0f);
    area.Key = TriggerAreaInLevel::TriggerKey::SlowMotion;
    auto& listener = rig.world.createObject("Sign");
    auto& signRelay = listener.addComponent<TriggerRelay>();
    signRelay.onAreaEnter = [&](TriggerAreaInLevel&) { rig.log.push_back("Sign enter"); };
    signRelay.onAreaExit = [&](TriggerAreaInLevel&) { rig.log.push_back("Sign exit"); };
    area.receiversInLevel = {engine::Handle<engine::GameObject>(&listener)};

    // Leaving without a reported entry reports nothing.
    area.dynamicReceiverLeft = true;
    rig.frames(1);
    EXPECT_TRUE(rig.log.empty());

    rig.put(*rig.mover, 0.0f);
    // Five frames inside the area still give a single enter, so staying is not reported again.
    rig.frames(5);
    rig.put(*rig.mover, -10.0f);
    rig.frames(2);
    rig.put(*rig.mover, 0.0f);
    rig.frames(2);
    rig.put(*rig.mover, -10.0f);
    rig.frames(2);
    // Two visits give two full rounds. In each of them the mover's own relay is told before the
    // listed receiver.
    const std::vector<std::string> expected{
        "Mover enter SlowArea", "Sign enter", "Mover exit SlowArea", "Sign exit",
        "Mover enter SlowArea", "Sign enter", "Mover exit SlowArea", "Sign exit"};
    EXPECT_EQ(rig.log, expected);

    // Entry and exit reported in one frame: the enter, then the exit.
    rig.log.clear();
    // The fields are set by hand while the mover stands outside, which puts both reports into one
    // frame without relying on physics to deliver them together.
    area.dynamicReceiver.reset(rig.relay);
    area.dynamicReceiverEntered = true;
    area.dynamicReceiverLeft = true;
    rig.frames(1);
    EXPECT_EQ(rig.log, (std::vector<std::string>{"Mover enter SlowArea", "Sign enter",
                                                 "Mover exit SlowArea", "Sign exit"}));
}

}  // namespace
}  // namespace Trelvex
