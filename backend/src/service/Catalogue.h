#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Trelvex::Service {

// The levels the game ships: career "Level-{region}-{level}" (three regions of 30) and crazy
// "CrazyLevel-{region}-{level}" (10 in region 1, 5 in region 2). Rides on other ids are never
// listed, and events draw their level from these.
bool isCatalogueLevel(std::string_view levelId);
std::vector<std::string> catalogueLevelIds();

// The three-star time of a catalogue level in milliseconds: the target time of an event.
std::optional<int> threeStarMillis(std::string_view levelId);

}  // namespace Trelvex::Service
