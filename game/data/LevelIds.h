#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "game/data/PlayerLevel.h"
#include "game/data/PlayerRegion.h"

namespace Trelvex {

// A level id names the level's scene, its ghost recording and the service's level at once:
// "Level-2-14", "CrazyLevel-1-3", "Event-<event id>-<level id>".

// Level number over all career regions: region 2 level 1 is 31.
int getPlayerLevelTotalNr(const PlayerLevel& level, const PlayerRegion& region);
// Nothing when region or level is negative.
std::optional<std::string> getRecordingId(PlayerLevel::Type type, int region, int level);
std::string getRecordingIdForEvent(std::string_view eventUniqueId, std::string_view eventLevelId);
PlayerLevel::Type inferTypeFromLevelId(std::string_view levelId);

struct RegionAndLevelNr {
    int regionNr = -1;
    int levelNr = -1;
    bool operator==(const RegionAndLevelNr&) const = default;
};
// The second and third "-" separated pieces as numbers; -1 for a piece that is missing or is
// not a number.
RegionAndLevelNr InferRegionAndLevelNrFromLevelId(std::string_view levelId);

}  // namespace Trelvex
