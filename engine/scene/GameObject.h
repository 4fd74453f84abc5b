#pragma once
// A node of the scene tree: name, active flag, layer, transform, children and components.
// Parents own their children; a Scene owns its root objects.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

namespace engine {

class Scene;
class World;

class GameObject final : public Object {
public:
    GameObject(World& world, Scene& scene, std::string name);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    // "/Root/Child/This"
    std::string path() const;

    World& world() const { return *world_; }
    Scene& scene() const { return *scene_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Runs Awake (first activation), OnEnable and OnDisable through the subtree as needed.
    void setActive(bool active);

    int layer() const { return layer_; }
    void setLayer(int layer);
    // Looks the name up in the World's layer registry; unknown names are refused (false).
    bool setLayer(std::string_view layerName);

    // Hierarchy
    GameObject* parent() const { return parent_; }
    std::size_t childCount() const { return children_.size(); }
    GameObject& child(std::size_t index) const { return *children_[index]; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    // Null parent makes it a root of its scene. keepWorld keeps its world placement.
    void setParent(GameObject* parent, bool keepWorld = true);
    bool isChildOf(const GameObject& ancestor) const;
    std::size_t siblingIndex() const;
    void setSiblingIndex(std::size_t index);
    void setAsFirstSibling() { setSiblingIndex(0); }
    void setAsLastSibling() { setSiblingIndex(static_cast<std::size_t>(-1)); }
    // Direct child by name, inactive included.
    GameObject* findChild(std::string_view name) const;
    // Descendant by relative path ("Canvas/Dialog"), inactive included.
    GameObject* find(std::string_view path) const;
    // First descendant (depth first, this object excluded) with the name.
    GameObject* findInChildren(std::string_view name, bool includeInactive = false) const;

    // A new child object; it is active and inherits this object's layer.
    GameObject& createChild(std::string name);

    // Components. Awake and OnEnable run inside addComponent when the object is active
    // (after the current CreationBatch closes when one is open).
    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        attach(std::move(owned));
        return ref;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    template <class T>
    T* getComponent() const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()))
                return t;
        }
        return nullptr;
    }
    // The n-th (0-based) component that is a T.
    template <class T>
    T* getComponent(std::size_t n) const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) {
                if (n == 0)
                    return t;
                --n;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()))
                out.push_back(t);
        }
        return out;
    }
    // This object first, then descendants depth first; inactive objects are skipped unless
    // asked for (this object is searched whenever it is reached).
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_)
            return nullptr;
        if (auto* t = getComponent<T>())
            return t;
        for (const auto& child : children_) {
            if (auto* t = child->getComponentInChildren<T>(includeInactive))
                return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren<T>(out, includeInactive);
        return out;
    }
    // This object, then its ancestors.
    template <class T>
    T* getComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_) {
            if (auto* t = o->getComponent<T>())
                return t;
        }
        return nullptr;
    }

    // Deferred to the end of the frame.
    void destroy();
    bool destroyRequested() const { return destroyRequested_; }

private:
    friend class World;
    friend class Scene;
    friend class Component;

    void attach(std::unique_ptr<Component> component);
    void updateActiveInHierarchy(bool parentActive);
    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_)
            return;
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()))
                out.push_back(t);
        }
        for (const auto& child : children_) child->collectInChildren<T>(out, includeInactive);
    }

    World* world_;
    Scene* scene_;
    std::string name_;
    Transform transform_;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyRequested_ = false;
};

template <class T>
T* Component::getComponent() const {
    return gameObject_->getComponent<T>();
}
template <class T>
T* Component::getComponentInChildren(bool includeInactive) const {
    return gameObject_->getComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::getComponentInParent() const {
    return gameObject_->getComponentInParent<T>();
}

}  // namespace engine
