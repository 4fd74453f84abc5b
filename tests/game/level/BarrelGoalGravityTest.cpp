/*
 * Builds small scenes in a test world and checks how barrels, gravity changers, the goal banner, a
 * tutorial sign and an eagle react to bodies, triggers and rewinds. The tests fill in a
 * component's public fields by hand after adding it and then call Awake(), since what it wakes
 * with depends on those fields. A typical scene parks a body outside a trigger zone, runs a frame,
 * moves the body in with setPosition and runs two more, so that physics sees a real entry before
 * the result is read. Rewind checks take a record, change the scene, put the record back and
 * compare.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/level/ExplosiveBarrel.h"
#include "game/level/LevelArt.h"
#include "game/level/LevelProps.h"
#include "game/level/Obstacles.h"
#include "game/level/TriggerInLevel.h"
#include "tests/game/level/LevelRig.h"

namespace Trelvex {
namespace {

// Remembers every blast it is told about.
class BlastProbe final : public engine::Component, public IExplosionReceiver {
public:
    // Arguments of one call, kept unchanged so tests can compare force and direction exactly as
    // the barrel sent them.
    struct Blast {
        engine::Vec2 at, direction;
        float force;
    };
    std::vector<Blast> blasts;
    // Each call adds an entry, so the size of the list is the number of blasts and shows a second
    // one that should not have come.
    void ExplosionAt(engine::Vec2 at, engine::Vec2 direction, float force) override {
        blasts.push_back({at, direction, force});
    }
    // The probe answers with its own position, so the x a test gives it is also its distance from
    // a barrel at the origin.
    engine::Vec2 GetCenterForExplosion() const override { return transform().position().xy(); }
};

// A barrel at the origin with an outer zone of radius 5 and an inner one of radius 2, plus a
// separate remote zone of radius 1 around x = -30. Bodies that wait at x = -20 are outside all
// three: the outer zone ends at -5 and the remote one at -29.
struct BarrelRig : LevelRig {
    engine::GameObject& object = world.createObject("Barrel");
    ExplosiveBarrel* barrel = nullptr;
    engine::GameObject* remote = nullptr;

    explicit BarrelRig(ExplosiveBarrel::TriggeredBy type) {
        // The rig never hands this renderer to the barrel. The barrel has to find it by itself, so
        // the child must exist before Awake runs.
        auto& art = object.createChild("Sprite");
        art.addComponent<engine::SpriteRenderer>();
        auto& outer = zone(object, "Registration", 5.0f);
        auto& inner = zone(object, "Explosion", 2.0f);
        remote = &world.createObject("RemoteZone");
        remote->transform().setPosition({-30.0f, 0.0f, 0.0f});
        zone(*remote, "Zone", 1.0f);
        barrel = &object.addComponent<ExplosiveBarrel>();
        barrel->TriggerType = type;
        barrel->RegistrationTrigger.reset(&outer);
        barrel->ExplosionTrigger.reset(&inner);
        barrel->RemoteTrigger.reset(remote->findChild("Zone"));
        barrel->NormalSprite = levelSprite("barrel");
        barrel->PressurizedSprite = levelSprite("barrel-pressurized");
        barrel->ExplodedSprite = levelSprite("barrel-exploded");
        barrel->triggerLayers = world.layers().mask({"Bike"});
        barrel->Awake();  // the zones and sprites were named after it woke
    }
    // Kinematic, so gravity does not move the body and it stays where a test puts it. Off the Bike
    // layer it falls outside the barrel's triggerLayers.
    engine::GameObject& probe(const std::string& name, float x, bool onBikeLayer) {
        auto& o = box(name, x, 0.0f, engine::BodyType::Kinematic, {0.5f, 0.5f});
        if (onBikeLayer) {
            o.setLayer(std::string_view("Bike"));
        }
        o.addComponent<BlastProbe>();
        return o;
    }
    // Returns null when the barrel found no renderer, so a sprite comparison fails cleanly instead
    // of dereferencing null.
    const engine::VectorSprite* shown() const {
        return barrel->BarrelRenderer ? barrel->BarrelRenderer->sprite.get() : nullptr;
    }
};

// Between the zones the force falls in a straight line: at distance 3.5 it is 500 * (5 - 3.5) / (5
// - 2) = 250. Receivers listed in receiversInLevel are told even beyond the outer edge, with force
// 0, which is why the probe at 7 also expects one blast. At distance 0 there is no direction to
// take, so a zero vector is expected.
TEST(ExplosiveBarrel, TheBlastIsFullInsideTheInnerZoneAndFallsToNothingAtTheOuterEdge) {
    struct Case {
        float x;
        float force;
        engine::Vec2 direction;
    };
    BarrelRig rig(ExplosiveBarrel::TriggeredBy::Remote);
    const std::vector<Case> cases = {{1.0f, 500.0f, {1, 0}},   {2.0f, 500.0f, {1, 0}},
                                     {-3.5f, 250.0f, {-1, 0}}, {5.0f, 0.0f, {1, 0}},
                                     {7.0f, 0.0f, {1, 0}},     {0.0f, 500.0f, {0, 0}}};
    std::vector<BlastProbe*> probes;
    for (const Case& c : cases) {
        auto& o = rig.probe("Probe", c.x, false);
        probes.push_back(o.getComponent<BlastProbe>());
        rig.barrel->receiversInLevel.emplace_back(&o);
    }
    // The rig already woke the barrel while receiversInLevel was empty. Emptying the registered
    // list and waking again lets it take in the probes, with nothing left over that could be told
    // twice.
    rig.barrel->registeredExplosionReceivers.clear();
    rig.barrel->Awake();
    rig.frames(1);
    rig.barrel->Explode();
    // The second call must do nothing: the loop below expects exactly one blast for each probe.
    rig.barrel->Explode();
    for (size_t i = 0; i < cases.size(); ++i) {
        ASSERT_EQ(probes[i]->blasts.size(), 1u) << "at " << cases[i].x;
        EXPECT_NEAR(probes[i]->blasts[0].force, cases[i].force, 1e-3f) << "at " << cases[i].x;
        EXPECT_EQ(probes[i]->blasts[0].direction, cases[i].direction) << "at " << cases[i].x;
    }
    EXPECT_TRUE(rig.barrel->exploded);
    EXPECT_FALSE(rig.barrel->RegistrationTrigger->activeSelf());
    EXPECT_EQ(rig.shown(), levelSprite("barrel-exploded").get());
    EXPECT_FALSE(rig.barrel->BarrelRenderer->enabled()) << "not shown after the blast";
}

// Entering the outer zone lights a fuse of 0.5 s. Leaving takes the bike off the list of receivers
// but does not stop the fuse, so the barrel goes off with nobody to hit.
TEST(ExplosiveBarrel, TheBikeLeavingTheOuterZoneEscapesButTheFuseBurnsOn) {
    BarrelRig rig(ExplosiveBarrel::TriggeredBy::Timer);
    auto& bike = rig.probe("Bike", -20.0f, true);
    auto* probe = bike.getComponent<BlastProbe>();
    rig.frames(1);
    EXPECT_EQ(rig.shown(), levelSprite("barrel").get());
    // 4 lies between the inner radius 2 and the outer radius 5, so the outer zone alone has to
    // light the fuse.
    bike.getComponent<engine::Rigidbody2D>()->setPosition({4.0f, 0.0f});
    rig.frames(2);
    EXPECT_TRUE(rig.barrel->timerDistanceTriggered) << "the fuse is lit";
    EXPECT_EQ(rig.shown(), levelSprite("barrel-pressurized").get());
    bike.getComponent<engine::Rigidbody2D>()->setPosition({20.0f, 0.0f});
    rig.frames(2);
    EXPECT_TRUE(rig.barrel->registeredExplosionReceivers.empty());
    EXPECT_FALSE(rig.barrel->exploded);
    // The four frames since the entry already count towards the fuse, so another half second is
    // sure to pass its end.
    rig.seconds(0.5);
    EXPECT_TRUE(rig.barrel->exploded) << "0.5 s after the entry";
    EXPECT_TRUE(probe->blasts.empty()) << "escaped";
}

TEST(ExplosiveBarrel, ARemoteBarrelIgnoresItsZonesUntilItsRemoteTriggerFires) {
    BarrelRig rig(ExplosiveBarrel::TriggeredBy::Remote);
    auto& bike = rig.probe("Bike", -20.0f, true);
    rig.frames(1);
    bike.getComponent<engine::Rigidbody2D>()->setPosition({1.0f, 0.0f});
    // Twice the fuse time, with the bike inside both zones: neither the timer nor closeness may
    // set off a barrel of this type.
    rig.seconds(1.0);
    EXPECT_FALSE(rig.barrel->exploded);
    EXPECT_TRUE(rig.barrel->timerDistanceTriggered) << "its fuse graphics still light";
    EXPECT_EQ(rig.shown(), levelSprite("barrel-pressurized").get());
    auto& other = rig.probe("Other", -20.0f, true);
    // The remote zone sits here, far from the barrel. The bike has stayed at distance 1, inside
    // the inner zone, so it takes the full 500.
    other.getComponent<engine::Rigidbody2D>()->setPosition({-30.0f, 0.0f});
    rig.frames(2);
    EXPECT_TRUE(rig.barrel->exploded);
    ASSERT_EQ(bike.getComponent<BlastProbe>()->blasts.size(), 1u);
    EXPECT_NEAR(bike.getComponent<BlastProbe>()->blasts[0].force, 500.0f, 1e-3f);
}

TEST(ExplosiveBarrel, ABlastPushesAFallenBlockIntoTheBike) {
    BarrelRig rig(ExplosiveBarrel::TriggeredBy::Remote);
    // Without gravity the block neither falls nor rubs on anything, so its sideways speed comes
    // from the blast alone.
    rig.physics.setGravity({0.0f, 0.0f});
    // At distance 3 the block is past the inner radius 2 but within the outer 5, so a weakened
    // blast reaches it and pushes it towards the bike at 8.
    auto& block = rig.box("Block", 3.0f, 0.0f, engine::BodyType::Dynamic, {1.0f, 2.0f});
    auto& a = block.createChild("EndA");
    a.transform().setLocalPosition({0.0f, -1.0f, 0.0f});
    auto& b = block.createChild("EndB");
    b.transform().setLocalPosition({0.0f, 1.0f, 0.0f});
    auto& square = block.addComponent<ObstacleSquare>();
    square.RigidBody.reset(block.getComponent<engine::Rigidbody2D>());
    square.EndA.reset(&a);
    square.EndB.reset(&b);
    auto& bike = rig.box("Bike", 8.0f, 0.0f);
    rig.barrel->receiversInLevel = {engine::Handle<engine::GameObject>(&block)};
    rig.barrel->registeredExplosionReceivers.clear();
    rig.barrel->Awake();
    rig.frames(1);
    square.Activate();
    rig.frames(1);
    // A body outside the simulation would make the speed checks below meaningless, so the test
    // stops here if Activate did not put it in.
    ASSERT_TRUE(block.getComponent<engine::Rigidbody2D>()->simulated());
    rig.barrel->Explode();
    EXPECT_GT(block.getComponent<engine::Rigidbody2D>()->velocity().x, 1.0f);
    rig.seconds(1.0);
    EXPECT_GT(bike.getComponent<engine::Rigidbody2D>()->velocity().x, 0.5f) << "hit by the block";
}

// The record is taken with the fuse unlit and the full 0.5 s left. Putting it back has to undo the
// blast completely, including the switched-off registration zone and the hidden renderer, or the
// second approach could not set the barrel off.
TEST(ExplosiveBarrel, RewindToBeforeTheBlastReArmsItWithTheFuseTimeLeft) {
    BarrelRig rig(ExplosiveBarrel::TriggeredBy::Timer);
    auto& bike = rig.probe("Bike", -20.0f, true);
    rig.frames(1);
    auto armed = rig.barrel->RewindGetState(nullptr);
    EXPECT_EQ(armed->ToString(),
              " * RewindableExplosiveBarrelRecord\n    - Exploded: False\n"
              "    - RemoteTriggered: False\n    - TimerDistanceTriggered: False\n"
              "    - ExplosionDistanceTriggered: False\n    - ExplosionTimer: 0.5\n"
              "    - BarrelSprite: barrel\n    - IsBarrelSpriteShown: True\n"
              "    - RegisteredExplosionReceivers: 0\n");
    bike.getComponent<engine::Rigidbody2D>()->setPosition({4.0f, 0.0f});
    rig.seconds(1.0);
    ASSERT_TRUE(rig.barrel->exploded);
    ASSERT_EQ(bike.getComponent<BlastProbe>()->blasts.size(), 1u);
    rig.barrel->RewindSetState(*armed);
    EXPECT_FALSE(rig.barrel->exploded);
    EXPECT_TRUE(rig.barrel->RegistrationTrigger->activeSelf());
    EXPECT_TRUE(rig.barrel->BarrelRenderer->enabled());
    EXPECT_EQ(rig.shown(), levelSprite("barrel").get());
    // The bike still stands inside the outer zone after the rewind. It has to leave first so that
    // coming back counts as a new entry.
    bike.getComponent<engine::Rigidbody2D>()->setPosition({-20.0f, 0.0f});
    rig.frames(2);
    bike.getComponent<engine::Rigidbody2D>()->setPosition({4.0f, 0.0f});
    rig.seconds(1.0);
    EXPECT_TRUE(rig.barrel->exploded);
    // The probe is not rewound, so its first blast is still in the list and the new one makes two.
    EXPECT_EQ(bike.getComponent<BlastProbe>()->blasts.size(), 2u) << "blasts again";
}

// Gravity is turned to point along the changer's own x axis. At 90 degrees that axis is (0, 1),
// giving (0, 9.81); at 180 degrees it is (-1, 0), giving (-9.81, 0). Leaving a zone does not turn
// gravity back, so the second changer starts from the turned state.
TEST(GravityChange, TurnsGravityAlongItsAxisKeepingItsStrengthTwiceAndBackOnRewind) {
    LevelRig rig;
    auto changer = [&rig](const std::string& name, float x, float degrees) -> GravityChange& {
        auto& o = rig.world.createObject(name);
        o.transform().setPosition({x, 0.0f, 0.0f});
        o.transform().setLocalEulerZ(degrees);
        auto& z = rig.zone(o, "Zone", 1.0f);
        auto& g = o.addComponent<GravityChange>();
        g.Trigger2DObject.reset(&z);
        g.triggerLayers = rig.world.layers().mask({"Bike"});
        g.Awake();
        return g;
    };
    // An odd value set before the first changer wakes, so the check below can only pass if waking
    // resets gravity.
    rig.physics.setGravity({3.0f, 3.0f});
    auto& sideways = changer("Sideways", 0.0f, 90.0f);
    EXPECT_EQ(rig.physics.gravity(), GravityChange::DEFAULT_GRAVITY) << "a level starts upright";
    auto& back = changer("Back", 10.0f, 180.0f);
    auto& mover = rig.box("Mover", -10.0f, 0.0f, engine::BodyType::Kinematic);
    mover.setLayer(std::string_view("Bike"));
    auto& stranger = rig.box("Stranger", -10.0f, 5.0f, engine::BodyType::Kinematic);
    rig.frames(1);
    auto upright = sideways.RewindGetState(nullptr);

    // This goes into Back's zone while on the default layer, so the layer mask alone has to keep
    // gravity unchanged.
    stranger.getComponent<engine::Rigidbody2D>()->setPosition({10.0f, 0.0f});
    rig.frames(2);
    EXPECT_EQ(rig.physics.gravity(), GravityChange::DEFAULT_GRAVITY) << "not its layer";

    mover.getComponent<engine::Rigidbody2D>()->setPosition({0.0f, 0.0f});
    rig.frames(2);
    EXPECT_NEAR(rig.physics.gravity().x, 0.0f, 1e-4f);
    EXPECT_NEAR(rig.physics.gravity().y, 9.81f, 1e-4f) << "along its x axis, turned up";
    // Recorded by Back before it ever turned anything, while gravity points up because of
    // Sideways. A record holds the gravity in force at that time, not the changer's own direction,
    // so restoring it later gives 9.81 upwards.
    auto turned = back.RewindGetState(nullptr);
    mover.getComponent<engine::Rigidbody2D>()->setPosition({10.0f, 0.0f});
    rig.frames(2);
    EXPECT_NEAR(rig.physics.gravity().x, -9.81f, 1e-4f) << "turned twice, same strength";
    EXPECT_NEAR(rig.physics.gravity().y, 0.0f, 1e-4f);

    back.RewindSetState(*turned);
    EXPECT_NEAR(rig.physics.gravity().y, 9.81f, 1e-4f);
    sideways.RewindSetState(*upright);
    EXPECT_EQ(rig.physics.gravity(), GravityChange::DEFAULT_GRAVITY);
    // Enters Sideways once more to turn gravity away from the default, so that removing the
    // changer has something to undo.
    mover.getComponent<engine::Rigidbody2D>()->setPosition({0.0f, 0.0f});
    rig.frames(2);
    rig.world.destroy(sideways.gameObject());
    rig.frames(1);
    EXPECT_EQ(rig.physics.gravity(), GravityChange::DEFAULT_GRAVITY) << "a removed level rights it";
}

TEST(GoalBreaker, TheBikeOrTheRiderBreaksTheBannerAndNothingElse) {
    LevelRig rig;
    auto& goal = rig.world.createObject("Goal");
    goal.createChild("Banner").addComponent<engine::SpriteRenderer>();
    auto& box = goal.addComponent<engine::BoxCollider2D>();
    box.setTrigger(true);
    // The box reaches 20 up and 20 down from the goal, so a rider crossing at height 3 still
    // touches it.
    box.setSize({1.0f, 40.0f});
    auto& breaker = goal.addComponent<GoalBreaker>();
    breaker.GoalSprite = levelSprite("goal");
    breaker.GoalBrokenSprite = levelSprite("goal-broken");
    breaker.breakGoalLayerA = rig.world.layers().mask({"Bike"});
    breaker.breakGoalLayerB = rig.world.layers().mask({"Rider"});
    breaker.Awake();
    auto& other = rig.box("Other", -10.0f, 0.0f, engine::BodyType::Kinematic);
    auto& rider = rig.box("Rider", -10.0f, 3.0f, engine::BodyType::Kinematic);
    rider.setLayer(std::string_view("Rider"));
    rig.frames(1);
    EXPECT_FALSE(breaker.broken());
    // Fully inside the goal's box, but on neither of the two break layers.
    other.getComponent<engine::Rigidbody2D>()->setPosition({0.0f, 0.0f});
    rig.frames(2);
    EXPECT_FALSE(breaker.broken());
    rider.getComponent<engine::Rigidbody2D>()->setPosition({0.0f, 3.0f});
    rig.frames(2);
    EXPECT_TRUE(breaker.broken());
}

TEST(InGameTutorialSign, HiddenUntilATriggerTellsItAndStaysShown) {
    LevelRig rig;
    auto& sign = rig.world.createObject("Sign");
    auto& panel = sign.createChild("Panel");
    auto& text = panel.addComponent<engine::TextRenderer>();
    auto& s = sign.addComponent<InGameTutorialSign>();
    s.TutorialText.reset(&text);
    s.canvas.reset(&panel);
    s.Awake();
    // The text is filled in on waking, even though the panel stays hidden.
    EXPECT_EQ(text.text(), "useBoostNow\nuseBoostNowKeyboardHint");
    EXPECT_FALSE(panel.activeSelf());
    auto& trigger = rig.world.createObject("Trigger").addComponent<TriggerInLevel>();
    trigger.receiversInLevel = {engine::Handle<engine::GameObject>(&sign)};
    // No frame runs before the check, so the receivers must be told within this call.
    trigger.Trigger();
    EXPECT_TRUE(panel.activeSelf());
}

// Path points are offsets from where the bird starts: from (0, 10) the last point (30, 10) ends
// the flight at (30, 20). The flight takes 2 s, so after one second it is near the first point,
// and after three it rests at the end.
TEST(Eagle, TakesOffOnceAlongItsPathWhenSomethingPasses) {
    LevelRig rig;
    auto& bird = rig.world.createObject("Eagle");
    bird.transform().setPosition({0.0f, 10.0f, 0.0f});
    auto& wings = bird.createChild("Wings");
    auto& zoneObject = rig.world.createObject("EagleTrigger");
    auto& z = rig.zone(zoneObject, "Zone", 2.0f);
    auto& eagle = bird.addComponent<Eagle>();
    eagle.Trigger.reset(&z);
    eagle.Path = {{10.0f, 5.0f}, {30.0f, 10.0f}};
    eagle.PathDuration = 2.0f;
    eagle.WingsFlapping.reset(&wings);
    int cries = 0;
    eagle.CrySound = [&cries] { ++cries; };
    eagle.Awake();
    auto& mover = rig.box("Mover", -10.0f, 0.0f, engine::BodyType::Kinematic);
    rig.frames(2);
    EXPECT_FALSE(eagle._isFlying);
    mover.getComponent<engine::Rigidbody2D>()->setPosition({0.0f, 0.0f});
    rig.frames(2);
    EXPECT_TRUE(eagle._isFlying);
    EXPECT_TRUE(eagle.wingsPlaying());
    rig.seconds(1.0);
    EXPECT_EQ(cries, 1);
    EXPECT_NEAR(bird.transform().position().x, 10.0f, 1.0f) << "halfway: at the first point";
    rig.seconds(2.0);
    EXPECT_NEAR(bird.transform().position().x, 30.0f, 1e-3f);
    EXPECT_NEAR(bird.transform().position().y, 20.0f, 1e-3f);
    rig.seconds(12.0);
    EXPECT_EQ(cries, 2);
    auto record = eagle.RewindGetState(nullptr);
    // Switched off by hand, so the check below shows that putting the record back turns the zone
    // on.
    z.setActive(false);
    eagle.RewindSetState(*record);
    EXPECT_TRUE(z.activeSelf());
}

}  // namespace
}  // namespace Trelvex
