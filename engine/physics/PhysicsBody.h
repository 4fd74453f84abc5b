#pragma once
#include <optional>
#include <vector>

#include "engine/scene/Math.h"

class b2Body;

namespace engine {

class PhysicsWorld;
class PhysicsShape;

enum class BodyType { Static, Kinematic, Dynamic };
enum class ForceMode { Force, Impulse };

// One Box2D body with the game's units: degrees, degrees per second, the centre of mass and
// inertia about it in body space. Explicit mass values are kept here and written back whenever
// Box2D recomputes its mass data (shape changes, body type, freeze rotation).
class PhysicsBody final {
public:
    PhysicsBody(const PhysicsBody&) = delete;
    PhysicsBody& operator=(const PhysicsBody&) = delete;
    ~PhysicsBody();

    PhysicsWorld& world() const { return *world_; }

    BodyType type() const;
    void setType(BodyType type);
    bool simulated() const;
    void setSimulated(bool simulated);

    Vec2 position() const;
    // The unbounded body angle in degrees.
    float rotation() const;
    void setPosition(Vec2 position);
    void setRotation(float degrees);
    void setTransform(Vec2 position, float degrees);

    Vec2 velocity() const;
    void setVelocity(Vec2 velocity);
    float angularVelocity() const;
    void setAngularVelocity(float degreesPerSecond);

    float mass() const;
    void setMass(float mass);
    // Local centre of mass.
    Vec2 centerOfMass() const;
    void setCenterOfMass(Vec2 local);
    Vec2 worldCenterOfMass() const;
    // Rotational inertia about the centre of mass.
    float inertia() const;
    void setInertia(float inertia);
    // Forgets explicit mass values; the shapes' densities decide again.
    void useAutoMass();

    float linearDrag() const;
    void setLinearDrag(float drag);
    float angularDrag() const;
    void setAngularDrag(float drag);
    float gravityScale() const;
    void setGravityScale(float scale);
    bool freezeRotation() const;
    void setFreezeRotation(bool freeze);

    void addForce(Vec2 force, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode mode = ForceMode::Force);
    // A force given in the body's own axes, applied at the centre of mass.
    void addRelativeForce(Vec2 localForce, ForceMode mode = ForceMode::Force);
    void addTorque(float torque, ForceMode mode = ForceMode::Force);

    Vec2 worldPoint(Vec2 local) const;
    Vec2 localPoint(Vec2 world) const;
    Vec2 worldVector(Vec2 local) const;
    Vec2 localVector(Vec2 world) const;
    // Velocity of a world point attached to the body.
    Vec2 pointVelocity(Vec2 worldPoint) const;

    bool awake() const;
    void wakeUp();

    const std::vector<PhysicsShape*>& shapes() const { return shapes_; }
    // Whatever owns the body (the game object's rigid body component).
    void* owner() const { return owner_; }
    void setOwner(void* owner) { owner_ = owner; }

    b2Body* raw() const { return body_; }

private:
    friend class PhysicsWorld;
    friend class PhysicsShape;
    PhysicsBody(PhysicsWorld& world, b2Body* body);
    void applyMass();

    PhysicsWorld* world_;
    b2Body* body_;
    std::vector<PhysicsShape*> shapes_;
    std::optional<float> mass_;
    std::optional<float> inertia_;
    std::optional<Vec2> centerOfMass_;
    void* owner_ = nullptr;
};

}  // namespace engine
