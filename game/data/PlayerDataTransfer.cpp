#include "game/data/PlayerDataTransfer.h"

#include <cmath>
#include <stdexcept>

#include "common/SafeText.h"
#include "engine/platform/Encoding.h"
#include "engine/platform/Log.h"
#include "game/data/Catalogue.h"
#include "game/data/PlayerDataJson.h"
#include "game/data/SaveUpgrade.h"

namespace Trelvex {

namespace {
// Base64, then UTF-8, then JSON; throws with the step that failed.
nlohmann::json decodeTransferText(std::string_view text) {
    auto bytes = engine::base64Decode(text);
    if (!bytes) {
        throw std::invalid_argument("the text is not valid Base64");
    }
    if (!engine::isValidUtf8(*bytes)) {
        throw std::invalid_argument("the decoded text is not valid UTF-8");
    }
    return nlohmann::json::parse(*bytes);
}

// A transferred save comes from the service: its names are drawn on menus and ghosts, so they
// get the rule of every reply's names.
void cleanNames(PlayerData& data) {
    const auto clean = [](std::optional<std::string>& name) {
        if (name) {
            name = SafeText::clean(*name, SafeText::NAME_LIMIT);
        }
    };
    clean(data.clientPlayerName);
    clean(data.lastHighscorePlayerName);
    for (Recording& recording : data.recordings) {
        clean(recording.playerName);
    }
}

// The text carries no samples, so a transferred recording could only borrow the local ones of
// its id, which may be another ride than the one whose time it claims. A stored ride's last
// sample is its finish: local samples that end at the recording's time are its own ride and
// are kept; any other recording is dropped (the level keeps its best time, not the ghost), and
// so are the local samples of its id, which no recording claims any more.
void dropRecordingsWithoutTheirSteps(PlayerData& data, PlayerDataRecordings& local) {
    constexpr float SAME_TIME = 0.0005f;  // both are whole milliseconds
    data.recordings.remove_if([&](const Recording& recording) {
        const auto steps = local.GetRecordingsObject(recording.id);
        const bool own = steps != nullptr && !steps->steps.empty() &&
                         recording.time < Recording::NO_TIME &&
                         std::fabs(steps->steps.back().t - recording.time) < SAME_TIME;
        if (!own) {
            engine::Log::warning("Transferred recording '" + recording.id +
                                 "' dropped: its samples are not on this device");
            local.RemoveRecordingsObject(recording.id);
        }
        return !own;
    });
}
}  // namespace

std::string checkPlayerDataBase64(std::string_view text) {
    try {
        static_cast<void>(playerDataFromJson(decodeTransferText(text)));
    } catch (const std::exception& e) {
        return e.what();
    }
    return {};
}

std::string GetPlayerDataBase64(const PlayerData& playerData) {
    return engine::base64Encode(
        playerDataToJson(playerData).dump(4, ' ', false, OrderedJson::error_handler_t::replace));
}

bool SetPlayerDataBase64(std::string_view text, std::unique_ptr<PlayerData>& current,
                         PlayerDataRecordings& recordingSteps, SaveFiles& saveFiles,
                         const std::function<void(PlayerData&)>& onReplaced) {
    IDataDialogs& dialogs = saveFiles.dialogs();
    // The parser's words go to the log; the dialog names only what failed.
    const auto refuse = [&dialogs](const char* code, const char* why) {
        engine::Log::warning(std::string("Error in savegame data (") + code + "): " + why);
        dialogs.ScheduleFatalErrorDialog(code);
    };
    nlohmann::json document;
    try {
        document = decodeTransferText(text);
    } catch (const std::exception& e) {
        refuse("playerdata_transfer_unreadable", e.what());
        return false;
    }
    std::unique_ptr<PlayerData> incoming;
    try {
        incoming = std::make_unique<PlayerData>(playerDataFromJson(document));
        cleanNames(*incoming);
    } catch (const std::exception& e) {
        refuse("playerdata_transfer_invalid", e.what());
        return false;
    }
    try {
        // Set up completely before it takes the place of the data in use, so a failure here
        // leaves the game on its current data rather than on half-prepared data. The stored
        // version is kept: the next start upgrades from it again.
        upgradeSaveGame(*incoming, incoming->gameVersion, saveFiles.runningVersion(), dialogs);
        dropRecordingsWithoutTheirSteps(*incoming, recordingSteps);
        incoming->Init(recordingSteps);
        Catalogue::mergeBikes(*incoming);
        Catalogue::mergeLevels(*incoming);
    } catch (const std::exception& e) {
        refuse("playerdata_transfer_setup_failed", e.what());
        return false;
    }
    current = std::move(incoming);
    try {
        // With the samples: the dropped rides' samples must not come back on the next start.
        saveFiles.savePlayerData(*current, &recordingSteps);
        if (onReplaced) {
            onReplaced(*current);
        }
    } catch (const std::exception& e) {
        refuse("playerdata_transfer_save_failed", e.what());
    }
    return true;
}

}  // namespace Trelvex
