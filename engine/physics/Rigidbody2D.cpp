/*
 * Keeps the settings of a rigid body in its own fields and mirrors them to a physics body once one
 * exists. body() creates that body on first need, copies the stored settings to it and registers
 * link_, which ties it to the game object, with the physics system. From then on setters write
 * both places, and values the simulation changes are read from the body. applyRunning() alone
 * decides whether the body is simulated, and release() undoes it all and passes the colliders on.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

// The quiet form: colliders are cut loose without being attached anywhere else, and after an
// earlier OnDestroy() there is nothing left to release.
Rigidbody2D::~Rigidbody2D() {
    release(true);
}

// Returns null when the world has no physics system or that system is gone, so callers must check
// the result.
PhysicsBody* Rigidbody2D::body() {
    if (link_.body != nullptr) {
        // The system owns the body, so the pointer means nothing once the system handle is empty.
        return system_ ? link_.body : nullptr;
    }
    PhysicsSystem* system = PhysicsSystem::of(world());
    if (system == nullptr) {
        return nullptr;
    }
    system_.reset(system);
    const Transform& t = transform();
    // Created switched off, so it takes no part in the simulation until everything below is set;
    // applyRunning() then turns it on if it should run.
    PhysicsBody& body = system->physics().createBody({type_, t.position().xy(), t.eulerZ(), false});
    body.setOwner(this);
    body.setGravityScale(gravityScale_);
    body.setLinearDrag(drag_);
    body.setAngularDrag(angularDrag_);
    body.setFreezeRotation(freezeRotation_);
    // Mass, centre and inertia are passed on only if they were set; otherwise the body keeps its
    // automatic values.
    if (mass_) {
        body.setMass(*mass_);
    }
    if (centerOfMass_) {
        body.setCenterOfMass(*centerOfMass_);
    }
    if (inertia_) {
        body.setInertia(*inertia_);
    }
    body.setVelocity(velocity_);
    body.setAngularVelocity(angularVelocity_);
    link_.body = &body;
    link_.object = &gameObject();
    link_.push();
    system->addLink(link_);
    // Has to come after system_ and link_.body are set, as it does nothing without them.
    applyRunning();
    return &body;
}

void Rigidbody2D::applyRunning() {
    if (link_.body != nullptr && system_) {
        // All three must hold: a body with simulated_ true still stops when its component is
        // disabled or about to be destroyed.
        link_.body->setSimulated(simulated_ && isActiveAndEnabled() && !destroyRequested());
    }
}

void Rigidbody2D::Awake() {
    if (body() == nullptr) {
        return;
    }
    // Colliders below that woke first sit on bodies of their own; they belong to this one.
    for (Collider2D* collider : gameObject().getComponentsInChildren<Collider2D>(true)) {
        // Picks colliders that resolve to this rigid body but are still attached elsewhere. Those
        // under a nearer rigid body fail the first test, and those without a shape have nothing to
        // move.
        if (collider->attachedRigidbody() == this && collider->rigidbody_.get() != this &&
            collider->shape() != nullptr) {
            collider->reattach();
        }
    }
}

void Rigidbody2D::OnEnable() {
    // Makes the body if Awake() found no physics system. An existing body is returned untouched,
    // hence the separate call below.
    body();
    applyRunning();
}

void Rigidbody2D::OnDisable() {
    // The body and its shapes stay; only the simulation stops, so enabling again carries on with
    // the same body.
    applyRunning();
}

void Rigidbody2D::OnDestroy() {
    release(false);
}

// Detaches the colliders, destroys the body and, unless quiet, lets the colliders attach again. A
// second call does nothing.
void Rigidbody2D::release(bool quiet) {
    if (link_.body == nullptr) {
        return;
    }
    PhysicsBody* body = link_.body;
    // Cleared before any collider is touched, so code reached from detach() or attach() no longer
    // finds the old body here.
    link_.body = nullptr;
    PhysicsSystem* system = system_.get();
    if (system == nullptr) {
        return;  // the physics went first and took the body with it
    }
    system->removeLink(link_);
    // Handles, not pointers, since a collider may go away before the second loop gets to it.
    std::vector<Handle<Collider2D>> moving;
    // Walks a copy, so detach() is free to change the body's own list.
    for (PhysicsShape* shape : std::vector<PhysicsShape*>(body->shapes())) {
        // The cast is unchecked: the owner of a shape on this body must be a Collider2D or null.
        if (auto* collider = static_cast<Collider2D*>(shape->owner())) {
            if (quiet) {
                // Cleared before detach(), so the shape no longer leads back to the collider while
                // it is being removed.
                shape->setOwner(nullptr);
            }
            collider->detach();
            moving.emplace_back(collider);
        }
    }
    system->physics().destroyBody(*body);
    // Colliders that stay find another rigid body above them or a static body of their own.
    for (const auto& collider : moving) {
        // Colliders that are disabled or on their way out are left without a body.
        if (!quiet && collider && !collider->destroyRequested() && collider->isActiveAndEnabled()) {
            collider->attach();
        }
    }
}

BodyType Rigidbody2D::bodyType() const {
    return link_.body ? link_.body->type() : type_;
}

void Rigidbody2D::setBodyType(BodyType type) {
    // Stored even when a body exists, because a body created later starts from this field.
    type_ = type;
    if (link_.body != nullptr) {
        link_.body->setType(type);
    }
}

void Rigidbody2D::setSimulated(bool simulated) {
    simulated_ = simulated;
    applyRunning();
}

Vec2 Rigidbody2D::position() const {
    return link_.body ? link_.body->position() : transform().position().xy();
}

void Rigidbody2D::setPosition(Vec2 position) {
    if (link_.body != nullptr) {
        // The link places position and angle together, so the current angle is passed along to
        // keep it.
        link_.place(position, link_.body->rotation());
    } else {
        Transform& t = transform();
        // Physics has no z, so the transform's own is kept: (1, 2, 5) moved to (3, 4) becomes (3,
        // 4, 5).
        t.setPosition(Vec3(position, t.position().z));
    }
}

float Rigidbody2D::rotation() const {
    return link_.body ? link_.body->rotation() : transform().eulerZ();
}

void Rigidbody2D::setRotation(float degrees) {
    if (link_.body != nullptr) {
        link_.place(link_.body->position(), degrees);
    } else {
        transform().setEulerZ(degrees);
    }
}

Vec2 Rigidbody2D::velocity() const {
    return link_.body ? link_.body->velocity() : velocity_;
}

void Rigidbody2D::setVelocity(Vec2 velocity) {
    // Holds the last value set, not the current speed; it is what a newly created body starts
    // with.
    velocity_ = velocity;
    if (link_.body != nullptr) {
        link_.body->setVelocity(velocity);
    }
}

float Rigidbody2D::angularVelocity() const {
    return link_.body ? link_.body->angularVelocity() : angularVelocity_;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    if (link_.body != nullptr) {
        link_.body->setAngularVelocity(degreesPerSecond);
    }
}

float Rigidbody2D::mass() const {
    if (link_.body != nullptr) {
        // Box2D gives static and kinematic bodies no mass of their own, so the value set by hand
        // is returned, or 0 if there is none.
        return link_.body->type() == BodyType::Dynamic ? link_.body->mass() : mass_.value_or(0.0f);
    }
    // Before there is a body, an unset mass reads as 1.
    return mass_.value_or(1.0f);
}

void Rigidbody2D::setMass(float mass) {
    mass_ = mass;
    if (link_.body != nullptr) {
        link_.body->setMass(mass);
    }
}

Vec2 Rigidbody2D::centerOfMass() const {
    return link_.body ? link_.body->centerOfMass() : centerOfMass_.value_or(Vec2{});
}

void Rigidbody2D::setCenterOfMass(Vec2 local) {
    centerOfMass_ = local;
    if (link_.body != nullptr) {
        link_.body->setCenterOfMass(local);
    }
}

Vec2 Rigidbody2D::worldCenterOfMass() const {
    return link_.body ? link_.body->worldCenterOfMass() : position();
}

float Rigidbody2D::inertia() const {
    // Without a body, 0 stands for an inertia that was not set.
    return link_.body ? link_.body->inertia() : inertia_.value_or(0.0f);
}

void Rigidbody2D::setInertia(float inertia) {
    inertia_ = inertia;
    if (link_.body != nullptr) {
        link_.body->setInertia(inertia);
    }
}

void Rigidbody2D::useAutoMass() {
    // Emptied as well as switching the body over, so a body created later does not get the old
    // values back.
    mass_.reset();
    inertia_.reset();
    centerOfMass_.reset();
    if (link_.body != nullptr) {
        link_.body->useAutoMass();
    }
}

// Read from the field even when a body exists, since the simulation does not change it, unlike
// velocity. The same goes for angular drag, gravity scale and frozen rotation.
float Rigidbody2D::drag() const {
    return drag_;
}
void Rigidbody2D::setDrag(float drag) {
    drag_ = drag;
    if (link_.body != nullptr) {
        link_.body->setLinearDrag(drag);
    }
}
float Rigidbody2D::angularDrag() const {
    return angularDrag_;
}
void Rigidbody2D::setAngularDrag(float drag) {
    angularDrag_ = drag;
    if (link_.body != nullptr) {
        link_.body->setAngularDrag(drag);
    }
}
float Rigidbody2D::gravityScale() const {
    return gravityScale_;
}
void Rigidbody2D::setGravityScale(float scale) {
    gravityScale_ = scale;
    if (link_.body != nullptr) {
        link_.body->setGravityScale(scale);
    }
}
bool Rigidbody2D::freezeRotation() const {
    return freezeRotation_;
}
void Rigidbody2D::setFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    if (link_.body != nullptr) {
        link_.body->setFreezeRotation(freeze);
    }
}

// Goes through body(), so a force may create the body. Forces are not stored: without a physics
// system they are lost. The other force and torque methods work the same way.
void Rigidbody2D::addForce(Vec2 force, ForceMode mode) {
    if (PhysicsBody* b = body()) {
        b->addForce(force, mode);
    }
}
void Rigidbody2D::addForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode mode) {
    if (PhysicsBody* b = body()) {
        b->addForceAtPosition(force, worldPoint, mode);
    }
}
void Rigidbody2D::addRelativeForce(Vec2 localForce, ForceMode mode) {
    if (PhysicsBody* b = body()) {
        b->addRelativeForce(localForce, mode);
    }
}
void Rigidbody2D::addTorque(float torque, ForceMode mode) {
    if (PhysicsBody* b = body()) {
        b->addTorque(torque, mode);
    }
}

Vec2 Rigidbody2D::getRelativePoint(Vec2 local) const {
    return link_.body ? link_.body->worldPoint(local)
                      : transform().transformPoint(Vec3(local)).xy();
}
// The reverse of getRelativePoint(): takes a world point and gives a local one.
Vec2 Rigidbody2D::getPoint(Vec2 world) const {
    return link_.body ? link_.body->localPoint(world)
                      : transform().inverseTransformPoint(Vec3(world)).xy();
}
Vec2 Rigidbody2D::getRelativeVector(Vec2 local) const {
    return link_.body ? link_.body->worldVector(local)
                      : transform().transformDirection(Vec3(local)).xy();
}
Vec2 Rigidbody2D::getVector(Vec2 world) const {
    return link_.body ? link_.body->localVector(world)
                      : transform().inverseTransformDirection(Vec3(world)).xy();
}
Vec2 Rigidbody2D::getPointVelocity(Vec2 worldPoint) const {
    // Without a body only the stored linear velocity is given; spin adds nothing.
    return link_.body ? link_.body->pointVelocity(worldPoint) : velocity_;
}

bool Rigidbody2D::isAwake() const {
    return link_.body != nullptr && link_.body->awake();
}
void Rigidbody2D::wakeUp() {
    // Does not create a body, unlike the force methods.
    if (link_.body != nullptr) {
        link_.body->wakeUp();
    }
}

void Rigidbody2D::syncFromTransform() {
    // Nothing is lost without a body, as body() starts from the transform when it creates one.
    if (link_.body != nullptr) {
        link_.pushIfMoved();
    }
}

std::vector<Collider2D*> Rigidbody2D::attachedColliders() const {
    std::vector<Collider2D*> out;
    if (link_.body != nullptr) {
        for (PhysicsShape* shape : link_.body->shapes()) {
            // Shapes whose owner has been cleared are left out.
            if (auto* collider = static_cast<Collider2D*>(shape->owner())) {
                out.push_back(collider);
            }
        }
    }
    return out;
}

}  // namespace engine
