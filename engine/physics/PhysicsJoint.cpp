/*
 * Keeps a lasting handle whose settings outlive the Box2D joint behind it. Setters record the
 * value first; what Box2D accepts live is passed straight on, while bodies, anchors, collision and
 * the suspension axis need rebuild, which destroys the joint and makes it again from the settings.
 * Body A is the own body and body B the connected one, or the world's ground body without one.
 * joint_ is null while the handle is disabled or lacks two distinct bodies, so live updates check
 * it first.
 */
#include "engine/physics/PhysicsJoint.h"

#include <box2d/box2d.h>

#include "engine/physics/Box2dConvert.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

// Only stores the settings; the Box2D joint does not exist until rebuild runs.
PhysicsJoint::PhysicsJoint(PhysicsWorld& world, const JointSettings& settings)
    : world_(&world), settings_(settings) {}

PhysicsJoint::~PhysicsJoint() {
    destroy();
}

// Can be called repeatedly and leaves the settings alone, so rebuild can follow. The world must
// still exist if a joint does.
void PhysicsJoint::destroy() {
    if (joint_ != nullptr) {
        world_->raw().DestroyJoint(joint_);
        joint_ = nullptr;
    }
}

void PhysicsJoint::setEnabled(bool enabled) {
    if (enabled == enabled_) {
        return;
    }
    enabled_ = enabled;
    rebuild();
}

void PhysicsJoint::setConnectedBody(PhysicsBody* body) {
    settings_.connectedBody = body;
    // The hinge's zero angle belonged to the old pair of bodies; the next rebuild takes it from
    // the new pair's pose.
    referenceAngleKnown_ = false;
    rebuild();
}

void PhysicsJoint::setAnchor(Vec2 anchor) {
    settings_.anchor = anchor;
    // The reference angle is kept, so moving the anchor does not shift a hinge's zero angle or its
    // limits.
    rebuild();
}

void PhysicsJoint::setConnectedAnchor(Vec2 anchor) {
    settings_.connectedAnchor = anchor;
    rebuild();
}

void PhysicsJoint::setEnableCollision(bool enable) {
    settings_.enableCollision = enable;
    rebuild();
}

void PhysicsJoint::setUseMotor(bool use) {
    settings_.useMotor = use;
    if (joint_ == nullptr) {
        return;
    }
    // The casts hold because rebuild chooses the Box2D class by this same kind. Other kinds have
    // no motor and just keep the value.
    if (settings_.kind == JointKind::Wheel) {
        static_cast<b2WheelJoint*>(joint_)->EnableMotor(use);
    } else if (settings_.kind == JointKind::Hinge) {
        static_cast<b2RevoluteJoint*>(joint_)->EnableMotor(use);
    }
}

void PhysicsJoint::setMotorSpeed(float degreesPerSecond) {
    settings_.motorSpeed = degreesPerSecond;
    if (joint_ == nullptr) {
        return;
    }
    const float speed = kDegToRad * (degreesPerSecond);
    if (settings_.kind == JointKind::Wheel) {
        static_cast<b2WheelJoint*>(joint_)->SetMotorSpeed(speed);
    } else if (settings_.kind == JointKind::Hinge) {
        static_cast<b2RevoluteJoint*>(joint_)->SetMotorSpeed(speed);
    }
}

void PhysicsJoint::setMaxMotorTorque(float torque) {
    // A negative torque becomes 0, leaving the motor without strength; direction comes from the
    // sign of the speed.
    settings_.maxMotorTorque = std::max(0.0f, torque);
    if (joint_ == nullptr) {
        return;
    }
    if (settings_.kind == JointKind::Wheel) {
        static_cast<b2WheelJoint*>(joint_)->SetMaxMotorTorque(settings_.maxMotorTorque);
    } else if (settings_.kind == JointKind::Hinge) {
        static_cast<b2RevoluteJoint*>(joint_)->SetMaxMotorTorque(settings_.maxMotorTorque);
    }
}

void PhysicsJoint::setSuspension(float angle, float frequency, float dampingRatio) {
    // Must be compared before the setting is overwritten. The axis is fixed when the joint is
    // made, whereas stiffness and damping can change live, so only a new angle costs a rebuild.
    const bool axisChanged = angle != settings_.suspensionAngle;
    settings_.suspensionAngle = angle;
    settings_.frequency = frequency;
    settings_.dampingRatio = dampingRatio;
    if (axisChanged) {
        rebuild();
    } else {
        applySprings();
    }
}

