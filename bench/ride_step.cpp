// One physics step of a ride — the bike and rider from the template on the practice level,
// throttle held — through the game's code (bike, rider and sensor components, transform sync,
// trigger calls) against bare Box2D stepping a copy of the same bodies, fixtures and joints in
// the same run. Prints microseconds per step for both and the ratio (goal: at most 1.3).
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>

#include "engine/assets/SceneLibrary.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/scene/World.h"
#include "game/bike/Bike.h"
#include "game/bike/RideSetup.h"
#include "game/core/Config.h"
#include "game/input/BikeControls.h"

namespace {

// Measures what the game's layers add to a Box2D step. Each round builds a fresh Ride, warms it
// up, then snapshots its Box2D world with copyWorld. The ride is timed first and the copy second,
// for the same number of steps from the same state, so the snapshot has to be taken after the
// warm-up and before the timed steps. The smallest time of each side over the rounds gives the
// printed ratio.
constexpr float kStep = 0.02f * Trelvex::Config::GAME_TIMESCALE;
constexpr int kWarmUpSteps = 60;
constexpr int kMeasuredSteps = 1500;
constexpr int kRounds = 5;
constexpr double kGoal = 1.3;

using Clock = std::chrono::steady_clock;

// The same bodies, fixtures and joints as in `from`, in a world of their own.
std::unique_ptr<b2World> copyWorld(b2World& from) {
    auto to = std::make_unique<b2World>(from.GetGravity());
    // Leads from a source body to its copy, so the joint pass can find both ends; bodies must be
    // copied before the first joint.
    std::map<const b2Body*, b2Body*> bodies;
    for (b2Body* b = from.GetBodyList(); b != nullptr; b = b->GetNext()) {
        b2BodyDef def;
        def.type = b->GetType();
        def.position = b->GetPosition();
        def.angle = b->GetAngle();
        def.linearVelocity = b->GetLinearVelocity();
        def.angularVelocity = b->GetAngularVelocity();
        def.linearDamping = b->GetLinearDamping();
        def.angularDamping = b->GetAngularDamping();
        def.fixedRotation = b->IsFixedRotation();
        def.awake = b->IsAwake();
        def.enabled = b->IsEnabled();
        def.gravityScale = b->GetGravityScale();
        b2Body* copy = to->CreateBody(&def);
        for (b2Fixture* f = b->GetFixtureList(); f != nullptr; f = f->GetNext()) {
            b2FixtureDef fd;
            fd.shape = f->GetShape();
            fd.density = f->GetDensity();
            fd.friction = f->GetFriction();
            fd.restitution = f->GetRestitution();
            fd.isSensor = f->IsSensor();
            fd.filter = f->GetFilterData();
            copy->CreateFixture(&fd);
        }
        // Adding a fixture with density recomputes the mass from the shapes, so the source's mass,
        // centre and inertia are set after the last fixture or they would be overwritten. Box2D
        // ignores the call for bodies that are not dynamic.
        b2MassData mass;
        b->GetMassData(&mass);
        copy->SetMassData(&mass);
        bodies[b] = copy;
    }
    for (b2Joint* j = from.GetJointList(); j != nullptr; j = j->GetNext()) {
        b2Body* a = bodies[j->GetBodyA()];
        b2Body* b = bodies[j->GetBodyB()];
        switch (j->GetType()) {
            case e_wheelJoint: {
                auto* w = static_cast<b2WheelJoint*>(j);
                b2WheelJointDef d;
                // Initialize turns the world axis back into body A's frame, which works because
                // the copy has the same angle. It also derives both local anchors from anchor B's
                // world point, which does not fit A while the suspension is off its rest position,
                // so the real anchors are put back below.
                d.Initialize(a, b, w->GetAnchorB(),
                             w->GetBodyA()->GetWorldVector(w->GetLocalAxisA()));
                d.localAnchorA = w->GetLocalAnchorA();
                d.localAnchorB = w->GetLocalAnchorB();
                d.enableMotor = true;  // the throttle held
                // Box2D wants radians: -20000 degrees per second is about -349 rad/s.
                d.motorSpeed = -20000.0f * b2_pi / 180.0f;
                // A wheel whose motor was off at the snapshot gets a torque limit of 0, so its
                // motor cannot push.
                d.maxMotorTorque = w->IsMotorEnabled() ? 540.0f : 0.0f;
                d.stiffness = w->GetStiffness();
                d.damping = w->GetDamping();
                to->CreateJoint(&d);
                break;
            }
            case e_revoluteJoint: {
                auto* r = static_cast<b2RevoluteJoint*>(j);
                b2RevoluteJointDef d;
                d.bodyA = a;
                d.bodyB = b;
                d.localAnchorA = r->GetLocalAnchorA();
                d.localAnchorB = r->GetLocalAnchorB();
                // The limits are measured from this angle; the default of 0 could shift the
                // allowed range.
                d.referenceAngle = r->GetReferenceAngle();
                d.enableLimit = r->IsLimitEnabled();
                d.lowerAngle = r->GetLowerLimit();
                d.upperAngle = r->GetUpperLimit();
                to->CreateJoint(&d);
                break;
            }
            case e_distanceJoint: {
                auto* r = static_cast<b2DistanceJoint*>(j);
                b2DistanceJointDef d;
                d.bodyA = a;
                d.bodyB = b;
                d.localAnchorA = r->GetLocalAnchorA();
                d.localAnchorB = r->GetLocalAnchorB();
                d.length = r->GetLength();
                d.minLength = r->GetMinLength();
                d.maxLength = r->GetMaxLength();
                d.stiffness = r->GetStiffness();
                d.damping = r->GetDamping();
                to->CreateJoint(&d);
                break;
            }
            default:
                break;
        }
    }
    return to;
}

// Member order matters: physics and library are built from world, so world comes first and is
// destroyed last. bike is a plain pointer that this struct does not own.
struct Ride {
    engine::World world;
    engine::PhysicsSystem physics{world};
    engine::ComponentRegistry registry;
    std::unique_ptr<engine::SceneLibrary> library;
    Trelvex::Bike* bike = nullptr;

