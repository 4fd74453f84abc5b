#pragma once
// A named set of root objects. The World holds the main scene and any scenes loaded on top.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/GameObject.h"

namespace engine {

class World;

class Scene final {
public:
    Scene(World& world, std::string name) : world_(&world), name_(std::move(name)) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& name() const { return name_; }
    World& world() const { return *world_; }

    // A new active root object in this scene, on layer 0.
    GameObject& createObject(std::string name);
    const std::vector<std::unique_ptr<GameObject>>& rootObjects() const { return roots_; }
    GameObject* findRoot(std::string_view name) const;

    // Unloading was requested; the scene goes away with the frame's deferred destroys.
    bool unloading() const { return unloading_; }

private:
    friend class World;
    friend class GameObject;

    World* world_;
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    bool unloading_ = false;
};

}  // namespace engine
