#pragma once
#include "engine/physics/PhysicsJoint.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"

namespace engine {

class Rigidbody2D;

// A joint from the rigid body on its own object to a connected rigid body (or to the world when
// there is none). The handle stays the same while the Box2D joint behind it is rebuilt for
// changes Box2D cannot make live. Disabling the component (or its object) lets go.
class Joint2D : public Component {
public:
    ~Joint2D() override;

    Rigidbody2D* connectedBody() const { return connected_.get(); }
    void setConnectedBody(Rigidbody2D* body);
    // In the own body's space.
    Vec2 anchor() const { return settings_.anchor; }
    void setAnchor(Vec2 anchor);
    // In the connected body's space, or a world point without a connected body. Setting it
    // switches the automatic placement off.
    Vec2 connectedAnchor() const;
    void setConnectedAnchor(Vec2 anchor);
    // On: the connected anchor is placed where the anchor is when the joint is made (the
    // default of wheels and hinges; distance and spring joints start with it off).
    bool autoConfigureConnectedAnchor() const { return autoConnectedAnchor_; }
    void setAutoConfigureConnectedAnchor(bool on) { autoConnectedAnchor_ = on; }
    bool enableCollision() const { return settings_.enableCollision; }
    void setEnableCollision(bool enable);

    // The Box2D side, made on first use; null without physics or a rigid body.
    PhysicsJoint* joint();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    explicit Joint2D(JointKind kind) { settings_.kind = kind; }
    // The Box2D side if it has been made (setters never make it: bodies are made from the
    // objects' placement once the whole tree is there).
    PhysicsJoint* existing() const { return joint_ != nullptr && system_ ? joint_ : nullptr; }
    JointSettings settings_;
    // Distance and spring joints measure their length when made (and when the connected body
    // changes) unless told one.
    bool autoDistance_ = false;
    // A distance joint that holds only its maximum.
    bool rope_ = false;

private:
    void release();
    bool live() const;
    void measureDistance(JointSettings& settings, const PhysicsBody& own,
                         const PhysicsBody* connected) const;

    Handle<PhysicsSystem> system_;
    Handle<Rigidbody2D> connected_;
    PhysicsJoint* joint_ = nullptr;
    bool autoConnectedAnchor_ = true;
};

// The wheel and the hinge: joints with a motor turning the connected body.
class MotorizedJoint2D : public Joint2D {
public:
    bool useMotor() const { return settings_.useMotor; }
    void setUseMotor(bool use);
    // Degrees per second; negative turns the connected body clockwise.
    float motorSpeed() const { return settings_.motorSpeed; }
    void setMotorSpeed(float degreesPerSecond);
    float maxMotorTorque() const { return settings_.maxMotorTorque; }
    void setMaxMotorTorque(float torque);
    // Degrees per second of the connected body relative to the own one.
    float jointSpeed() const;

protected:
    explicit MotorizedJoint2D(JointKind kind) : Joint2D(kind) {}
};

// A wheel on a spring along an axis of the own body, with a motor turning it.
class WheelJoint2D final : public MotorizedJoint2D {
public:
    WheelJoint2D() : MotorizedJoint2D(JointKind::Wheel) {}
    float suspensionAngle() const { return settings_.suspensionAngle; }
    float frequency() const { return settings_.frequency; }
    float dampingRatio() const { return settings_.dampingRatio; }
    void setSuspension(float angle, float frequency, float dampingRatio);
};

class HingeJoint2D final : public MotorizedJoint2D {
public:
    HingeJoint2D() : MotorizedJoint2D(JointKind::Hinge) {}
    bool useLimits() const { return settings_.useLimits; }
    float lowerAngle() const { return settings_.lowerAngle; }
    float upperAngle() const { return settings_.upperAngle; }
    void setLimits(bool use, float lowerAngle, float upperAngle);
    float jointAngle() const;
};

// Keeps the anchors between a minimum and a maximum distance (equal for a rigid rod).
class DistanceJoint2D final : public Joint2D {
public:
    DistanceJoint2D() : Joint2D(JointKind::Distance) {
        // The length is measured between the two anchors, so they do not start together.
        autoDistance_ = true;
        setAutoConfigureConnectedAnchor(false);
    }
    float distance() const { return settings_.distance; }
    float minDistance() const { return settings_.minDistance; }
    float maxDistance() const { return settings_.maxDistance; }
    // A rigid rod of that length.
    void setDistance(float distance);
    void setDistanceRange(float minDistance, float maxDistance);
    // Only the maximum holds (a rope): the minimum becomes 0.
    void setMaxDistanceOnly(bool on);
    bool maxDistanceOnly() const { return rope_; }
    bool autoConfigureDistance() const { return autoDistance_; }
    void setAutoConfigureDistance(bool on) { autoDistance_ = on; }
};

// A spring between the anchors pulling towards its rest length.
class SpringJoint2D final : public Joint2D {
public:
    SpringJoint2D() : Joint2D(JointKind::Spring) {
        autoDistance_ = true;
        setAutoConfigureConnectedAnchor(false);
    }
    float distance() const { return settings_.distance; }
    void setDistance(float distance);
    float frequency() const { return settings_.frequency; }
    float dampingRatio() const { return settings_.dampingRatio; }
    void setSpring(float frequency, float dampingRatio);
    bool autoConfigureDistance() const { return autoDistance_; }
    void setAutoConfigureDistance(bool on) { autoDistance_ = on; }
};

}  // namespace engine