    bool build() {
        world.time().setFixedDeltaTime(kStep);
        Trelvex::defineRideLayers(world, physics);
        Trelvex::registerRideComponents(registry);
        library = std::make_unique<engine::SceneLibrary>(
            world, registry, std::filesystem::path(TRELVEX_SOURCE_DIR) / "assets");
        if (library->load("practice") == nullptr) {
            std::fprintf(stderr, "%s\n", library->lastError().c_str());
            return false;
        }
        bike = Trelvex::spawnBike(*library, {0.0f, 2.15f}, 1, 0, 0, 0, 0).bike;
        world.runStarts();
        // step() dereferences bike without a check, so main stops when this is false.
        return bike != nullptr;
    }
    // What the frame loop does for one fixed step, with the ride's controls applied first.
    void step() {
        Trelvex::ApplyBikeControls({.bikeSpeedUp = true}, *bike);
        world.time().beginFixedStep();
        // Components run before the solver, so the forces they apply act in this same step.
        // Triggers are dispatched afterwards, once the step has updated the contacts.
        world.fixedUpdate();
        physics.step(kStep);
        physics.dispatchTriggers();
        world.time().endFixedStep();
    }
};

}  // namespace

int main() {
    double bestGame = 1e9;
    double bestBare = 1e9;
    int bodies = 0;
    int joints = 0;
    for (int round = 0; round < kRounds; ++round) {
        Ride ride;
        if (!ride.build())
            return 1;
        for (int i = 0; i < kWarmUpSteps; ++i) ride.step();
        auto bare = copyWorld(ride.physics.physics().raw());
        bodies = bare->GetBodyCount();
        joints = bare->GetJointCount();

        auto t0 = Clock::now();
        for (int i = 0; i < kMeasuredSteps; ++i) ride.step();
        auto t1 = Clock::now();
        // 8 velocity and 3 position iterations. The copy has no contact listener and no game
        // components, so this loop times the solver and collision work alone.
        for (int i = 0; i < kMeasuredSteps; ++i) bare->Step(kStep, 8, 3);
        auto t2 = Clock::now();
        // The minimum is kept because other work on the machine adds time to a round.
        bestGame = std::min(
            bestGame, std::chrono::duration<double, std::micro>(t1 - t0).count() / kMeasuredSteps);
        bestBare = std::min(
            bestBare, std::chrono::duration<double, std::micro>(t2 - t1).count() / kMeasuredSteps);
    }
    // The two minima may come from different rounds. With 24 us for the game and 20 us for Box2D
    // the ratio is 1.20 and prints OK; 28 us gives 1.40 and OVER. The verdict does not change the
    // exit code.
    const double ratio = bestGame / bestBare;
    std::printf("ride step: %d bodies, %d joints, practice level, throttle held\n", bodies, joints);
    std::printf("  game code (bike, rider, sensors, sync, triggers): %8.2f us/step\n", bestGame);
    std::printf("  bare Box2D, same bodies and joints:               %8.2f us/step\n", bestBare);
    std::printf("  ratio %.2f (goal <= %.2f) %s\n", ratio, kGoal, ratio <= kGoal ? "OK" : "OVER");
    return 0;
}
