#pragma once
// Every level with every bike at no, half and full upgrades: an upgrade must never make a level
// harder to finish. The bot rides each level with each bike 1-8 at 0, 10 and 20 steps in all
// four parts; the table holds its best time in each, or where it failed.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tools/levelsource/SearchBot.h"

namespace engine {
class SceneFileCache;
}

namespace Trelvex::levelsource {

struct UpgradeCell {
    int bike = 1;
    int steps = 0;
    RideOutcome best;
};

struct UpgradeRow {
    std::string level;
    std::vector<UpgradeCell> cells;  // bike by bike, each at 0, 10 and 20 steps
    int failures() const;
};

inline constexpr int kUpgradeSteps[] = {0, 10, 20};

UpgradeRow rideEveryBike(const std::filesystem::path& content, const std::string& level,
                         const SearchBudget& budget, const std::filesystem::path& save,
                         std::shared_ptr<engine::SceneFileCache> sceneFiles);

// The header of the table (Markdown) and one row of it.
std::string upgradeTableHeader();
std::string upgradeTableRow(const UpgradeRow& row);

}  // namespace Trelvex::levelsource
