#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ComponentRegistry;
class GameObject;
class Scene;
class World;

// What the game can read about a scene file without caring how it is built.
struct SceneInfo {
    std::string name;
    std::string file;
    int formatVersion = 0;
    // SHA-1 (hex) of the file's content in canonical form, the stored "contentHash" left out:
    // changes with any change that matters, not with spacing or key order.
    std::string contentHash;
};

// A parsed scene or template file. Parsing checks the frame of the file (JSON, format version);
// the objects are checked while they are built.
class SceneFile final {
public:
    static constexpr int kFormatVersion = 1;

    // Throws SceneError naming the file for bad JSON or an unsupported format.
    static SceneFile parse(std::string file, std::string name, std::string_view text);

    const SceneInfo& info() const { return info_; }
    const nlohmann::json& document() const { return document_; }

    // Builds every object of the file as roots of `scene`, or as children of `parent` when it
    // is given. Everything happens inside one creation batch: on a SceneError nothing built
    // stays in the world and no Awake has run. Returns the new top objects.
    std::vector<GameObject*> build(World& world, const ComponentRegistry& registry, Scene* scene,
                                   GameObject* parent) const;

    // The same text with its "contentHash" filled in (for tools that write scenes).
    static std::string stamped(std::string_view text);

private:
    SceneInfo info_;
    nlohmann::json document_;
};

std::string canonicalSceneHash(const nlohmann::json& document);

}  // namespace engine
