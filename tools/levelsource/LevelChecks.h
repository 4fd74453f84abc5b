#pragma once
// The structure checks of a level scene: it loads, has its root and goal, its checkpoints lie
// in order along the course, every trigger tells someone, and no two static colliders overlap.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class SceneFileCache;
}

namespace Trelvex::levelsource {

struct StructureReport {
    bool loaded = false;
    std::vector<std::string> problems;
    int checkpoints = 0;
    int triggers = 0;
    int staticColliders = 0;
    // False for a developer scene whose "Start" marker is not where a ride puts the bike (the
    // developer ride starts there): the game's ride cannot start it, so the bot leaves it.
    bool startsWhereRidesStart = true;
    // The level pieces it uses, by the names of the level source ("crate", "slow motion" …),
    // in a fixed order.
    std::vector<std::string> pieces;
    bool ok() const { return loaded && problems.empty(); }
};

// `sceneFiles` may be shared with the level's rides, so its files are parsed once.
StructureReport checkLevelStructure(const std::filesystem::path& content, const std::string& name,
                                    std::shared_ptr<engine::SceneFileCache> sceneFiles = nullptr);

}  // namespace Trelvex::levelsource
