/*
 * Moves the player data, the recording samples and the initial data cache between memory and their
 * files, with a hash of the main file kept in the preferences. Each load hands back a usable
 * object even when its file is missing or broken. How loudly a failure is reported depends on what
 * is lost: main data raises a dialog, damaged samples set a flag for the caller, and a bad cache
 * is only logged. The samples have to be loaded before anything is saved, because that load also
 * clears leftover temp files, and loading the main data already ends in a save.
 */
#include "game/data/SaveFiles.h"

#include <filesystem>
#include <stdexcept>

#include "engine/platform/Log.h"
#include "game/data/Catalogue.h"
#include "game/data/PlayerDataJson.h"
#include "game/data/RecordingStepsFile.h"
#include "game/data/SaveHash.h"
#include "game/data/SaveUpgrade.h"
#include "game/util/Utils.h"

namespace Trelvex {

using engine::Log;

SaveFiles::SaveFiles(engine::FileStorage& files, engine::Preferences& preferences,
                     IDataDialogs& dialogs, std::string runningVersion)
    : files_(files),
      preferences_(preferences),
      dialogs_(dialogs),
      runningVersion_(std::move(runningVersion)) {}

// A null `steps` or `cache` leaves that file as it is. The writes run in the order main file,
// hash, samples, cache, so false does not mean that nothing was written: when the samples fail,
// the main file and its hash are already new.
bool SaveFiles::savePlayerData(const PlayerData& playerData, const PlayerDataRecordings* steps,
                               const PlayerDataInitialDataCache* cache) {
    try {
        // The text is built before the file is touched, so a failure to serialize leaves the old
        // save in place. The hash is taken from exactly the text written, because loading hashes
        // the file's text as it was read.
        const std::string text = serializePlayerData(playerData);
        const std::string hash = saveGameHash(text);
        if (!files_.write(MAIN_FILE, text)) {
            throw std::runtime_error(files_.error());
        }
        // A crash between the file and its hash leaves a mismatch that the next load accepts
        // (see checkHash), so this order can never lock the player out.
        preferences_.setString(HASH_KEY, hash);
        if (!preferences_.lastSaveSucceeded()) {
            throw std::runtime_error("cannot store the preference " + std::string(HASH_KEY));
        }
        if (steps && !files_.write(STEPS_FILE, serializeRecordingSteps(*steps))) {
            throw std::runtime_error(files_.error());
        }
    } catch (const std::exception& e) {
        Log::warning(std::string("Save SaveGame error: \n") + e.what());
        // The detail is in the log; a dialog says only what failed.
        dialogs_.ScheduleFatalErrorDialog("playerdata_save_fail");
        return false;
    }
    // Reached only once the player data is stored. A failure here is logged without a dialog and
    // the result stays true.
    if (cache) {
        try {
            if (!files_.write(CACHE_FILE, cache->serialize())) {
                throw std::runtime_error(files_.error());
            }
        } catch (const std::exception& e) {
            Log::warning(
                std::string("Save SaveGame error while saving initial data cache error: \n") +
                e.what());
        }
    }
    return true;
}

void SaveFiles::removeStaleTempFiles() {
    // A save cut short by a crash leaves its temp file (".<name>.tmp<pid>-<n>") behind. Nothing
    // ever reads it, so at start, before anything saves, it only takes disk space.
    std::error_code ec;
    // With the error code passed in, a folder that cannot be opened gives an empty loop instead of
    // an exception.
    for (const auto& entry : std::filesystem::directory_iterator(files_.folder(), ec)) {
        const std::string name = entry.path().filename().string();
        for (auto file : {MAIN_FILE, STEPS_FILE, CACHE_FILE}) {
            // The leading dot and the ".tmp" ending of the prefix keep real files out:
            // ".savegame.dat.tmp412-3" matches, "savegame.dat" does not.
            if (name.starts_with("." + std::string(file) + ".tmp")) {
                std::filesystem::remove(entry.path(), ec);
            }
        }
    }
}

// A missing file is a normal start: empty data and success. A file that cannot be read or parsed
// also gives empty data, but with `damaged` set and success not set, which is how the caller tells
// the two apart.
SaveFiles::Loaded<PlayerDataRecordings> SaveFiles::loadPlayerDataRecordingSteps() {
    Loaded<PlayerDataRecordings> result;
    removeStaleTempFiles();
    Log::debug("Load SaveGame Recording Steps");
    // A steps file that cannot be read holds only ghosts: the start asks the player whether to
    // go on without them (see setDamagedStepsFileAside) instead of locking the progress out.
    const auto damaged = [&](const std::string& why) {
        Log::warning(why);
        Log::debug("Load SaveGame-RecordingSteps: error.");
        result.data = std::make_unique<PlayerDataRecordings>();
        result.damaged = true;
    };
    try {
        if (!files_.exists(STEPS_FILE)) {
            Log::debug("Load SaveGame-RecordingSteps: no file found.");
            result.data = std::make_unique<PlayerDataRecordings>();
            result.success = true;
        } else {
            Log::debug("Load SaveGame-RecordingSteps: file found.");
            auto text = files_.read(STEPS_FILE);
            // An empty file counts as damaged because a save without any recordings still writes
            // the enclosing object and its empty list.
            if (!text || text->empty()) {
                damaged("Recording Steps load json as text failed.");
            } else {
                Log::debug("Recording Steps load json as text succeeded.");
                try {
                    result.data =
                        std::make_unique<PlayerDataRecordings>(parseRecordingSteps(*text));
                    Log::debug("Load SaveGame-RecordingSteps: loaded successfully.");
                    result.success = true;
                } catch (const std::exception& e) {
                    damaged(std::string("Load SaveGame-RecordingSteps: error \n") + e.what());
                }
            }
        }
    } catch (const std::exception& e) {
        damaged(std::string("Load SaveGame-RecordingSteps: global error \n") + e.what());
    }
    if (!result.data) {
        result.data = std::make_unique<PlayerDataRecordings>();
        result.success = false;
    }
    return result;
}

// Renames the file instead of deleting it, so the samples are kept and the usual name is free for
// the next save. Returns the name it was given, or nothing when it could not be moved.
std::optional<std::string> SaveFiles::setDamagedStepsFileAside() {
    const std::filesystem::path from = files_.pathOf(STEPS_FILE);
    std::error_code ec;
    for (int n = 1; n < 1000; ++n) {
        // The first try uses the bare name, later ones add a number: if the bare name and ".2" are
        // taken, the file becomes ".3". The last name tried ends in ".999".
        const std::string name =
            std::string(DAMAGED_STEPS_FILE) + (n == 1 ? std::string() : "." + std::to_string(n));
        const std::filesystem::path to = files_.pathOf(name);
        // This check is needed because a rename can silently replace an existing file. If the
        // check itself fails it yields false, and the rename below then decides and sets `ec`
        // anew.
        if (std::filesystem::exists(to, ec)) {
            continue;  // an older damaged file stays as it is
        }
        std::filesystem::rename(from, to, ec);
        if (ec) {
            Log::warning("The damaged steps file could not be kept aside: " + ec.message());
            return std::nullopt;
        }
        Log::warning("The damaged steps file was kept aside as " + name);
        return name;
    }
    Log::warning("The damaged steps file could not be kept aside: too many kept already");
    return std::nullopt;
}

// Needs the text as read from disk, before parsing, since data written out again may give
// different text and so a different hash. The outcome goes only to `hashCheck_` and the log.
void SaveFiles::checkHash(std::string_view text) {
    // The hash only tells whether the file is the one this game wrote last. A mismatch also
    // follows a crash between writing the file and storing its hash, so it is reported and the
    // file is loaded all the same: a valid save is never refused.
    if (!preferences_.hasKey(HASH_KEY)) {
        hashCheck_ = HashCheck::NoHashStored;
        Log::debug("Hash compare skipped: no hash stored");
    } else if (preferences_.getString(HASH_KEY) == saveGameHash(text)) {
        hashCheck_ = HashCheck::Matched;
        Log::debug("Hash compare success");
    } else {
        hashCheck_ = HashCheck::Mismatched;
        Log::warning(
            "Hash compare mismatch: savegame.dat is not the file last saved by the game; "
            "loading it anyway");
    }
}

// No file means a new player: default data with success. A failed load also returns default data,
// but with success false and `saveGameExists` set. Parsing and upgrading come before the save, so
// a file that fails there stays on disk unchanged; saving the returned defaults would overwrite
// it.
SaveFiles::Loaded<PlayerData> SaveFiles::loadPlayerData() {
    Loaded<PlayerData> result;
    // Reset first, so that a missing or unreadable file does not show the result of an earlier
    // load.
    hashCheck_ = HashCheck::NotLoaded;
    Log::debug("Load SaveGame");
    try {
        if (!files_.exists(MAIN_FILE)) {
            Log::debug("Load SaveGame: no file found.");
            result.data = std::make_unique<PlayerData>();
            result.success = true;
        } else {
            Log::debug("Load SaveGame: file found.");
            result.saveGameExists = true;
            try {
                auto text = files_.read(MAIN_FILE);
                if (!text) {
                    throw std::runtime_error(files_.error());
                }
                // Has to come before the save below, which replaces the stored hash.
                checkHash(*text);
                auto data = std::make_unique<PlayerData>(parsePlayerData(*text));
                // Only an older save is upgraded; one from the same or a newer version keeps its
                // data and its version number.
                if (Utils::CompareVersions(data->gameVersion, runningVersion_) < 0) {
                    upgradeSaveGame(*data, data->gameVersion, runningVersion_, dialogs_);
                    // Set after the upgrade, which needs the old version as its starting point.
                    // Without it, the next start would upgrade the same data again.
                    data->gameVersion = runningVersion_;
                }
                // Runs on every load, upgraded or not, and renews the hash, so a mismatch is not
                // reported again at the next start. The result is ignored: a failed save shows its
                // own dialog, and the data in memory is still good to play with.
                savePlayerData(*data);
                Log::debug("Load SaveGame: loaded successfully.");
                result.data = std::move(data);
                result.success = true;
            } catch (const std::exception& e) {
                Log::warning(std::string("Load SaveGame: error \n") + e.what());
                dialogs_.ScheduleFatalErrorDialog("playerdata_load_failed");
                Log::debug("Load SaveGame: error.");
                result.data = std::make_unique<PlayerData>();
                result.success = false;
            }
        }
    } catch (const std::exception& e) {
        Log::warning(std::string("Load SaveGame: global error \n") + e.what());
        dialogs_.ScheduleFatalErrorDialog("playerdata_load_failed");
        result.success = false;
    }
    // The outer catch sets no data, for example when the existence check throws, so the defaults
    // are supplied here.
    if (!result.data) {
        result.data = std::make_unique<PlayerData>();
        result.success = false;
    }
    return result;
}

// Missing, empty and unparsable files all end in an empty cache, and the caller is not told which
// it was; the reason is only in the log.
std::unique_ptr<PlayerDataInitialDataCache> SaveFiles::loadInitialDataCache() {
    std::unique_ptr<PlayerDataInitialDataCache> cache;
    Log::debug("Load SaveGame Initial Data Cache");
    try {
        if (!files_.exists(CACHE_FILE)) {
            Log::debug("Load SaveGame-InitialDataCache: no file found.");
            cache = std::make_unique<PlayerDataInitialDataCache>();
        } else {
            Log::debug("Load SaveGame-InitialDataCache: file found.");
            auto text = files_.read(CACHE_FILE);
            if (!text || text->empty()) {
                Log::warning("Initial Data cache load json as text failed.");
                Log::debug("Load SaveGame-InitialDataCache: error.");
                cache = std::make_unique<PlayerDataInitialDataCache>();
            } else {
                Log::debug("Initial Data cache load json as text succeeded.");
                try {
                    cache = std::make_unique<PlayerDataInitialDataCache>(
                        PlayerDataInitialDataCache::parse(*text));
                    Log::debug("Load SaveGame-InitialDataCache: loaded successfully.");
                } catch (const std::exception& e) {
                    Log::warning(std::string("Load SaveGame-InitialDataCache: error \n") +
                                 e.what());
                    Log::debug("Load SaveGame-InitialDataCache: error.");
                    cache = std::make_unique<PlayerDataInitialDataCache>();
                }
            }
        }
    } catch (const std::exception& e) {
        Log::warning(std::string("Load SaveGame-InitialDataCache: global error \n") + e.what());
    }
    // Covers the outer catch above, which leaves the pointer null.
    if (!cache) {
        Log::debug("Load SaveGame-InitialDataCache: loaded data is null - resetting cache.");
        cache = std::make_unique<PlayerDataInitialDataCache>();
    }
    return cache;
}

// Expects data that is already loaded, since the merged result is written over the main file at
// once. The samples and the cache are not written, and a failed save shows only through its
// dialog.
void SaveFiles::loadLevelData(PlayerData& playerData) {
    Catalogue::mergeLevels(playerData);
    savePlayerData(playerData);
}

// Saves in the same way as loadLevelData, so calling both writes the main file twice.
void SaveFiles::loadBikeData(PlayerData& playerData) {
    Catalogue::mergeBikes(playerData);
    savePlayerData(playerData);
}

}  // namespace Trelvex
