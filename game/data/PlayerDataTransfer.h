#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "game/data/PlayerData.h"
#include "game/data/PlayerDataRecordings.h"
#include "game/data/SaveFiles.h"

namespace Trelvex {

// The whole player data as one text for support requests: Base64 of the save JSON, indented
// with 4 spaces. Recording samples are not part of it; they stay in the local steps file.
std::string GetPlayerDataBase64(const PlayerData& playerData);

// Why a transfer text would not read as player data (Base64, UTF-8, JSON, the members), or
// empty when it reads. Touches nothing.
std::string checkPlayerDataBase64(std::string_view playerDataBase64Encoded);

// Replaces `current` with the data in a transfer text (a save repaired by support). A text that
// does not decode or read leaves `current` in use, untouched, with the fatal error dialog.
// Otherwise the new data is upgraded, loses the recordings whose local samples are not their
// own ride (they must end at the recording's time), is linked to `recordingSteps` and merged
// with the catalogue before it takes the place of `current`; it is then saved and handed to
// `onReplaced` (the screens that show regions and levels). Returns true when the new data is
// in use.
bool SetPlayerDataBase64(std::string_view playerDataBase64Encoded,
                         std::unique_ptr<PlayerData>& current, PlayerDataRecordings& recordingSteps,
                         SaveFiles& saveFiles,
                         const std::function<void(PlayerData&)>& onReplaced = {});

}  // namespace Trelvex
