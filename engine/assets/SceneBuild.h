#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;
class ComponentRegistry;
class GameObject;
class World;

// What one scene or template file is being built into: its roots, the references waiting for
// the whole tree, the file name for errors.
class SceneBuild final {
public:
    SceneBuild(std::string file, const ComponentRegistry& registry, World& world)
        : file_(std::move(file)), registry_(&registry), world_(&world) {}

    const std::string& file() const { return file_; }
    const ComponentRegistry& registry() const { return *registry_; }
    World& world() const { return *world_; }

    void addRoot(GameObject& root) { roots_.push_back(&root); }
    const std::vector<GameObject*>& roots() const { return roots_; }
    void defer(std::function<void()> resolve) { deferred_.push_back(std::move(resolve)); }
    // Runs the waiting references in the order they were read.
    void resolveReferences();

    // "/Root/Child" among this file's roots; null when not found.
    GameObject* findObject(std::string_view path) const;
    // "path", "path:Type" or "path:Type:n". Sets `error` when the reference cannot be found.
    Component* findComponent(std::string_view reference, std::string& error) const;

    [[noreturn]] void fail(const std::string& jsonPath, const std::string& message) const;

private:
    std::string file_;
    const ComponentRegistry* registry_;
    World* world_;
    std::vector<GameObject*> roots_;
    std::vector<std::function<void()>> deferred_;
};

}  // namespace engine
