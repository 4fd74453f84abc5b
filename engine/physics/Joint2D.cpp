/*
 * Connects joint components to the physics world. A component keeps its wanted values in
 * settings_, and the first successful joint() call turns them into a PhysicsJoint once the own
 * Rigidbody2D has a body. Setters write settings_ first and forward to the handle if there is one,
 * so an early value waits for creation and a later one takes effect on the existing joint. The
 * handle belongs to the physics system, so joint_ is used only while system_ still resolves.
 */
#include "engine/physics/Joint2D.h"

#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

Joint2D::~Joint2D() {
    release();
}

bool Joint2D::live() const {
    return isActiveAndEnabled() && !destroyRequested();
}

// Compares the anchors in world space, since each is stored in its own body's space. Anchors at
// (0,0) and (3,4) give 5: distance and maximum become 5, and the minimum becomes 5 for a rod or 0
// for a rope.
void Joint2D::measureDistance(JointSettings& settings, const PhysicsBody& own,
                              const PhysicsBody* connected) const {
    if (!autoDistance_) {
        return;
    }
    const Vec2 here = own.worldPoint(settings.anchor);
    const Vec2 there = connected != nullptr ? connected->worldPoint(settings.connectedAnchor)
                                            : settings.connectedAnchor;
    const float d = (here - there).length();
    settings.distance = d;
    settings.maxDistance = d;
    settings.minDistance = rope_ ? 0.0f : d;
}

// Makes the handle on first success and returns the same one afterwards. If the system has gone
// while joint_ is still set, the result is null and no second joint is made.
PhysicsJoint* Joint2D::joint() {
    if (joint_ != nullptr) {
        return system_ ? joint_ : nullptr;
    }
    PhysicsSystem* system = PhysicsSystem::of(world());
    Rigidbody2D* own = getComponent<Rigidbody2D>();
    PhysicsBody* a = own != nullptr ? own->body() : nullptr;
    // Nothing has been stored yet, so a failed attempt leaves the component unchanged and a later
    // call can try again.
    if (system == nullptr || a == nullptr) {
        return nullptr;
    }
    system_.reset(system);
    PhysicsBody* b = connected_ ? connected_->body() : nullptr;
    JointSettings settings = settings_;
    settings.body = a;
    settings.connectedBody = b;
    // The connected anchor must be settled before measureDistance reads it. It is placed on the
    // own anchor's world position, expressed in the connected body's space if there is one.
    const Vec2 worldAnchor = a->worldPoint(settings.anchor);
    if (autoConnectedAnchor_) {
        settings.connectedAnchor = b != nullptr ? b->localPoint(worldAnchor) : worldAnchor;
    }
    measureDistance(settings, *a, b);
    // Keeps the placed anchor and measured lengths, so the getters report what the joint was made
    // with.
    settings_ = settings;
    joint_ = &system->physics().createJoint(settings, live());
    return joint_;
}

// Clearing joint_ makes a second call harmless, which matters because both OnDestroy and the
// destructor come here. If the system is already gone, only the pointer is dropped.
void Joint2D::release() {
    if (joint_ == nullptr) {
        return;
    }
    if (PhysicsSystem* system = system_.get()) {
        system->physics().destroyJoint(*joint_);
    }
    joint_ = nullptr;
}

// Enabling is what normally creates the joint. Only a missing Rigidbody2D is logged; a missing
// physics system or body passes silently.
void Joint2D::OnEnable() {
    if (PhysicsJoint* j = joint()) {
        j->setEnabled(true);
    } else if (getComponent<Rigidbody2D>() == nullptr) {
        Log::warning("joint on " + gameObject().path() + " has no rigid body on its object");
    }
}

// Reads joint_ directly instead of calling joint(), so disabling does not create a joint just to
// switch it off.
void Joint2D::OnDisable() {
    if (joint_ != nullptr && system_) {
        joint_->setEnabled(false);
    }
}

void Joint2D::OnDestroy() {
    release();
}

// Null ties the joint to the world. Before the joint exists only the handle is stored, and joint()
// resolves it later.
void Joint2D::setConnectedBody(Rigidbody2D* body) {
    connected_.reset(body);
    if (joint_ == nullptr || !system_) {
        return;
    }
    PhysicsBody* b = body != nullptr ? body->body() : nullptr;
    if (autoConnectedAnchor_ && joint_->settings().body != nullptr) {
        const Vec2 w = joint_->settings().body->worldPoint(settings_.anchor);
        settings_.connectedAnchor = b != nullptr ? b->localPoint(w) : w;
        joint_->setConnectedAnchor(settings_.connectedAnchor);
    }
    // A measured length is measured again for the new body; a given one stays.
    if (autoDistance_ && joint_->settings().body != nullptr) {
        measureDistance(settings_, *joint_->settings().body, b);
        joint_->setDistance(settings_.distance, settings_.minDistance, settings_.maxDistance);
    }
    // Comes last, so this rebuild sees the new body together with the anchor and length worked out
    // for it.
    joint_->setConnectedBody(b);
}