void PhysicsJoint::setLimits(bool use, float lowerAngle, float upperAngle) {
    settings_.useLimits = use;
    // Box2D requires lower not to exceed upper, so limits given as 30 and -10 are stored as -10
    // and 30.
    settings_.lowerAngle = std::min(lowerAngle, upperAngle);
    settings_.upperAngle = std::max(lowerAngle, upperAngle);
    if (joint_ != nullptr && settings_.kind == JointKind::Hinge) {
        auto* hinge = static_cast<b2RevoluteJoint*>(joint_);
        hinge->SetLimits(kDegToRad * (settings_.lowerAngle), kDegToRad * (settings_.upperAngle));
        hinge->EnableLimit(use);
    }
}

// The bounds are put in order, but the length is not clamped to them. A distance joint has no
// stiffness, so its range does the work; a spring is the reverse, with an open range and only its
// length mattering.
void PhysicsJoint::setDistance(float distance, float minDistance, float maxDistance) {
    settings_.distance = distance;
    settings_.minDistance = std::min(minDistance, maxDistance);
    settings_.maxDistance = std::max(minDistance, maxDistance);
    if (joint_ == nullptr) {
        return;
    }
    if (settings_.kind == JointKind::Distance || settings_.kind == JointKind::Spring) {
        auto* joint = static_cast<b2DistanceJoint*>(joint_);
        joint->SetLength(distance);
        if (settings_.kind == JointKind::Distance) {
            // Box2D clamps each bound against the other: open the range first, or a shrinking
            // maximum would stay at the old minimum.
            joint->SetMinLength(0.0f);
            joint->SetMaxLength(settings_.maxDistance);
            joint->SetMinLength(settings_.minDistance);
        }
        // Sleeping bodies would not react to the new length until something else disturbed them.
        joint_->GetBodyA()->SetAwake(true);
        joint_->GetBodyB()->SetAwake(true);
    }
}

void PhysicsJoint::setSpring(float frequency, float dampingRatio) {
    settings_.frequency = frequency;
    settings_.dampingRatio = dampingRatio;
    applySprings();
}

// Turns frequency and damping ratio into the stiffness and damping Box2D wants. The result depends
// on the masses of both bodies, so it needs an existing joint and is not updated by itself when a
// mass changes later. For an effective mass of 1, 2 Hz and ratio 0.5 give a stiffness of about 158
// and a damping of about 12.6.
void PhysicsJoint::applySprings() {
    if (joint_ == nullptr) {
        return;
    }
    float stiffness = 0.0f;
    float damping = 0.0f;
    // A frequency of zero or less leaves both values at 0: a spring joint then exerts no pull, and
    // a wheel is held by its limit instead.
    if (settings_.frequency > 0.0f) {
        b2LinearStiffness(stiffness, damping, settings_.frequency, settings_.dampingRatio,
                          joint_->GetBodyA(), joint_->GetBodyB());
    }
    // rebuild leaves the wheel's translation limits at their default of 0 to 0, so switching the
    // limit on pins it to its anchor along the axis.
    if (settings_.kind == JointKind::Wheel) {
        auto* wheel = static_cast<b2WheelJoint*>(joint_);
        wheel->SetStiffness(stiffness);
        wheel->SetDamping(damping);
        // Without a spring the wheel would slide freely along its axis: hold it in place.
        wheel->EnableLimit(settings_.frequency <= 0.0f);
    } else if (settings_.kind == JointKind::Spring) {
        auto* spring = static_cast<b2DistanceJoint*>(joint_);
        spring->SetStiffness(stiffness);
        spring->SetDamping(damping);
    }
    joint_->GetBodyA()->SetAwake(true);
    joint_->GetBodyB()->SetAwake(true);
}

// A hinge measures from its reference angle, a wheel from the plain difference of body angles. If
// A stays at 30 degrees and B turns from 50 at creation to 65, the hinge reads 15 and the wheel
// 35. Other kinds, and a handle with no joint, read 0.
float PhysicsJoint::jointAngle() const {
    if (joint_ == nullptr) {
        return 0.0f;
    }
    if (settings_.kind == JointKind::Hinge) {
        return kRadToDeg * (static_cast<b2RevoluteJoint*>(joint_)->GetJointAngle());
    }
    if (settings_.kind == JointKind::Wheel) {
        return kRadToDeg * (joint_->GetBodyB()->GetAngle() - joint_->GetBodyA()->GetAngle());
    }
    return 0.0f;
}

float PhysicsJoint::jointSpeed() const {
    if (joint_ == nullptr) {
        return 0.0f;
    }
    if (settings_.kind == JointKind::Hinge) {
        return kRadToDeg * (static_cast<b2RevoluteJoint*>(joint_)->GetJointSpeed());
    }
    if (settings_.kind == JointKind::Wheel) {
        return kRadToDeg * (static_cast<b2WheelJoint*>(joint_)->GetJointAngularSpeed());
    }
    return 0.0f;
}

