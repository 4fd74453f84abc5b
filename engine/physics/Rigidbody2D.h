#pragma once
#include <optional>
#include <vector>

#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"

namespace engine {

class Collider2D;

// A 2D rigid body on a game object. Settings made before the body exists (scene loading,
// inactive objects) are kept and applied when it is made. Angles in degrees, angular speeds in
// degrees per second.
class Rigidbody2D final : public Component {
public:
    Rigidbody2D() = default;
    ~Rigidbody2D() override;

    BodyType bodyType() const;
    void setBodyType(BodyType type);
    bool isKinematic() const { return bodyType() == BodyType::Kinematic; }
    void setKinematic(bool kinematic) {
        setBodyType(kinematic ? BodyType::Kinematic : BodyType::Dynamic);
    }
    // Off: the body takes no part in the simulation (no collisions, no triggers, no motion).
    bool simulated() const { return simulated_; }
    void setSimulated(bool simulated);

    // World pose. Setting it moves body and transform together.
    Vec2 position() const;
    void setPosition(Vec2 position);
    // The unbounded body angle; the transform's z angle is this wrapped.
    float rotation() const;
    void setRotation(float degrees);

    Vec2 velocity() const;
    void setVelocity(Vec2 velocity);
    float angularVelocity() const;
    void setAngularVelocity(float degreesPerSecond);

    float mass() const;
    void setMass(float mass);
    Vec2 centerOfMass() const;
    void setCenterOfMass(Vec2 local);
    Vec2 worldCenterOfMass() const;
    float inertia() const;
    void setInertia(float inertia);
    // Mass and inertia from the colliders' densities instead of set values.
    void useAutoMass();

    float drag() const;
    void setDrag(float drag);
    float angularDrag() const;
    void setAngularDrag(float drag);
    float gravityScale() const;
    void setGravityScale(float scale);
    bool freezeRotation() const;
    void setFreezeRotation(bool freeze);

    void addForce(Vec2 force, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode mode = ForceMode::Force);
    void addRelativeForce(Vec2 localForce, ForceMode mode = ForceMode::Force);
    void addTorque(float torque, ForceMode mode = ForceMode::Force);

    Vec2 getRelativePoint(Vec2 local) const;
    Vec2 getPoint(Vec2 world) const;
    Vec2 getRelativeVector(Vec2 local) const;
    Vec2 getVector(Vec2 world) const;
    Vec2 getPointVelocity(Vec2 worldPoint) const;

    bool isAwake() const;
    void wakeUp();

    // Moves the body to where the transform is now, without waiting for a step.
    void syncFromTransform();

    // The body, made on first use from the object's current placement; null when the world has
    // no physics.
    PhysicsBody* body();
    const PhysicsBody* existingBody() const { return link_.body; }
    std::vector<Collider2D*> attachedColliders() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // Quiet while the object itself is being torn down: no trigger calls then.
    void release(bool quiet);
    void applyRunning();

    Handle<PhysicsSystem> system_;
    BodyLink link_;
    BodyType type_ = BodyType::Dynamic;
    bool simulated_ = true;
    Vec2 velocity_;
    float angularVelocity_ = 0.0f;
    std::optional<float> mass_;
    std::optional<float> inertia_;
    std::optional<Vec2> centerOfMass_;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    float gravityScale_ = 1.0f;
    bool freezeRotation_ = false;
};

}  // namespace engine
