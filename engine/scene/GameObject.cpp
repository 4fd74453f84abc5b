/*
 * Keeps the scene tree consistent while objects are created, moved, switched on or off and torn
 * down. An object is owned by one list, its parent's children or its scene's roots, and the raw
 * parent pointers on the object and its transform must change together with that list. Whether an
 * object is active in the hierarchy is cached and pushed down the subtree by
 * updateActiveInHierarchy, which setActive and setParent both end in. Component callbacks are
 * reached through the World, so they can re-enter this code while it runs.
 */
#include "engine/scene/GameObject.h"

#include <algorithm>

#include "engine/scene/Scene.h"
#include "engine/scene/ScenePath.h"
#include "engine/scene/World.h"

namespace engine {

GameObject::GameObject(World& world, Scene& scene, std::string name)
    : world_(&world), scene_(&scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
    // Children go first (they may refer to us), then our components leave the update list.
    children_.clear();
    for (auto& c : components_) world_->unregisterComponent(*c);
    components_.clear();
}

// Walks up to the root and puts each name in front, so C under B under A grows as "/C", "/B/C",
// "/A/B/C".
std::string GameObject::path() const {
    std::string out;
    for (const GameObject* o = this; o; o = o->parent_) out.insert(0, "/" + o->name_);
    return out;
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active)
        return;
    activeSelf_ = active;
    updateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

// A node whose effective state does not change ends the walk there: a child switched off itself
// stays inactive when its parent wakes, and nothing below it is visited.
void GameObject::updateActiveInHierarchy(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    if (now == activeInHierarchy_)
        return;
    activeInHierarchy_ = now;
    // Callbacks may add components or children; walk by index and stop if the state flips
    // back underneath us.
    for (std::size_t i = 0; i < components_.size() && activeInHierarchy_ == now; ++i) {
        if (now) {
            world_->activateComponent(*components_[i]);
        } else {
            world_->deactivateComponent(*components_[i]);
        }
    }
    for (std::size_t i = 0; i < children_.size() && activeInHierarchy_ == now; ++i) {
        children_[i]->updateActiveInHierarchy(activeInHierarchy_);
    }
}

void GameObject::setLayer(int layer) {
    layer_ = layer;
    ++world_->layerChanges_;
}

bool GameObject::setLayer(std::string_view layerName) {
    int index = world_->layers().indexOf(layerName);
    if (index < 0)
        return false;
    setLayer(index);
    return true;
}

// Starts at the parent, so an object is not its own child; setParent has to test that case
// separately.
bool GameObject::isChildOf(const GameObject& ancestor) const {
    for (const GameObject* o = parent_; o; o = o->parent_) {
        if (o == &ancestor)
            return true;
    }
    return false;
}

void GameObject::setParent(GameObject* parent, bool keepWorld) {
    if (parent == parent_)
        return;
    if (parent == this || (parent && parent->isChildOf(*this)))
        return;  // would make a loop
    if (parent && &parent->world() != world_)
        return;

    // Read before relinking, because these values depend on the old parent chain.
    const Vec3 worldPosition = transform_.position();
    const Quat worldRotation = transform_.rotation();
    const Vec3 worldScale = transform_.lossyScale();

    auto& from = parent_ ? parent_->children_ : scene_->roots_;
    auto it =
        std::find_if(from.begin(), from.end(), [this](const auto& p) { return p.get() == this; });
    // Ownership is taken out before the erase; erasing a filled slot would destroy this object and
    // its subtree.
    std::unique_ptr<GameObject> self = std::move(*it);
    from.erase(it);

    parent_ = parent;
    transform_.parent_ = parent != nullptr ? &parent->transform_ : nullptr;
    ++transform_.version_;
    if (parent) {
        parent->children_.push_back(std::move(self));
        if (parent->scene_ != scene_) {
            // Moves the whole subtree into the parent's scene.
            std::vector<GameObject*> stack{this};
            while (!stack.empty()) {
                GameObject* o = stack.back();
                stack.pop_back();
                o->scene_ = parent->scene_;
                for (auto& c : o->children_) stack.push_back(c.get());
            }
        }
    } else {
        scene_->roots_.push_back(std::move(self));
    }

    if (keepWorld) {
        transform_.setPosition(worldPosition);
        transform_.setRotation(worldRotation);
        // Local scale is world scale divided by the parent's: 2 under a parent of 4 becomes 0.5.
        // An axis where the parent's scale is 0 gets 0 instead of a division by zero.
        Vec3 parentScale = parent ? parent->transform_.lossyScale() : Vec3{1, 1, 1};
        auto safe = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
        transform_.setLocalScale({safe(worldScale.x, parentScale.x),
                                  safe(worldScale.y, parentScale.y),
                                  safe(worldScale.z, parentScale.z)});
    }
    // Comes last so that callbacks see the new parent, scene and placement.
    updateActiveInHierarchy(parent ? parent->activeInHierarchy_ : true);
}

std::size_t GameObject::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_->roots_;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == this)
            return i;
    }
    return 0;
}

void GameObject::setSiblingIndex(std::size_t index) {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    std::size_t current = siblingIndex();
    // Clamping is what lets setAsLastSibling pass the largest size_t.
    index = std::min(index, list.size() - 1);
    if (index == current)
        return;
    auto self = std::move(list[current]);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(current));
    // The index is the final position, counted after removal: moving A to 2 in A, B, C, D gives B,
    // C, A, D.
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
}

GameObject* GameObject::findChild(std::string_view name) const {
    for (const auto& c : children_) {
        if (c->name_ == name)
            return c.get();
    }
    return nullptr;
}

GameObject* GameObject::find(std::string_view path) const {
    if (path.empty())
        return nullptr;
    return matchScenePath(const_cast<GameObject&>(*this), splitScenePath(path), 0, true);
}

// Each child is tested before its own descendants, and its whole subtree before the next sibling.
// Skipping an inactive child skips everything below it too.
GameObject* GameObject::findInChildren(std::string_view name, bool includeInactive) const {
    for (const auto& c : children_) {
        if (!includeInactive && !c->activeInHierarchy_)
            continue;
        if (c->name_ == name)
            return c.get();
        if (GameObject* found = c->findInChildren(name, includeInactive))
            return found;
    }
    return nullptr;
}

GameObject& GameObject::createChild(std::string name) {
    auto owned = std::make_unique<GameObject>(*world_, *scene_, std::move(name));
    GameObject& ref = *owned;
    ref.parent_ = this;
    ref.transform_.parent_ = &transform_;
    ref.layer_ = layer_;
    // Copied directly, since a new object has no components to notify; under an inactive parent it
    // starts inactive in the hierarchy although its own flag is on.
    ref.activeInHierarchy_ = activeInHierarchy_;
    children_.push_back(std::move(owned));
    return ref;
}

void GameObject::attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    // Set before the World sees the component, because Awake and OnEnable may already use the
    // object. If the object is inactive, activation waits for updateActiveInHierarchy.
    c.gameObject_ = this;
    components_.push_back(std::move(component));
    world_->registerComponent(c);
    if (activeInHierarchy_)
        world_->activateComponent(c);
}

void GameObject::destroy() {
    world_->destroy(*this);
}

}  // namespace engine
