#pragma once
// Position, rotation and scale of a GameObject relative to its parent. World values are
// computed through the parent chain on request, so there is nothing to keep in sync.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/scene/Math.h"
#include "engine/scene/Object.h"

namespace engine {

class GameObject;

class Transform final : public Object {
public:
    explicit Transform(GameObject& owner) : gameObject_(&owner) {}

    GameObject& gameObject() const { return *gameObject_; }
    // Null for a root object.
    Transform* parent() const { return parent_; }
    // Reparents the object; keepWorld keeps its world position, rotation and scale.
    void setParent(Transform* parent, bool keepWorld = true);
    std::size_t childCount() const;
    Transform& child(std::size_t index) const;
    // Child by relative path ("Canvas/Dialog"), inactive objects included.
    Transform* find(std::string_view path) const;

    // Local values.
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) {
        localPosition_ = p;
        ++version_;
    }
    Quat localRotation() const { return localRotation_; }
    void setLocalRotation(Quat q) {
        localRotation_ = q.normalized();
        ++version_;
    }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) {
        localScale_ = s;
        ++version_;
    }
    float localEulerZ() const { return localRotation_.eulerZ(); }
    void setLocalEulerZ(float degrees) {
        localRotation_ = Quat::fromEulerZ(degrees);
        ++version_;
    }
    Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalEulerAngles(Vec3 degrees) {
        localRotation_ = Quat::euler(degrees);
        ++version_;
    }

    // World values.
    Vec3 position() const;
    void setPosition(Vec3 p);
    Quat rotation() const;
    void setRotation(Quat q);
    float eulerZ() const { return rotation().eulerZ(); }
    void setEulerZ(float degrees) { setRotation(Quat::fromEulerZ(degrees)); }
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vec3 degrees) { setRotation(Quat::euler(degrees)); }
    // World scale as the product of the local scales (exact without rotated non-uniform
    // scaling in the chain).
    Vec3 lossyScale() const;

    void translate(Vec3 delta) { setPosition(position() + delta); }
    void rotateZ(float degrees) { setLocalRotation(localRotation_ * Quat::fromEulerZ(degrees)); }

    // Local space of this object to world space and back.
    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;
    // Directions are only rotated.
    Vec3 transformDirection(Vec3 local) const { return rotation() * local; }
    Vec3 inverseTransformDirection(Vec3 world) const { return rotation().inverse() * world; }
    // Vectors are rotated and scaled but not moved.
    Vec3 transformVector(Vec3 local) const;
    Vec3 inverseTransformVector(Vec3 world) const;

    Vec3 right() const { return transformDirection({1, 0, 0}); }
    Vec3 up() const { return transformDirection({0, 1, 0}); }

    // Goes up with every change of the local values or of the parent, so a reader can tell
    // that a world pose it worked out earlier still holds without working it out again.
    std::uint32_t version() const { return version_; }

private:
    friend class GameObject;

    GameObject* gameObject_;
    // The parent object's transform, kept by GameObject: walks up the chain run every step.
    Transform* parent_ = nullptr;
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_{1, 1, 1};
    std::uint32_t version_ = 0;
};

}  // namespace engine
