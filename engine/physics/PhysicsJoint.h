#pragma once
#include <cstdint>

#include "engine/scene/Math.h"

class b2Joint;

namespace engine {

class PhysicsBody;
class PhysicsWorld;

enum class JointKind { Wheel, Hinge, Distance, Spring };

// Everything that describes a joint. The own body is Box2D's body A, the connected body B; no
// connected body means the joint holds on to the world and `connectedAnchor` is a world point.
// Angles in degrees, speeds in degrees per second.
struct JointSettings {
    JointKind kind = JointKind::Hinge;
    PhysicsBody* body = nullptr;
    PhysicsBody* connectedBody = nullptr;
    Vec2 anchor;           // in the own body
    Vec2 connectedAnchor;  // in the connected body, or in the world
    bool enableCollision = false;

    // Wheel and hinge motors. A negative speed turns the connected body clockwise.
    bool useMotor = false;
    float motorSpeed = 0.0f;
    float maxMotorTorque = 10000.0f;

    // Wheel suspension: the axis in the own body as an angle, a spring along it.
    float suspensionAngle = 90.0f;
    float frequency = 2.0f;  // also the spring joint's
    float dampingRatio = 0.7f;

    // Hinge limits, relative to the angle between the bodies when the joint was first made.
    bool useLimits = false;
    float lowerAngle = 0.0f;
    float upperAngle = 359.0f;

    // Distance and spring joints: rest length and the allowed range (distance joints).
    float distance = 1.0f;
    float minDistance = 1.0f;
    float maxDistance = 1.0f;
};

// One joint behind a stable handle. Box2D lets only motors, limits, springs and lengths change on
// a live joint; changing the bodies or anchors rebuilds the Box2D joint in place, and disabling
// it destroys the Box2D joint until it is enabled again.
class PhysicsJoint final {
public:
    PhysicsJoint(const PhysicsJoint&) = delete;
    PhysicsJoint& operator=(const PhysicsJoint&) = delete;
    ~PhysicsJoint();

    const JointSettings& settings() const { return settings_; }
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // True while a Box2D joint exists behind the handle.
    bool live() const { return joint_ != nullptr; }

    void setConnectedBody(PhysicsBody* body);
    void setAnchor(Vec2 anchor);
    void setConnectedAnchor(Vec2 anchor);
    void setEnableCollision(bool enable);

    void setUseMotor(bool use);
    void setMotorSpeed(float degreesPerSecond);
    void setMaxMotorTorque(float torque);
    void setSuspension(float angle, float frequency, float dampingRatio);
    void setLimits(bool use, float lowerAngle, float upperAngle);
    void setDistance(float distance, float minDistance, float maxDistance);
    void setSpring(float frequency, float dampingRatio);

    // The hinge's angle (degrees) or the wheel's spin relative to its frame; 0 for others.
    float jointAngle() const;
    float jointSpeed() const;

    b2Joint* raw() const { return joint_; }

private:
    friend class PhysicsWorld;
    PhysicsJoint(PhysicsWorld& world, const JointSettings& settings);
    void rebuild();
    void destroy();
    void applySprings();
    void bodyGone(const PhysicsBody& body);

    PhysicsWorld* world_;
    JointSettings settings_;
    bool enabled_ = true;
    bool referenceAngleKnown_ = false;
    float referenceAngle_ = 0.0f;  // radians
    b2Joint* joint_ = nullptr;
};

}  // namespace engine
