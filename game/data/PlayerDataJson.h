#pragma once
#include <string>
#include <string_view>

#include "game/data/JsonFields.h"
#include "game/data/PlayerData.h"

namespace Trelvex {

// The save-file form of the player data: members in declaration order, floats in their
// shortest form, absent strings as null. Recording samples are not part of it.
OrderedJson playerDataToJson(const PlayerData& data);
// Compact text, as "savegame.dat" holds it.
std::string serializePlayerData(const PlayerData& data);

// Fills a freshly constructed PlayerData: missing members keep their defaults, unknown ones are
// ignored. Throws nlohmann::json::exception for text that is not JSON and JsonFieldError for a
// member of the wrong kind.
PlayerData playerDataFromJson(const nlohmann::json& object);
PlayerData parsePlayerData(std::string_view text);

}  // namespace Trelvex
