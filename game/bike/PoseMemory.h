#pragma once
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Math.h"
#include "engine/scene/Transform.h"

namespace Trelvex {

// A limb's place in the riding pose, to put the ragdoll back on the bike.
struct TransformMemory {
    engine::Vec3 localPosition;
    engine::Quat localRotation;
    engine::Vec3 localScale{1.0f, 1.0f, 1.0f};

    TransformMemory() = default;
    explicit TransformMemory(const engine::GameObject& o)
        : localPosition(o.transform().localPosition()),
          localRotation(o.transform().localRotation()),
          localScale(o.transform().localScale()) {}
    void ApplyTo(engine::GameObject& o) const {
        o.transform().setLocalPosition(localPosition);
        o.transform().setLocalRotation(localRotation);
        o.transform().setLocalScale(localScale);
    }
};

// A limb's body values when the rider was made: its template mass and no motion.
struct RigidbodyMemory {
    float mass = 0.0f;
    float inertia = 0.0f;
    engine::Vec2 velocity;
    float angularVelocity = 0.0f;
    float rotation = 0.0f;

    RigidbodyMemory() = default;
    explicit RigidbodyMemory(const engine::GameObject& o) {
        if (auto* body = o.getComponent<engine::Rigidbody2D>()) {
            mass = body->mass();
            inertia = body->inertia();
            velocity = body->velocity();
            angularVelocity = body->angularVelocity();
            rotation = body->rotation();
        }
    }
    // The transform holds the pose; the body follows it here, then takes the values.
    void ApplyTo(engine::GameObject& o) const {
        if (auto* body = o.getComponent<engine::Rigidbody2D>()) {
            body->syncFromTransform();
            body->setMass(mass);
            body->setInertia(inertia);
            body->setVelocity(velocity);
            body->setAngularVelocity(angularVelocity);
        }
    }
};

}  // namespace Trelvex
