#include "engine/physics/PhysicsSystem.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/World.h"

namespace engine {

// --- BodyLink ---

namespace {
// The z angle of a rotation; exact and cheap for the pure z rotations of a 2D game.
float zAngleOf(Quat q) {
    if (q.x == 0.0f && q.y == 0.0f) {
        return 2.0f * std::atan2(q.z, q.w) * kRadToDeg;
    }
    return q.eulerZ();
}

int depthOf(const GameObject* object) {
    int depth = 0;
    for (const GameObject* o = object; o != nullptr && o->parent() != nullptr; o = o->parent()) {
        ++depth;
    }
    return depth;
}
}  // namespace

void BodyLink::remember() {
    const Transform& t = object->transform();
    syncedPosition_ = t.position();
    syncedRotation_ = t.rotation();
    syncedZKnown_ = false;
    synced_ = true;
    rememberChain();
}

void BodyLink::rememberChain() {
    depth_ = std::max(0, chain_.remember(object->transform()));
}

bool BodyLink::chainUnchanged() const {
    return synced_ && chain_.unchanged(object->transform());
}

void BodyLink::pushIfMoved() {
    if (object == nullptr) {
        depth_ = 0;
        return;
    }
    if (chainUnchanged()) {
        return;
    }
    if (body == nullptr) {
        depth_ = depthOf(object);
        return;
    }
    const Transform& t = object->transform();
    const Vec3 position = t.position();
    const Quat rotation = t.rotation();
    if (synced_ && position == syncedPosition_ && rotation == syncedRotation_) {
        // Touched but not moved: the next check can be the quick one again.
        rememberChain();
        return;
    }
    // Keep the body's angle unbounded: turn it by the change of the transform's angle.
    const float z = zAngleOf(rotation);
    float angle = z;
    if (synced_) {
        const float syncedZ = syncedZKnown_ ? syncedZ_ : zAngleOf(syncedRotation_);
        angle = body->rotation() + wrapDegrees(z - syncedZ);
    }
    body->setTransform(position.xy(), angle);
    syncedPosition_ = position;
    syncedRotation_ = rotation;
    syncedZ_ = z;
    syncedZKnown_ = true;
    synced_ = true;
    rememberChain();
}

void BodyLink::push() {
    synced_ = false;
    pushIfMoved();
}

void BodyLink::pull() {
    if (body == nullptr || object == nullptr || body->type() == BodyType::Static ||
        !body->simulated()) {
        return;
    }
    Transform& t = object->transform();
    const Transform* parent = t.parent();
    if (!body->awake()) {
        // A resting body stays where it is, unless a parent object's body just carried its
        // transform away: then the transform goes back to the body.
        if (parent == nullptr || !synced_ || chainUnchanged() ||
            (t.position() == syncedPosition_ && t.rotation() == syncedRotation_)) {
            return;
        }
    }
    const float depth = parent != nullptr && chainUnchanged() ? syncedPosition_.z : t.position().z;
    t.setPosition(Vec3(body->position(), depth));
    // The parent's world rotation serves both the write and the read back; working it out
    // once spares a walk up the chain.
    if (parent == nullptr) {
        t.setEulerZ(body->rotation());
        syncedRotation_ = t.localRotation();
    } else {
        const Quat parentRotation = parent->rotation();
        t.setLocalRotation(parentRotation.inverse() * Quat::fromEulerZ(body->rotation()));
        syncedRotation_ = (parentRotation * t.localRotation()).normalized();
    }
    syncedZKnown_ = false;
    syncedPosition_ = t.position();
    synced_ = true;
    rememberChain();
}

void BodyLink::place(Vec2 position, float rotation) {
    if (body != nullptr) {
        body->setTransform(position, rotation);
    }
    if (object != nullptr) {
        Transform& t = object->transform();
        t.setPosition(Vec3(position, t.position().z));
        t.setEulerZ(rotation);
        remember();
    }
}

// --- PhysicsSystem ---

PhysicsSystem::PhysicsSystem(World& world) : world_(&world) {
    physics_.setTriggerSink(this);
    world.setSubsystem(this);
}

PhysicsSystem::~PhysicsSystem() {
    physics_.setTriggerSink(nullptr);
    // Objects may outlive the physics (a world torn down after it): they drop their pointers
    // into the Box2D world that goes now.
    for (BodyLink* link : links_) {
        link->body = nullptr;
    }
    for (Collider2D* collider : colliders_) {
        collider->shape_ = nullptr;
    }
    if (world_->subsystem<PhysicsSystem>() == this) {
        world_->setSubsystem<PhysicsSystem>(nullptr);
    }
}

PhysicsSystem* PhysicsSystem::of(const World& world) {
    return world.subsystem<PhysicsSystem>();
}

namespace {
// By the depths the push just measured: nothing reparents between the push and the pull.
bool shallowerFirst(const BodyLink* a, const BodyLink* b) {
    return a->depth() < b->depth();
}
}  // namespace

void PhysicsSystem::addLink(BodyLink& link, bool alwaysStatic) {
    links_.push_back(&link);
    if (!alwaysStatic) {
        pulledLinks_.push_back(&link);
    }
}
void PhysicsSystem::removeLink(BodyLink& link) {
    std::erase(links_, &link);
    std::erase(pulledLinks_, &link);
}
void PhysicsSystem::addCollider(Collider2D& collider) {
    colliders_.push_back(&collider);
    seenLayerChanges_ = ~std::uint64_t{0};
}
void PhysicsSystem::removeCollider(Collider2D& collider) {
    std::erase(colliders_, &collider);
}

bool PhysicsSystem::setLayerCollision(std::string_view a, std::string_view b, bool collide) {
    const int ia = world_->layers().indexOf(a);
    const int ib = world_->layers().indexOf(b);
    if (ia < 0 || ib < 0) {
        return false;
    }
    physics_.collisionMatrix().setCollides(ia, ib, collide);
    return true;
}

void PhysicsSystem::syncTransforms() {
    for (BodyLink* link : links_) {
        link->pushIfMoved();
    }
}

void PhysicsSystem::step(float dt) {
    // A level holds hundreds of colliders whose layers never change after loading.
    if (world_->layerChanges() != seenLayerChanges_) {
        for (Collider2D* collider : colliders_) {
            collider->refreshLayer();
        }
        seenLayerChanges_ = world_->layerChanges();
    }
    syncTransforms();
    physics_.step(dt);
    // Parents first: writing a parent's transform moves its children, so a child written
    // before its parent would look moved at the next step and be dragged along. The next
    // step's pushes go in the same order (Box2D's pair order follows the order bodies are
    // moved); the pulled links, a part of them, stay in the order they have among all.
    if (!std::is_sorted(links_.begin(), links_.end(), shallowerFirst)) {
        std::stable_sort(links_.begin(), links_.end(), shallowerFirst);
    }
    if (!std::is_sorted(pulledLinks_.begin(), pulledLinks_.end(), shallowerFirst)) {
        std::stable_sort(pulledLinks_.begin(), pulledLinks_.end(), shallowerFirst);
    }
    for (BodyLink* link : pulledLinks_) {
        link->pull();
    }
}

void PhysicsSystem::dispatchTriggers() {
    physics_.dispatchTriggers();
}

namespace {
void deliver(TriggerPhase phase, Collider2D& self, Collider2D& other) {
    const Handle<Collider2D> selfAlive(&self);
    const Handle<Collider2D> otherAlive(&other);
    GameObject& object = self.gameObject();
    // Receivers may add or remove components; stop once either collider is gone.
    for (std::size_t i = 0; i < object.components().size(); ++i) {
        Component* c = object.components()[i].get();
        if (c == nullptr || !c->isActiveAndEnabled() || c->destroyRequested()) {
            continue;
        }
        switch (phase) {
            case TriggerPhase::Enter:
                if (!c->hearsTriggerEnter()) {
                    continue;
                }
                c->OnTriggerEnter2D(other);
                break;
            case TriggerPhase::Stay:
                if (!c->hearsTriggerStay()) {
                    continue;
                }
                c->OnTriggerStay2D(other);
                break;
            case TriggerPhase::Exit:
                if (!c->hearsTriggerExit()) {
                    continue;
                }
                c->OnTriggerExit2D(other);
                break;
        }
        if (!selfAlive || !otherAlive) {
            return;
        }
    }
}
}  // namespace

void PhysicsSystem::trigger(TriggerPhase phase, PhysicsShape& a, PhysicsShape& b) {
    auto* ca = static_cast<Collider2D*>(a.owner());
    auto* cb = static_cast<Collider2D*>(b.owner());
    if (ca == nullptr || cb == nullptr) {
        return;
    }
    const Handle<Collider2D> first(ca);
    const Handle<Collider2D> second(cb);
    deliver(phase, *ca, *cb);
    if (first && second) {
        deliver(phase, *cb, *ca);
    }
}

std::optional<RaycastHit2D> PhysicsSystem::raycast(Vec2 origin, Vec2 direction, float distance,
                                                   LayerMask mask) const {
    const auto hit = physics_.rayCast(origin, direction, distance, mask);
    if (!hit) {
        return std::nullopt;
    }
    RaycastHit2D out;
    out.point = hit->point;
    out.normal = hit->normal;
    out.distance = hit->distance;
    if (hit->shape != nullptr) {
        out.collider = static_cast<Collider2D*>(hit->shape->owner());
        out.rigidbody = static_cast<Rigidbody2D*>(hit->shape->body().owner());
    }
    return out;
}

}  // namespace engine
