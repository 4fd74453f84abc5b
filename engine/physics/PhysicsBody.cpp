/*
 * Wraps one Box2D body and converts vectors and angles on the way in and out. State lives in the
 * Box2D body, except for explicit mass, inertia and centre of mass, which are kept here as
 * optionals. Their setters store the value and run applyMass, which starts from the mass data of
 * the fixtures and lays the stored values over it. PhysicsShape runs applyMass as well after
 * changing its fixtures. Changes of type or simulation are also reported to the world through
 * staticShapesChanged.
 */
#include "engine/physics/PhysicsBody.h"

#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include "engine/physics/Box2dConvert.h"

namespace engine {

// The b2Body is borrowed: the destructor leaves it alone, so whoever made it must destroy it.
PhysicsBody::PhysicsBody(PhysicsWorld& world, b2Body* body) : world_(&world), body_(body) {}

PhysicsBody::~PhysicsBody() = default;

BodyType PhysicsBody::type() const {
    switch (body_->GetType()) {
        case b2_staticBody:
            return BodyType::Static;
        case b2_kinematicBody:
            return BodyType::Kinematic;
        case b2_dynamicBody:
            break;
    }
    return BodyType::Dynamic;
}

void PhysicsBody::setType(BodyType type) {
    if (type == this->type()) {
        return;
    }
    body_->SetType(toB2(type));
    world_->staticShapesChanged();
    // Box2D recomputes the mass from the fixtures in SetType, so explicit values have to be laid
    // over it again.
    applyMass();
}

bool PhysicsBody::simulated() const {
    return body_->IsEnabled();
}
void PhysicsBody::setSimulated(bool simulated) {
    if (simulated != body_->IsEnabled()) {
        body_->SetEnabled(simulated);
        world_->staticShapesChanged();
    }
}

Vec2 PhysicsBody::position() const {
    return fromB2(body_->GetPosition());
}
float PhysicsBody::rotation() const {
    return kRadToDeg * (body_->GetAngle());
}
void PhysicsBody::setPosition(Vec2 position) {
    body_->SetTransform(toB2(position), body_->GetAngle());
}
void PhysicsBody::setRotation(float degrees) {
    body_->SetTransform(body_->GetPosition(), kDegToRad * (degrees));
}
// One call for both values lets Box2D update the fixtures' broad-phase boxes once instead of
// twice.
void PhysicsBody::setTransform(Vec2 position, float degrees) {
    body_->SetTransform(toB2(position), kDegToRad * (degrees));
}

Vec2 PhysicsBody::velocity() const {
    return fromB2(body_->GetLinearVelocity());
}
// Box2D ignores this on a static body, and a velocity other than zero wakes a sleeping one.
void PhysicsBody::setVelocity(Vec2 velocity) {
    body_->SetLinearVelocity(toB2(velocity));
}
float PhysicsBody::angularVelocity() const {
    return kRadToDeg * (body_->GetAngularVelocity());
}
void PhysicsBody::setAngularVelocity(float degreesPerSecond) {
    body_->SetAngularVelocity(kDegToRad * (degreesPerSecond));
}

float PhysicsBody::mass() const {
    if (body_->GetType() == b2_dynamicBody) {
        return body_->GetMass();
    }
    // Box2D holds a mass of 0 for static and kinematic bodies, so the explicit mass is reported,
    // or 0 without one.
    return mass_.value_or(0.0f);
}

void PhysicsBody::setMass(float mass) {
    // Zero, negative and NaN masses all fail the comparison and become 0.0001, so a stored mass is
    // above 0.
    mass_ = mass > 0.0f ? mass : 0.0001f;
    applyMass();
}

Vec2 PhysicsBody::centerOfMass() const {
    if (body_->GetType() != b2_dynamicBody && centerOfMass_) {
        return *centerOfMass_;
    }
    return fromB2(body_->GetLocalCenter());
}

void PhysicsBody::setCenterOfMass(Vec2 local) {
    centerOfMass_ = local;
    applyMass();
}

Vec2 PhysicsBody::worldCenterOfMass() const {
    return fromB2(body_->GetWorldCenter());
}

float PhysicsBody::inertia() const {
    // A frozen or non-dynamic body has no inertia inside Box2D; report what we were given.
    if (inertia_ && (body_->GetType() != b2_dynamicBody || body_->IsFixedRotation())) {
        return *inertia_;
    }
    // Box2D reports inertia about the body origin; the parallel axis term moves it to the centre
    // of mass. With mass 2, centre (1, 0) and a reported 5 the result is 5 - 2 * 1 = 3.
    const b2Vec2 c = body_->GetLocalCenter();
    return body_->GetInertia() - body_->GetMass() * b2Dot(c, c);
}

void PhysicsBody::setInertia(float inertia) {
    // An explicit 0 is kept as a value of its own, and applyMass turns it into a body that cannot
    // turn.
    inertia_ = inertia > 0.0f ? inertia : 0.0f;
    applyMass();
}

void PhysicsBody::useAutoMass() {
    mass_.reset();
    inertia_.reset();
    centerOfMass_.reset();
    applyMass();
}

void PhysicsBody::applyMass() {
    // Starting from the fixtures' densities each time keeps repeated calls from scaling an already
    // scaled inertia.
    body_->ResetMassData();
    if (body_->GetType() != b2_dynamicBody || (!mass_ && !inertia_ && !centerOfMass_)) {
        return;
    }
    b2MassData data;
    body_->GetMassData(&data);
    const float autoMass = data.mass;
    const b2Vec2 autoCenter = data.center;
    const float autoInertia = data.I - autoMass * b2Dot(autoCenter, autoCenter);

    const float mass = mass_.value_or(autoMass);
    const b2Vec2 center = centerOfMass_ ? toB2(*centerOfMass_) : autoCenter;
    // Without an explicit inertia the shapes' distribution is kept and scaled to the new mass.
    float inertia = autoInertia;
    if (inertia_) {
        inertia = *inertia_;
    } else if (autoMass > 0.0f) {
        // Shapes giving mass 2 and inertia 3 under an explicit mass of 4 yield 3 * (4 / 2) = 6.
        inertia = autoInertia * (mass / autoMass);
    }
    data.mass = mass;
    data.center = center;
    // No shapes yet (or a point mass): no rotational inertia until there is some, which Box2D
    // takes as "cannot turn" instead of tripping over a zero.
    data.I = inertia > 1e-6f ? inertia + mass * b2Dot(center, center) : 0.0f;
    // SetMassData expects the inertia about the body origin, hence the term added above: inertia
    // 6, mass 4 and centre (1, 0) go in as 10.
    body_->SetMassData(&data);
}

float PhysicsBody::linearDrag() const {
    return body_->GetLinearDamping();
}
void PhysicsBody::setLinearDrag(float drag) {
    body_->SetLinearDamping(drag);
}
float PhysicsBody::angularDrag() const {
    return body_->GetAngularDamping();
}
void PhysicsBody::setAngularDrag(float drag) {
    body_->SetAngularDamping(drag);
}
float PhysicsBody::gravityScale() const {
    return body_->GetGravityScale();
}
void PhysicsBody::setGravityScale(float scale) {
    body_->SetGravityScale(scale);
}
bool PhysicsBody::freezeRotation() const {
    return body_->IsFixedRotation();
}

void PhysicsBody::setFreezeRotation(bool freeze) {
    if (freeze == body_->IsFixedRotation()) {
        return;
    }
    body_->SetFixedRotation(freeze);
    // SetFixedRotation resets the mass data from the fixtures, which would drop the explicit
    // values.
    applyMass();
}

// A force accumulates and acts over the next step, while an impulse changes the velocity at once.
// Both wake the body, and Box2D applies them to dynamic bodies only.
void PhysicsBody::addForce(Vec2 force, ForceMode mode) {
    if (mode == ForceMode::Impulse) {
        body_->ApplyLinearImpulseToCenter(toB2(force), true);
    } else {
        body_->ApplyForceToCenter(toB2(force), true);
    }
}

void PhysicsBody::addForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode mode) {
    if (mode == ForceMode::Impulse) {
        body_->ApplyLinearImpulse(toB2(force), toB2(worldPoint), true);
    } else {
        body_->ApplyForce(toB2(force), toB2(worldPoint), true);
    }
}