void Joint2D::setAnchor(Vec2 anchor) {
    settings_.anchor = anchor;
    if (joint_ != nullptr && system_) {
        joint_->setAnchor(anchor);
    }
}

Vec2 Joint2D::connectedAnchor() const {
    return settings_.connectedAnchor;
}

void Joint2D::setConnectedAnchor(Vec2 anchor) {
    // Otherwise joint() or a change of connected body would overwrite the given point.
    autoConnectedAnchor_ = false;
    settings_.connectedAnchor = anchor;
    if (joint_ != nullptr && system_) {
        joint_->setConnectedAnchor(anchor);
    }
}

void Joint2D::setEnableCollision(bool enable) {
    settings_.enableCollision = enable;
    if (joint_ != nullptr && system_) {
        joint_->setEnableCollision(enable);
    }
}

// --- motors ---

void MotorizedJoint2D::setUseMotor(bool use) {
    settings_.useMotor = use;
    if (PhysicsJoint* j = existing()) {
        j->setUseMotor(use);
    }
}
void MotorizedJoint2D::setMotorSpeed(float degreesPerSecond) {
    settings_.motorSpeed = degreesPerSecond;
    if (PhysicsJoint* j = existing()) {
        j->setMotorSpeed(degreesPerSecond);
    }
}
void MotorizedJoint2D::setMaxMotorTorque(float torque) {
    settings_.maxMotorTorque = torque;
    if (PhysicsJoint* j = existing()) {
        j->setMaxMotorTorque(torque);
    }
}
float MotorizedJoint2D::jointSpeed() const {
    const PhysicsJoint* j = existing();
    return j != nullptr ? j->jointSpeed() : 0.0f;
}

// --- wheel ---

void WheelJoint2D::setSuspension(float angle, float frequency, float dampingRatio) {
    settings_.suspensionAngle = angle;
    settings_.frequency = frequency;
    settings_.dampingRatio = dampingRatio;
    if (PhysicsJoint* j = existing()) {
        j->setSuspension(angle, frequency, dampingRatio);
    }
}
// --- hinge ---

void HingeJoint2D::setLimits(bool use, float lowerAngle, float upperAngle) {
    settings_.useLimits = use;
    settings_.lowerAngle = lowerAngle;
    settings_.upperAngle = upperAngle;
    if (PhysicsJoint* j = existing()) {
        j->setLimits(use, lowerAngle, upperAngle);
    }
}
float HingeJoint2D::jointAngle() const {
    const PhysicsJoint* j = existing();
    return j != nullptr ? j->jointAngle() : 0.0f;
}

// --- distance and spring ---

void DistanceJoint2D::setDistance(float distance) {
    setDistanceRange(distance, distance);
}

void DistanceJoint2D::setDistanceRange(float minDistance, float maxDistance) {
    // A given range must survive creation and a change of connected body, both of which measure
    // again while this flag is on.
    autoDistance_ = false;
    settings_.distance = maxDistance;
    settings_.minDistance = minDistance;
    settings_.maxDistance = maxDistance;
    if (PhysicsJoint* j = existing()) {
        j->setDistance(maxDistance, minDistance, maxDistance);
    }
}

void DistanceJoint2D::setMaxDistanceOnly(bool on) {
    rope_ = on;
    // With a maximum of 5, on gives the range 0 to 5 and off gives 5 to 5; an earlier separate
    // minimum is not restored. rope_ also tells measureDistance which minimum to choose later.
    settings_.minDistance = on ? 0.0f : settings_.maxDistance;
    if (PhysicsJoint* j = existing()) {
        j->setDistance(settings_.distance, settings_.minDistance, settings_.maxDistance);
    }
}

void SpringJoint2D::setDistance(float distance) {
    autoDistance_ = false;
    settings_.distance = distance;
    if (PhysicsJoint* j = existing()) {
        // For a spring only the rest length reaches Box2D; the range is passed along but
        // PhysicsJoint just stores it.
        j->setDistance(distance, settings_.minDistance, settings_.maxDistance);
    }
}

void SpringJoint2D::setSpring(float frequency, float dampingRatio) {
    settings_.frequency = frequency;
    settings_.dampingRatio = dampingRatio;
    if (PhysicsJoint* j = existing()) {
        j->setSpring(frequency, dampingRatio);
    }
}

}  // namespace engine
