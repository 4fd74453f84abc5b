#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/SceneFile.h"
#include "engine/assets/SceneFileCache.h"
#include "engine/scene/Math.h"

namespace engine {

class GameObject;
class Scene;
class World;

// Scenes and templates by name from the content folder: levels in "levels/<name>.json", other
// scenes in "scenes/<name>.json", templates in "templates/<name>.json" or, for screen layouts,
// "ui/<name>.json". It becomes the world's
// scene loader, so World::loadScene works by name too. Errors are logged and kept in
// lastError(); a failed load or instantiation leaves nothing behind. Parsed files are kept
// while their text stays the same (in its own cache, or one shared with other libraries), so
// riding a level again or placing the same template again does not parse and hash its file
// again.
class SceneLibrary final {
public:
    SceneLibrary(World& world, const ComponentRegistry& registry, std::filesystem::path root,
                 std::shared_ptr<SceneFileCache> files = nullptr);
    ~SceneLibrary();
    SceneLibrary(const SceneLibrary&) = delete;
    SceneLibrary& operator=(const SceneLibrary&) = delete;

    // Loads a scene by name on top of those already there. Null on failure.
    Scene* load(std::string_view name);
    // Removes a loaded scene (at the end of the frame, like every destroy).
    bool unload(std::string_view name);

    // A template's top object placed at a world position, or under a parent with the local
    // placement it has in the file. Null on failure.
    GameObject* instantiate(std::string_view name, Vec3 position);
    GameObject* instantiate(std::string_view name, GameObject& parent);

    // There is a template (or screen layout) file of that name.
    bool hasTemplate(std::string_view name) const;

    // The format version and content hash of a loaded scene, or of any scene file by name.
    const SceneInfo* loaded(std::string_view sceneName) const;
    std::optional<SceneInfo> peek(std::string_view sceneName);

    const std::string& lastError() const { return lastError_; }

private:
    bool fill(Scene& scene);
    std::shared_ptr<const SceneFile> read(std::string_view folderHint, std::string_view name);
    std::shared_ptr<const SceneFile> parsed(const std::filesystem::path& path,
                                            std::string_view name);
    std::optional<std::filesystem::path> sceneFile(std::string_view name) const;
    GameObject* instantiateAt(std::string_view name, GameObject* parent, const Vec3* position);
    void failed(const std::string& error);

    World* world_;
    const ComponentRegistry* registry_;
    std::filesystem::path root_;
    std::map<std::string, SceneInfo, std::less<>> loaded_;
    std::string lastError_;

    std::shared_ptr<SceneFileCache> files_;
};

}  // namespace engine
