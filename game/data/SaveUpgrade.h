#pragma once
#include <string_view>

#include "game/data/DataDialogs.h"
#include "game/data/PlayerData.h"

namespace Trelvex {

// Brings data written by version `from` up to the running version `to`: repairs whose meaning
// changed between versions, marks long-time players and gives the update gift. Always returns
// true; a version that does not parse throws VersionFormatError to the caller.
bool upgradeSaveGame(PlayerData& playerData, std::string_view from, std::string_view to,
                     IDataDialogs& dialogs);

}  // namespace Trelvex
