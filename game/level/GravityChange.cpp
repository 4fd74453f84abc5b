/*
 * Turns the world's gravity to this object's local x axis when a collider on an accepted layer
 * enters, keeping its strength. Awake hooks the component to its trigger and resets gravity, and
 * OnDestroy resets it again. Gravity lives in the physics system, so rewind records read it from
 * there and write it back.
 */
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/time/Time.h"
#include "game/level/LevelProps.h"
#include "game/level/Trigger2D.h"

namespace Trelvex {

void GravityChange::Awake() {
    if (Trigger2DObject) {
        // A receiver already set on the trigger, for example by the scene, is left in place.
        if (auto* forwarder = Trigger2DObject->getComponent<Trigger2D>();
            forwarder != nullptr && !forwarder->TriggerReceiver) {
            forwarder->setReceiver(this);
        }
    }
    // Gravity belongs to the whole world and outlives a level: a level that can turn it starts
    // with it upright, whatever the ride before it left behind.
    setGravity(DEFAULT_GRAVITY);
}

void GravityChange::OnDestroy() {
    setGravity(DEFAULT_GRAVITY);
}

engine::Vec2 GravityChange::gravity() const {
    const auto* physics = engine::PhysicsSystem::of(world());
    return physics != nullptr ? physics->gravity() : DEFAULT_GRAVITY;
}

void GravityChange::setGravity(engine::Vec2 g) const {
    if (auto* physics = engine::PhysicsSystem::of(world())) {
        physics->setGravity(g);
    }
}

void GravityChange::OnCustomTriggerEnter2D(Trigger2D&, engine::Collider2D& other) {
    if (!layerInMask(other.gameObject().layer(), triggerLayers)) {
        return;
    }
    // With the local x axis at (0, -1) and gravity (6, 8), whose length is 10, the result is (0,
    // -10).
    const engine::Vec2 axis = transform().transformVector({1.0f, 0.0f, 0.0f}).xy();
    setGravity(axis * gravity().length());
    if (ImpulseParticles) {
        ImpulseParticles->play();
    }
}

std::type_index GravityChange::GetStateType() const {
    return typeid(RewindableGravityChangeRecord);
}

std::unique_ptr<RewindState> GravityChange::RewindGetState(std::unique_ptr<RewindState> existing) {
    auto r = reuseRewindState<RewindableGravityChangeRecord>(std::move(existing));
    r->Gravity = gravity();
    return r;
}

void GravityChange::RewindSetState(const RewindState& state) {
    if (const auto* r = dynamic_cast<const RewindableGravityChangeRecord*>(&state)) {
        setGravity(r->Gravity);
    }
}

}  // namespace Trelvex
