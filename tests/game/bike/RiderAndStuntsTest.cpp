/*
 * Covers crash detection, the ragdoll, stunts, booster fuel, slow motion and rewinding. The tests
 * lay colliders in the path of a BikeRig or call the bike's handlers directly, and collect the
 * reports through callbacks that write to local variables. Most of them step until the awaited
 * report arrives or a step limit runs out, so the assertion after the loop is what tells the two
 * apart. InitDelegates takes its callbacks by position: the first gets item names, the second and
 * third set and restore the time scale, and the fifth gets stunts.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "BikeRig.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/bike/GameOverDetector.h"
#include "game/bike/SlowMotion.h"
#include "game/core/Config.h"
#include "game/level/Trigger2D.h"
#include "game/level/TriggerAreaInLevel.h"
#include "game/level/TriggerInLevel.h"

namespace Trelvex::testing {
namespace {

TEST(Rider, HeadOnGroundReportsOneCrashAndOtherLayersNone) {
    BikeRig rig;
    std::vector<std::string> reports;
    rig.rider->onGameOverDetected = [&](engine::Collider2D* other) {
        reports.push_back(other != nullptr ? other->gameObject().name() : "none");
    };
    // A bar on the default layer through the head does nothing.
    rig.run(10);
    // Measured after the bike has settled, because the bars below are laid through this height.
    const float head = rig.rider->limbs[Character::HeadLimb]->transform().position().y;
    rig.ground("Default", {{-20.0f, head}, {20.0f, head}}, "Banner");
    rig.run(10);
    EXPECT_TRUE(reports.empty());
    // Ground at head height ends the ride, spikes after it change nothing.
    rig.ground("Ground", {{-20.0f, head - 0.3f}, {20.0f, head + 0.3f}}, "Ceiling");
    // The ceiling rises from 0.3 below head height at x = -20 to 0.3 above at x = 20, so it
    // crosses head height at x = 0, where the bike was spawned.
    rig.run(10);
    rig.ground("Spikes", {{-20.0f, head + 0.2f}, {20.0f, head - 0.2f}}, "SpikeBar");
    rig.run(10);
    std::printf("[figure] crash reports: %zu (%s)\n", reports.size(),
                reports.empty() ? "-" : reports.front().c_str());
    // Spikes through the head would report as well; the count of one shows that a rider reports a
    // single crash per ride.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports.front(), "Ceiling");
    EXPECT_TRUE(rig.rider->GameOverTriggered);
}

TEST(Rider, CrashLetsTheRagdollGoAndResetPutsItBack) {
    BikeRig rig;
    rig.run(10);
    auto* torso = rig.rider->bodies[Character::TorsoLimb];
    // The torso has a different mass while riding; it is kept here to prove that Reset brings it
    // back.
    const float riding = torso->mass();
    rig.bike->DisconnectCharacterFromBike(true);
    // Checked before any step runs, so the mass must change within the disconnect call itself.
    EXPECT_FLOAT_EQ(torso->mass(), 50.0f);
    rig.run(100);  // the rider falls off
    const float fallen = torso->position().y;
    rig.bike->Reset();
    EXPECT_TRUE(rig.rider->isConnectedToBike);
    EXPECT_FLOAT_EQ(torso->mass(), riding);
    EXPECT_FLOAT_EQ(torso->drag(), rig.rider->TorsoLinearDrag);
    rig.run(30);
    std::printf("[figure] torso height fallen %.2f, after reset %.2f\n", fallen,
                torso->position().y);
    // The torso must sit at least 2 units higher than where it fell. Together with the speed limit
    // below, this rules out a rider who is merely marked as connected while still lying or
    // falling.
    EXPECT_GT(torso->position().y, fallen + 2.0f);
    EXPECT_LT(torso->velocity().length(), 1.0f);  // sits still on the bike
}

TEST(Rider, DetectorFollowingTheBikeReportsTheGoal) {
    BikeRig rig;
    // The layer name is defined before the detector object is assigned to it.
    rig.world.layers().define("GameOverDetector");
    engine::GameObject& goal = rig.world.createObject("Goal");
    goal.transform().setPosition({60.0f, 5.0f, 0.0f});
    auto& goalBox = goal.addComponent<engine::BoxCollider2D>();
    goalBox.setSize({1.0f, 10.0f});
    goalBox.setTrigger(true);

    engine::GameObject& detectorObject = rig.world.createObject("GameOverDetector");
    detectorObject.setLayer("GameOverDetector");
    detectorObject.transform().setPosition({0.0f, 5.0f, 0.0f});
    // A kinematic body is not moved by gravity or contacts, so the detector's position comes from
    // following the bike.
    detectorObject.addComponent<engine::Rigidbody2D>().setBodyType(engine::BodyType::Kinematic);
    auto& box = detectorObject.addComponent<engine::BoxCollider2D>();
    // Very tall, so the goal is noticed however high the bike flies; it therefore also reaches
    // through the ground.
    box.setSize({0.5f, 400.0f});
    box.setTrigger(true);
    auto& detector = detectorObject.addComponent<GameOverDetector>();
    detector.SetBike(rig.bike);
    std::vector<std::string> reports;
    detector.onGameOverDetected = [&](engine::Collider2D* other) {
        reports.push_back(other->gameObject().name());
    };
    rig.controls.bikeSpeedUp = true;
    float reachedAt = 0.0f;
    for (int i = 0; i < 500 && reports.empty(); ++i) {
        rig.run(1);
        // Overwritten in every step, so after the loop it holds the bike's x in the step that made
        // the report.
        reachedAt = rig.position().x;
    }
    // Keeps riding for another second, so a second report for the same goal would be caught.
    rig.run(50);
    std::printf("[figure] goal reported %zu time(s), bike at x %.1f\n", reports.size(), reachedAt);
    ASSERT_EQ(reports.size(), 1u);  // the ground under the tall detector does not count
    EXPECT_EQ(reports.front(), "Goal");
    // The position is read once per step, and at 50 units/s a step covers 1 unit, so the tolerance
    // allows a step or two.
    EXPECT_NEAR(reachedAt, 60.0f, 2.0f);
}

TEST(Stunts, WheelieAndBackflipAreDetectedAndRefillTheBooster) {
    {
        BikeRig rig;
        std::vector<Bike::Stunt> stunts;
        rig.bike->InitDelegates({}, {}, {}, {}, [&](Bike::Stunt s) { stunts.push_back(s); }, {},
                                {});
        rig.run(20);
        rig.controls.bikeSpeedUp = true;
        rig.controls.bikeTiltLeft = true;
        float airTime = 0.0f;
        for (int i = 0; i < 150 && stunts.empty(); ++i) {
            rig.run(1);
            // Keep the front up but do not loop over.
            rig.controls.bikeTiltLeft = rig.bike->SlopeInDegrees() < 25.0f;
            // Adds up all steps with the front wheel off the ground. A touch adds nothing and does
            // not restart the sum, so this figure may exceed the length of the rewarded stretch.
            airTime += rig.bike->FrontWheelInnerGroundTouchTrigger->IsTouching ? 0.0f : 0.02f;
        }
        std::printf("[figure] wheelie rewarded after %.2f s with the front up, fuel %.2f\n",
                    airTime, rig.bike->BoosterFuel());
        ASSERT_FALSE(stunts.empty());
        EXPECT_EQ(stunts.front(), Bike::Stunt::Wheelie);
        // The loop stops at the first stunt and the tank started empty, so the fuel must equal
        // exactly one reward.
        EXPECT_FLOAT_EQ(rig.bike->BoosterFuel(), Config::STUNT_REWARD_WHEELY_BOOST);
    }
    {
        BikeRig rig(false);  // in the air from the start
        std::vector<Bike::Stunt> stunts;
        rig.bike->InitDelegates({}, {}, {}, {}, [&](Bike::Stunt s) { stunts.push_back(s); }, {},
                                {});
        rig.controls.bikeTiltLeft = true;
        float at = 0.0f;
        for (int i = 0; i < 300 && stunts.empty(); ++i) {
            rig.run(1);
            // Read after each step, so at the end it holds the rotation in the step that reported
            // the flip.
            at = rig.bike->stuntBikeRotationInAir;
        }
        std::printf("[figure] backflip reported at %.0f deg of rotation, fuel %.2f\n", at,
                    rig.bike->BoosterFuel());
        ASSERT_EQ(stunts.size(), 1u);
        EXPECT_EQ(stunts.front(), Bike::Stunt::Backflip);
        // The backflip is held to the front flip constant, so changing that value changes this
        // expectation too.
        EXPECT_FLOAT_EQ(rig.bike->BoosterFuel(), Config::STUNT_REWARD_FRONTFLIP_BOOST);
    }
}

TEST(Stunts, FullTankBurnsForTheBoosterDurationAndPushesUpToTheBoostLimit) {
    {
        // In the air no stunt refills the tank while it burns.
        BikeRig rig(false);
        rig.bike->AddBoosterFuel(1.0f);
        rig.controls.bikeBoost = true;
        int steps = 0;
        bool colliderOn = true;
        while (rig.bike->BoosterFuel() > 0.0f && steps < 1000) {
            rig.run(1);
            ++steps;
            // Sampled after each step, including the one that empties the tank. The collider must
            // still be on then and go off in the next step, which is why one more step runs before
            // it is checked.
            colliderOn = colliderOn && rig.bike->BoostCollider->activeSelf();
        }
        const float burnt = static_cast<float>(steps) * BikeRig::kStep;
        rig.run(1);
        std::printf(
            "[figure] full tank lasted %.2f s of boosterDuration %.2f, forward speed %.1f\n", burnt,
            rig.bike->boosterDuration, rig.bike->VelocityVector().x);
        // Steps are 0.02 s long, so the tolerance of 0.03 s lets the burn differ by one step.
        EXPECT_NEAR(burnt, rig.bike->boosterDuration, 0.03f);
        EXPECT_TRUE(colliderOn);
        EXPECT_FALSE(rig.bike->BoostCollider->activeSelf());
        EXPECT_GT(rig.bike->VelocityVector().x, 20.0f);
    }
    {
        // On the ground with the tank kept topped up: the thrust stops at the boost limit.
        BikeRig rig;
        rig.run(20);
        rig.controls.bikeBoost = true;
        rig.controls.bikeTiltRight = true;  // keep the front down
        float top = 0.0f;
        for (int i = 0; i < 400; ++i) {
            // Refilled before each of the 400 steps, so the speed limit and not the fuel ends the
            // acceleration.
            rig.bike->AddBoosterFuel(1.0f);
            rig.run(1);
            top = std::max(top, rig.speed());
        }
        const float limit = rig.bike->maxVelocity * rig.bike->maxVelocityWithBoostMultiplier;
        std::printf("[figure] boosting on flat ground: top speed %.2f, boost limit %.2f\n", top,
                    limit);
        // The top speed must land within 3% of the limit on either side: with a limit of 50,
        // between 48.5 and 51.5. Too weak a thrust fails here, a missing cut-off fails below.
        EXPECT_GT(top, limit * 0.97f);
        EXPECT_LE(top, limit * 1.03f);
    }
}

TEST(Stunts, BoostItemsFillTheTankAndAlwaysReportTheItem) {
    BikeRig rig;
    int items = 0;
    // Counts only reports whose text is exactly "boost"; another item name would leave the count
    // short.
    rig.bike->InitDelegates([&](const std::string& item) { items += item == "boost" ? 1 : 0; }, {},
                            {}, {}, {}, {}, {});
    // The item has no collider: the test calls TriggerExecuted itself, so each call stands for
    // exactly one pickup.
    auto& item = rig.world.createObject("BoostItem").addComponent<TriggerInLevel>();
    item.Key = TriggerInLevel::TriggerKey::Boost;
    item.FloatValue = 0.7f;
    rig.bike->TriggerExecuted(item);
    rig.bike->TriggerExecuted(item);
    // Two items of 0.7 would make 1.4, which must be held at a full tank of 1.0.
    EXPECT_FLOAT_EQ(rig.bike->BoosterFuel(), 1.0f);  // clamped
    rig.bike->TriggerExecuted(item);                 // full: nothing added, still reported
    EXPECT_EQ(items, 3);
    rig.bike->HandleTriggers = false;  // between rides
    // Emptied first, so a refill by the ignored item could not hide behind a full tank.
    rig.bike->RemoveBoosterFuel(1.0f);
    rig.bike->TriggerExecuted(item);
    EXPECT_EQ(items, 3);
    EXPECT_FLOAT_EQ(rig.bike->BoosterFuel(), 0.0f);
    // Boost pressed with an empty tank: no thrust, the exhaust runs, the booster is off.
    rig.controls.bikeBoost = true;
    rig.run(5);
    EXPECT_FALSE(rig.bike->BoostCollider->activeSelf());
    EXPECT_TRUE(rig.bike->ExhaustParticleSystem->isPlaying());
    EXPECT_FALSE(rig.bike->BoosterParticleSystem->isPlaying());
}

TEST(Stunts, SlowMotionAreaEasesTheTimeScaleAndRestoresIt) {
    BikeRig rig;
    // A slow-motion area of the level: a trigger box forwarding to the area script, which
    // hands itself to the bike entering it.
    engine::GameObject& area = rig.world.createObject("SlowMotion");
    area.transform().setPosition({40.0f, 5.0f, 0.0f});
    auto& box = area.addComponent<engine::BoxCollider2D>();
    box.setSize({20.0f, 20.0f});
    box.setTrigger(true);
    auto& forwarder = area.addComponent<Trigger2D>();
    auto& slowMotion = area.addComponent<TriggerAreaInLevel>();
    slowMotion.Key = TriggerAreaInLevel::TriggerKey::SlowMotion;
    slowMotion.FloatValue = 0.3f;
    // The layer mask has the single bit of the Bike layer, so colliders on other layers do not set
    // off the area.
    slowMotion.triggerLayers = engine::LayerRegistry::bit(rig.world.layers().indexOf("Bike"));
    forwarder.setReceiver(&slowMotion);
    // The delegates write only this target; the loop below moves the real time scale towards it a
    // little per frame.
    float target = Config::GAME_TIMESCALE;
    rig.bike->InitDelegates(
        {}, [&](float scale) { target = scale; }, [&] { target = Config::GAME_TIMESCALE; }, {}, {},
        {}, {});
    auto& time = rig.world.time();
    time.setTimeScale(Config::GAME_TIMESCALE);
    rig.controls.bikeSpeedUp = true;
    float lowest = 1.0f;
    int framesToSlow = -1;
    int framesBack = -1;
    int frame = 0;
    for (; frame < 2000 && (framesBack < 0); ++frame) {
        rig.run(1);
        // The ride's frame step: ease the scale, keep the physics steps per real second.
        const float next = easeTimeScale(time.timeScale(), target, time.deltaTime());
        time.setTimeScale(next);
        // At scale 0.3 the physics step becomes 0.02 * 0.3 = 0.006 s, so slowed time is still
        // simulated in equally frequent, shorter steps.
        time.setFixedDeltaTime(BikeRig::kStep * next);
        lowest = std::min(lowest, next);
        if (framesToSlow < 0 && next <= 0.3f + 0.001f)
            framesToSlow = frame;
        // The ride begins at the normal scale, so a return counts only after the slow scale was
        // reached and the target has been restored.
        if (framesToSlow >= 0 && framesBack < 0 && next >= Config::GAME_TIMESCALE - 0.001f &&
            target == Config::GAME_TIMESCALE) {
            framesBack = frame;
        }
    }
    std::printf(
        "[figure] slow motion: lowest scale %.2f reached in frame %d, back to %.2f in "
        "frame %d\n",
        lowest, framesToSlow, time.timeScale(), framesBack);
    // Bounded on both sides, so the easing must arrive at 0.3 without dipping below it.
    EXPECT_NEAR(lowest, 0.3f, 0.001f);
    EXPECT_GT(framesBack, framesToSlow);
    EXPECT_NEAR(time.timeScale(), Config::GAME_TIMESCALE, 0.001f);
    // Ignored between rides.
    rig.bike->HandleTriggers = false;
    target = 1.0f;
    // If the area were obeyed, the target would become its 0.3; staying at 1 shows that the call
    // was ignored.
    rig.bike->TriggerAreaEnter(slowMotion);
    EXPECT_EQ(target, 1.0f);
}

}  // namespace
}  // namespace Trelvex::testing

namespace Trelvex::testing {
namespace {

TEST(Rewind, BikeAndRiderStatesPutBackTyresFuelAndTheRidingRider) {
    BikeRig rig;
    rig.run(10);
    rig.bike->AddBoosterFuel(0.4f);
    // Passing null means there is no old record to refill. Both records are taken while the tyres
    // are whole, the tank holds 0.4 and the rider is seated.
    auto bikeState = rig.bike->RewindGetState(nullptr);
    auto riderState = rig.rider->RewindGetState(nullptr);
    EXPECT_NE(bikeState->ToString().find("BoosterFuel: 0.4"), std::string::npos);

    // Spikes, a crash and an empty tank...
    rig.ground("Spikes", {{-50.0f, 0.05f}, {50.0f, 0.05f}}, "SpikeStrip");
    // The strip lies 0.05 above the ground the wheels already rest on, so a few steps are enough
    // to pop them.
    rig.run(10);
    // Without a popped tyre the restore below would prove nothing, so the test stops here.
    ASSERT_TRUE(rig.bike->isFrontWheelPopped);
    rig.bike->DisconnectCharacterFromBike(true);
    // Set by hand, so the rider's record has a raised flag to clear.
    rig.rider->GameOverTriggered = true;
    rig.bike->RemoveBoosterFuel(1.0f);

    // ...are undone by the records; the same record objects are refilled next time.
    rig.bike->RewindSetState(*bikeState);
    rig.rider->RewindSetState(*riderState);
    EXPECT_FALSE(rig.bike->isFrontWheelPopped);
    EXPECT_FALSE(rig.bike->isBackWheelPopped);
    // 2.1 is the whole front wheel; a popped one has a radius of 1.8.
    EXPECT_FLOAT_EQ(rig.bike->FrontWheel->getComponent<engine::CircleCollider2D>()->radius(), 2.1f);
    // The fuel was drained to zero above, so 0.4 can only come from the record.
    EXPECT_FLOAT_EQ(rig.bike->BoosterFuel(), 0.4f);
    EXPECT_TRUE(rig.rider->isConnectedToBike);
    EXPECT_FALSE(rig.rider->GameOverTriggered);
    // The address is noted first because the move below empties bikeState; getting the same
    // address back shows the record was reused and not allocated anew.
    RewindState* kept = bikeState.get();
    EXPECT_EQ(rig.bike->RewindGetState(std::move(bikeState)).get(), kept);
}

}  // namespace
}  // namespace Trelvex::testing
