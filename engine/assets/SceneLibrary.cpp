/*
 * Finds scene and template files by name under one content root, gets them parsed through the
 * cache and builds them into the world. Scenes take a detour: load() asks the world, which calls
 * back into fill() through the loader set in the constructor, and fill() records the scene's info
 * once it is built. Templates skip the loader and are built directly by instantiateAt(). Failures
 * from both ways meet in failed(), and load() and the instantiate calls clear the last error
 * before they start.
 */
#include "engine/assets/SceneLibrary.h"

#include "engine/assets/SceneError.h"
#include "engine/platform/Log.h"
#include "engine/scene/World.h"

namespace engine {

namespace {
// Scene and template names are plain names, never paths out of the content folder.
bool plainName(std::string_view name) {
    // The dots would pass the character test below, so these two names are refused here. "town.v2"
    // is fine, while "a/b" fails on its slash.
    if (name.empty() || name == "." || name == "..") {
        return false;
    }
    for (const char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' || c == ' ';
        if (!ok) {
            return false;
        }
    }
    return true;
}
}  // namespace

SceneLibrary::SceneLibrary(World& world, const ComponentRegistry& registry,
                           std::filesystem::path root, std::shared_ptr<SceneFileCache> files)
    : world_(&world),
      registry_(&registry),
      root_(std::move(root)),
      files_(files ? std::move(files) : std::make_shared<SceneFileCache>()) {
    // The loader holds `this`, so the destructor must take it back, and the world has to outlive
    // the library.
    world.setSceneLoader([this](Scene& scene) { return fill(scene); });
}

SceneLibrary::~SceneLibrary() {
    world_->setSceneLoader({});
}

void SceneLibrary::failed(const std::string& error) {
    lastError_ = error;
    Log::error(error);
}

// "levels" is searched first, so a name found in both folders means the level. A refused name
// looks the same to the caller as a missing file.
std::optional<std::filesystem::path> SceneLibrary::sceneFile(std::string_view name) const {
    if (!plainName(name)) {
        return std::nullopt;
    }
    for (const char* folder : {"levels", "scenes"}) {
        std::filesystem::path path = root_ / folder / (std::string(name) + ".json");
        if (std::filesystem::exists(path)) {
            return path;
        }
    }
    return std::nullopt;
}

// Asks for existence only: it logs nothing, leaves lastError_ alone and does not tell whether the
// file parses.
bool SceneLibrary::hasTemplate(std::string_view name) const {
    if (!plainName(name)) {
        return false;
    }
    for (const char* folder : {"templates", "ui"}) {
        if (std::filesystem::exists(root_ / folder / (std::string(name) + ".json"))) {
            return true;
        }
    }
    return false;
}

// `folder` is a hint: "templates" covers two folders, and any other value goes through
// sceneFile().
std::shared_ptr<const SceneFile> SceneLibrary::read(std::string_view folder,
                                                    std::string_view name) {
    std::optional<std::filesystem::path> path;
    if (folder == "templates") {
        // Screen layouts are templates too; they live apart from the world's pieces.
        for (const char* templateFolder : {"templates", "ui"}) {
            // Stops at the first hit, so "templates" wins over "ui". A refused name leaves `path`
            // empty and is reported as not found.
            if (!plainName(name) || path) {
                break;
            }
            path = root_ / templateFolder / (std::string(name) + ".json");
            if (!std::filesystem::exists(*path)) {
                path.reset();
            }
        }
    } else {
        path = sceneFile(name);
    }
    if (!path) {
        failed("no " + std::string(folder == "templates" ? "template" : "scene") + " named \"" +
               std::string(name) + "\" in " + root_.string());
        return nullptr;
    }
    return parsed(*path, name);
}

std::shared_ptr<const SceneFile> SceneLibrary::parsed(const std::filesystem::path& path,
                                                      std::string_view name) {
    std::string error;
    std::shared_ptr<const SceneFile> file = files_->get(path, name, error);
    if (!file) {
        failed(error);
    }
    return file;
}

// Called by the world with a scene whose name picks the file. Returning false tells the world that
// loading failed.
bool SceneLibrary::fill(Scene& scene) {
    const std::shared_ptr<const SceneFile> file = read("scenes", scene.name());
    if (!file) {
        return false;
    }
    try {
        file->build(*world_, *registry_, &scene, nullptr);
    } catch (const SceneError& e) {
        failed(e.what());
        return false;
    }
    // Reached after a complete build, so a failed load never adds or replaces an entry.
    loaded_.insert_or_assign(scene.name(), file->info());
    return true;
}

Scene* SceneLibrary::load(std::string_view name) {
    lastError_.clear();
    return world_->loadScene(std::string(name));
}

bool SceneLibrary::unload(std::string_view name) {
    const bool ok = world_->unloadScene(name);
    // The info stays while the world still finds a scene of that name.
    if (ok && world_->findScene(name) == nullptr) {
        if (const auto it = loaded_.find(name); it != loaded_.end()) {
            // Erased by iterator, since std::map has no erase by string_view before C++23.
            loaded_.erase(it);
        }
    }
    return ok;
}

// The pointer goes into the map: it stays valid until unload() erases the entry, and a reload of
// the same name overwrites what it points to.
const SceneInfo* SceneLibrary::loaded(std::string_view sceneName) const {
    const auto it = loaded_.find(sceneName);
    return it == loaded_.end() ? nullptr : &it->second;
}

// Reads the file without building it. Not const, because a failure is logged and stored like any
// other.
std::optional<SceneInfo> SceneLibrary::peek(std::string_view sceneName) {
    const std::shared_ptr<const SceneFile> file = read("scenes", sceneName);
    if (!file) {
        return std::nullopt;
    }
    return file->info();
}

GameObject* SceneLibrary::instantiate(std::string_view name, Vec3 position) {
    return instantiateAt(name, nullptr, &position);
}

GameObject* SceneLibrary::instantiate(std::string_view name, GameObject& parent) {
    return instantiateAt(name, &parent, nullptr);
}

// The two public overloads pass either a parent or a position, never both. Without a parent, the
// object lands in the main scene.
GameObject* SceneLibrary::instantiateAt(std::string_view name, GameObject* parent,
                                        const Vec3* position) {
    lastError_.clear();
    const std::shared_ptr<const SceneFile> file = read("templates", name);
    if (!file) {
        return nullptr;
    }
    // Checked before anything is built; roots.front() below relies on it.
    if (file->document().at("objects").size() != 1) {
        failed(file->info().file + ": /objects: a template holds exactly one top object");
        return nullptr;
    }
    try {
        // The placement is part of the batch, so Awake sees the object where it will be.
        World::CreationBatch batch(*world_);
        std::vector<GameObject*> roots = file->build(*world_, *registry_, nullptr, parent);
        GameObject* top = roots.front();
        if (position != nullptr) {
            top->transform().setPosition(*position);
        }
        return top;
    } catch (const SceneError& e) {
        failed(e.what());
        return nullptr;
    }
}

}  // namespace engine
