/*
 * Ties a scene object's collider to one shape in the physics world. Enabling goes through
 * attach(), which picks a body, converts the subclass's local geometry into that body's frame and
 * creates the shape; disabling only switches the shape off. The body is the nearest rigidbody's at
 * or above the object, or else a static one the collider owns. Setters store their value first and
 * then pass it to the shape if there is one, so changes made before attaching are picked up when
 * it is created.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

Collider2D::~Collider2D() {
    // The object is going away around us: nobody is told of the exits any more.
    if (shape_ != nullptr) {
        shape_->setOwner(nullptr);
    }
    detach();
    if (PhysicsSystem* system = system_.get()) {
        if (ownBody_.body != nullptr) {
            system->removeLink(ownBody_);
            system->physics().destroyBody(*ownBody_.body);
            ownBody_.body = nullptr;
        }
        system->removeCollider(*this);
    }
}

// Walks from this object up through its parents. A rigidbody already marked for destruction is
// skipped, so the search can settle on one higher up.
Rigidbody2D* Collider2D::attachedRigidbody() const {
    for (GameObject* o = &gameObject(); o != nullptr; o = o->parent()) {
        if (auto* body = o->getComponent<Rigidbody2D>(); body && !body->destroyRequested()) {
            return body;
        }
    }
    return nullptr;
}

void Collider2D::attach() {
    if (shape_ != nullptr) {
        return;
    }
    PhysicsSystem* system = PhysicsSystem::of(world());
    if (system == nullptr) {
        return;
    }
    // Registration happens on the first attach only and outlasts detach(); the destructor undoes
    // it.
    if (!system_) {
        system_.reset(system);
        system->addCollider(*this);
    }
    PhysicsBody* body = nullptr;
    Rigidbody2D* rigidbody = attachedRigidbody();
    if (rigidbody != nullptr) {
        body = rigidbody->body();
    }
    // Remembered only if the rigidbody really supplied a body; otherwise the collider falls back
    // to its own static one.
    rigidbody_.reset(body != nullptr ? rigidbody : nullptr);
    // A static body left from an earlier attach is dropped once a rigidbody takes over. Its link
    // goes first, while the body still exists.
    if (body != nullptr && ownBody_.body != nullptr) {
        system->removeLink(ownBody_);
        system->physics().destroyBody(*ownBody_.body);
        ownBody_.body = nullptr;
    }
    if (body == nullptr) {
        if (ownBody_.body == nullptr) {
            const Transform& t = transform();
            // The body takes position and z rotation only; scale reaches the physics through the
            // shape's points.
            ownBody_.body = &system->physics().createBody(
                {BodyType::Static, t.position().xy(), t.eulerZ(), true});
            ownBody_.object = &gameObject();
            ownBody_.push();
            system->addLink(ownBody_, true);
        }
        body = ownBody_.body;
    }
    try {
        shape_ = &system->physics().createShape(*body, bodyGeometry(*body), material_, trigger_,
                                                gameObject().layer());
        shape_->setOwner(this);
    } catch (const std::invalid_argument& e) {
        Log::warning("collider on " + gameObject().path() + " left out: " + e.what());
        // The collider stays registered without a shape, and the null checks elsewhere turn later
        // calls into plain stores.
        shape_ = nullptr;
    }
}

// Destroys the shape but keeps the collider's own body, which a following attach() can reuse.
void Collider2D::detach() {
    if (shape_ == nullptr) {
        return;
    }
    PhysicsShape* shape = shape_;
    shape_ = nullptr;
    if (PhysicsSystem* system = system_.get()) {
        system->physics().destroyShape(*shape);
    }
}

void Collider2D::reattach() {
    detach();
    if (isActiveAndEnabled() && !destroyRequested()) {
        attach();
    }
}

// Takes each point from local to world space through the transform, then into the body's frame, so
// scale and any offset between collider and rigidbody end up in the points.
ShapeGeometry Collider2D::bodyGeometry(PhysicsBody& body) const {
    const Transform& t = transform();
    const auto toBody = [&](Vec2 local) {
        return body.localPoint(t.transformPoint(Vec3(local)).xy());
    };
    const ShapeGeometry local = localGeometry();
    if (const auto* circle = std::get_if<CircleGeometry>(&local)) {
        const Vec3 scale = t.lossyScale();
        // A circle cannot become an ellipse, so the larger axis wins: radius 0.5 under scale (2,
        // -3) gives 1.5.
        const float s = std::max(std::fabs(scale.x), std::fabs(scale.y));
        return CircleGeometry{toBody(circle->center), circle->radius * s};
    }
    if (const auto* box = std::get_if<BoxGeometry>(&local)) {
        const Vec2 h = box->size * 0.5f;
        const Vec2 c = box->center;
        // Corners run counter-clockwise from the lower left: size (2, 1) around (0, 0) starts at
        // (-1, -0.5), then (1, -0.5).
        return PolygonGeometry{{toBody(c + Vec2{-h.x, -h.y}), toBody(c + Vec2{h.x, -h.y}),
                                toBody(c + Vec2{h.x, h.y}), toBody(c + Vec2{-h.x, h.y})}};
    }
    if (const auto* polygon = std::get_if<PolygonGeometry>(&local)) {
        PolygonGeometry out;
        for (const Vec2 p : polygon->points) {
            out.points.push_back(toBody(p));
        }
        return out;
    }
    const auto& chain = std::get<ChainGeometry>(local);
    ChainGeometry out;
    out.loop = chain.loop;
    for (const Vec2 p : chain.points) {
        out.points.push_back(toBody(p));
    }
    return out;
}

void Collider2D::geometryChanged() {
    if (shape_ == nullptr) {
        return;
    }
    try {
        shape_->setGeometry(bodyGeometry(shape_->body()));
    } catch (const std::invalid_argument& e) {
        // The setter's new value stays stored even though the shape keeps its previous geometry.
        Log::warning("collider on " + gameObject().path() + " kept its shape: " + e.what());
    }
}

void Collider2D::refreshLayer() {
    if (shape_ != nullptr && shape_->layer() != gameObject().layer()) {
        shape_->setLayer(gameObject().layer());
    }
}

void Collider2D::setTrigger(bool trigger) {
    trigger_ = trigger;
    if (shape_ != nullptr) {
        shape_->setSensor(trigger);
    }
}

void Collider2D::setOffset(Vec2 offset) {
    offset_ = offset;
    geometryChanged();
}

void Collider2D::setMaterial(const ShapeMaterial& material) {
    material_ = material;
    if (shape_ != nullptr) {
        shape_->setMaterial(material);
    }
}

bool Collider2D::isTouching(const Collider2D& other) const {
    PhysicsSystem* system = system_.get();
    if (system == nullptr || shape_ == nullptr || other.shape_ == nullptr) {
        return false;
    }
    return system->physics().overlapping(*shape_, *other.shape_);
}

void Collider2D::OnEnable() {
    // Does nothing when the shape survived an earlier disable; then only the flag below changes.
    attach();
    if (shape_ != nullptr) {
        shape_->setEnabled(true);
    }
}

void Collider2D::OnDisable() {
    if (shape_ != nullptr) {
        shape_->setEnabled(false);
    }
}

void Collider2D::OnDestroy() {
    // The owner is still set here, unlike in the destructor, whose own detach() then finds no
    // shape left.
    detach();
}

// --- shapes ---

void CircleCollider2D::setRadius(float radius) {
    radius_ = radius;
    geometryChanged();
}

ShapeGeometry CircleCollider2D::localGeometry() const {
    return CircleGeometry{offset(), radius_};
}

void BoxCollider2D::setSize(Vec2 size) {
    size_ = size;
    geometryChanged();
}

ShapeGeometry BoxCollider2D::localGeometry() const {
    return BoxGeometry{offset(), size_, 0.0f};
}

void PolygonCollider2D::setPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    geometryChanged();
}

ShapeGeometry PolygonCollider2D::localGeometry() const {
    PolygonGeometry out;
    for (const Vec2 p : points_) {
        // The offset shifts every point: (1, 0) with offset (0.5, 2) becomes (1.5, 2).
        out.points.push_back(p + offset());
    }
    return out;
}

void EdgeCollider2D::setPoints(std::vector<Vec2> points, bool loop) {
    points_ = std::move(points);
    loop_ = loop;
    geometryChanged();
}

ShapeGeometry EdgeCollider2D::localGeometry() const {
    ChainGeometry out;
    out.loop = loop_;
    for (const Vec2 p : points_) {
        out.points.push_back(p + offset());
    }
    return out;
}

}  // namespace engine