// Has to run before the b2Body is destroyed, because Box2D destroys attached joints with a body
// and joint_ would be left dangling. Nothing is rebuilt here, so the handle stays without a Box2D
// joint until a later call does that; without an own body rebuild makes none.
void PhysicsJoint::bodyGone(const PhysicsBody& body) {
    if (settings_.body == &body || settings_.connectedBody == &body) {
        destroy();
    }
    if (settings_.body == &body) {
        settings_.body = nullptr;
    }
    if (settings_.connectedBody == &body) {
        settings_.connectedBody = nullptr;
        referenceAngleKnown_ = false;
    }
}

void PhysicsJoint::rebuild() {
    // Destroying first means that the early returns below leave no joint behind.
    destroy();
    if (!enabled_ || settings_.body == nullptr) {
        return;
    }
    b2Body* a = settings_.body->raw();
    b2Body* b =
        settings_.connectedBody != nullptr ? settings_.connectedBody->raw() : &world_->groundBody();
    // Box2D does not allow a joint from a body to itself.
    if (a == b) {
        return;
    }
    const b2Vec2 anchorA = toB2(settings_.anchor);
    const b2Vec2 anchorB = toB2(settings_.connectedAnchor);
    b2Joint* made = nullptr;
    switch (settings_.kind) {
        case JointKind::Wheel: {
            b2WheelJointDef def;
            def.bodyA = a;
            def.bodyB = b;
            def.localAnchorA = anchorA;
            def.localAnchorB = anchorB;
            const float axis = kDegToRad * (settings_.suspensionAngle);
            // The axis is a unit vector in the own body's space: 90 degrees gives (0,1), and it
            // turns with that body.
            def.localAxisA.Set(std::cos(axis), std::sin(axis));
            def.enableMotor = settings_.useMotor;
            def.motorSpeed = kDegToRad * (settings_.motorSpeed);
            def.maxMotorTorque = settings_.maxMotorTorque;
            def.collideConnected = settings_.enableCollision;
            made = world_->raw().CreateJoint(&def);
            break;
        }
        case JointKind::Hinge: {
            // Captured once and reused by later rebuilds. A hinge that has swung to 40 degrees
            // still reads 40 after a rebuild; taking the angle afresh would make that pose the new
            // zero and move the limits with it.
            if (!referenceAngleKnown_) {
                referenceAngle_ = b->GetAngle() - a->GetAngle();
                referenceAngleKnown_ = true;
            }
            b2RevoluteJointDef def;
            def.bodyA = a;
            def.bodyB = b;
            def.localAnchorA = anchorA;
            def.localAnchorB = anchorB;
            def.referenceAngle = referenceAngle_;
            def.enableLimit = settings_.useLimits;
            def.lowerAngle = kDegToRad * (settings_.lowerAngle);
            def.upperAngle = kDegToRad * (settings_.upperAngle);
            def.enableMotor = settings_.useMotor;
            def.motorSpeed = kDegToRad * (settings_.motorSpeed);
            def.maxMotorTorque = settings_.maxMotorTorque;
            def.collideConnected = settings_.enableCollision;
            made = world_->raw().CreateJoint(&def);
            break;
        }
        case JointKind::Distance:
        case JointKind::Spring: {
            b2DistanceJointDef def;
            def.bodyA = a;
            def.bodyB = b;
            def.localAnchorA = anchorA;
            def.localAnchorB = anchorB;
            // Coinciding anchors can measure 0, and Box2D needs a small positive length.
            def.length = std::max(settings_.distance, b2_linearSlop);
            // A spring may stretch and shrink freely, so the stored bounds are not used; its pull
            // comes from the stiffness set by applySprings.
            if (settings_.kind == JointKind::Spring) {
                def.minLength = 0.0f;
                def.maxLength = b2_maxFloat;
            } else {
                def.minLength = settings_.minDistance;
                def.maxLength = settings_.maxDistance;
            }
            def.collideConnected = settings_.enableCollision;
            made = world_->raw().CreateJoint(&def);
            break;
        }
    }
    // Lets code that holds only the b2Joint find this handle again.
    made->GetUserData().pointer = reinterpret_cast<uintptr_t>(this);
    joint_ = made;
    // Needs joint_ set, since it returns early on null. The definitions above carry no stiffness
    // or damping, so without this call a rebuilt spring or wheel would lose its suspension.
    applySprings();
    // A joint made between resting bodies must not wait for something else to wake them.
    a->SetAwake(true);
    b->SetAwake(true);
}

}  // namespace engine