// Only the direction is rotated, not moved: at a rotation of 90 degrees a local (1, 0) pushes
// along world (0, 1).
void PhysicsBody::addRelativeForce(Vec2 localForce, ForceMode mode) {
    addForce(worldVector(localForce), mode);
}

// Unlike the angular velocity, the torque is passed on without a degree conversion.
void PhysicsBody::addTorque(float torque, ForceMode mode) {
    if (mode == ForceMode::Impulse) {
        body_->ApplyAngularImpulse(torque, true);
    } else {
        body_->ApplyTorque(torque, true);
    }
}

Vec2 PhysicsBody::worldPoint(Vec2 local) const {
    return fromB2(body_->GetWorldPoint(toB2(local)));
}
Vec2 PhysicsBody::localPoint(Vec2 world) const {
    return fromB2(body_->GetLocalPoint(toB2(world)));
}
Vec2 PhysicsBody::worldVector(Vec2 local) const {
    return fromB2(body_->GetWorldVector(toB2(local)));
}
Vec2 PhysicsBody::localVector(Vec2 world) const {
    return fromB2(body_->GetLocalVector(toB2(world)));
}
Vec2 PhysicsBody::pointVelocity(Vec2 worldPoint) const {
    return fromB2(body_->GetLinearVelocityFromWorldPoint(toB2(worldPoint)));
}

bool PhysicsBody::awake() const {
    return body_->IsAwake();
}
void PhysicsBody::wakeUp() {
    body_->SetAwake(true);
}

}  // namespace engine
