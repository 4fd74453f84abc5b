/*
 * Works out world values by recursing up the parent chain to the root on each call, caching
 * nothing. The world setters go the other way: they turn the value into the parent's space, store
 * it as a local one and raise the version. Hierarchy calls are forwarded to the GameObject.
 */
#include "engine/scene/Transform.h"

#include <string>

#include "engine/scene/GameObject.h"

namespace engine {

void Transform::setParent(Transform* parent, bool keepWorld) {
    gameObject_->setParent(parent ? &parent->gameObject() : nullptr, keepWorld);
}

std::size_t Transform::childCount() const {
    return gameObject_->childCount();
}

Transform& Transform::child(std::size_t index) const {
    return gameObject_->child(index).transform();
}

Transform* Transform::find(std::string_view path) const {
    GameObject* o = gameObject_->find(path);
    return o ? &o->transform() : nullptr;
}

Vec3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->transformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(Vec3 world) {
    const Transform* p = parent();
    localPosition_ = p ? p->inverseTransformPoint(world) : world;
    // Children move too but their versions stay put, so a reader must compare the whole chain, as
    // TransformChainStamp does.
    ++version_;
}

Quat Transform::rotation() const {
    const Transform* p = parent();
    return p ? (p->rotation() * localRotation_).normalized() : localRotation_;
}

void Transform::setRotation(Quat world) {
    const Transform* p = parent();
    // World is parent * local, so the parent's inverse must multiply from the left.
    localRotation_ = (p ? p->rotation().inverse() * world : world).normalized();
    ++version_;
}

Vec3 Transform::lossyScale() const {
    const Transform* p = parent();
    return p ? Vec3::scale(p->lossyScale(), localScale_) : localScale_;
}

Vec3 Transform::transformPoint(Vec3 local) const {
    // Scale, then rotate, then move: unrotated at x 10 with scale 2, local x 3 gives 16.
    Vec3 inParent = localPosition_ + localRotation_ * Vec3::scale(localScale_, local);
    const Transform* p = parent();
    return p ? p->transformPoint(inParent) : inParent;
}

namespace {
Vec3 divideScale(Vec3 v, Vec3 s) {
    // An axis scaled to 0 yields 0 instead of infinity or NaN.
    auto safe = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
    return {safe(v.x, s.x), safe(v.y, s.y), safe(v.z, s.z)};
}
}  // namespace

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    const Transform* p = parent();
    // Ancestors are undone first, root downwards, then this transform's move, rotation and scale:
    // 16 becomes (16 - 10) / 2 = 3.
    Vec3 inParent = p ? p->inverseTransformPoint(world) : world;
    return divideScale(localRotation_.inverse() * (inParent - localPosition_), localScale_);
}

Vec3 Transform::transformVector(Vec3 local) const {
    Vec3 inParent = localRotation_ * Vec3::scale(localScale_, local);
    const Transform* p = parent();
    return p ? p->transformVector(inParent) : inParent;
}

Vec3 Transform::inverseTransformVector(Vec3 world) const {
    const Transform* p = parent();
    Vec3 inParent = p ? p->inverseTransformVector(world) : world;
    return divideScale(localRotation_.inverse() * inParent, localScale_);
}

}  // namespace engine
