/*
 * Creates a scene's root objects, which the scene then owns, and finds them by name.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/World.h"

namespace engine {

Scene::~Scene() = default;

GameObject& Scene::createObject(std::string name) {
    auto owned = std::make_unique<GameObject>(*world_, *this, std::move(name));
    // Stays valid after the move below, which transfers the pointer and leaves the object in
    // place.
    GameObject& ref = *owned;
    roots_.push_back(std::move(owned));
    return ref;
}

GameObject* Scene::findRoot(std::string_view name) const {
    for (const auto& r : roots_) {
        if (r->name() == name)
            return r.get();
    }
    return nullptr;
}

}  // namespace engine
