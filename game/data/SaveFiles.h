#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/FileStorage.h"
#include "engine/platform/Preferences.h"
#include "game/core/Config.h"
#include "game/data/DataDialogs.h"
#include "game/data/PlayerData.h"
#include "game/data/PlayerDataInitialDataCache.h"
#include "game/data/PlayerDataRecordings.h"

namespace Trelvex {

// The player's progress on disk: "savegame.dat" (the player data without samples),
// "savegame-recording-steps.dat" (the samples of every stored recording),
// "savegame-initial-data-cache.dat" (the last downloaded global best times) and the
// preference "savegamehash". Every file is replaced atomically, so a crash or a full disk
// during a save leaves the old or the new file, never a broken one.
class SaveFiles final {
public:
    static constexpr std::string_view MAIN_FILE = Config::SAVEGAME_PATH;
    static constexpr std::string_view STEPS_FILE = Config::SAVEGAME_RECORDING_STEPS_PATH;
    static constexpr std::string_view CACHE_FILE = Config::SAVEGAME_INITIAL_DATA_CACHE_PATH;
    static constexpr std::string_view HASH_KEY = Config::SAVEGAME_HASH_KEY;
    // Where a steps file that could not be read is kept (with ".2", ".3"... after the first).
    static constexpr std::string_view DAMAGED_STEPS_FILE = "savegame-recording-steps.damaged.dat";

    template <typename T>
    struct Loaded {
        std::unique_ptr<T> data;  // never null
        bool saveGameExists = false;
        bool success = false;
        // The file exists but could not be read or parsed (only the steps load sets it).
        bool damaged = false;
    };

    // What the load found when it compared "savegame.dat" with the stored hash.
    enum class HashCheck { NotLoaded, Matched, NoHashStored, Mismatched };

    SaveFiles(engine::FileStorage& files, engine::Preferences& preferences, IDataDialogs& dialogs,
              std::string runningVersion);

    // Writes the main file and the hash always, the steps file when `steps` is given, the cache
    // file when `cache` is given. False (with a warning and the fatal dialog) when the main
    // file, the hash or the steps file could not be written; a cache that cannot be written is
    // only logged.
    bool savePlayerData(const PlayerData& playerData, const PlayerDataRecordings* steps = nullptr,
                        const PlayerDataInitialDataCache* cache = nullptr);
    void savePlayerDataWithoutResult(const PlayerData& playerData) { savePlayerData(playerData); }

    // Each reads its file, logs, schedules the dialogs of its failures and returns the result
    // the start-up sequence hands to its callback. None of them ever writes a file except the
    // main load's re-save after the file was read and filled successfully. The steps load, the
    // first step of the start, also removes temp files that crashed saves left behind.
    // A damaged steps file schedules no dialog: the result says `damaged` and the start asks.
    Loaded<PlayerDataRecordings> loadPlayerDataRecordingSteps();
    // Renames a damaged steps file out of the way so the start can go on without ghosts; the
    // name it was kept under, or nothing when the rename failed.
    std::optional<std::string> setDamagedStepsFileAside();
    Loaded<PlayerData> loadPlayerData();
    std::unique_ptr<PlayerDataInitialDataCache> loadInitialDataCache();

    // The catalogue steps of the start-up: merge, then save the main file.
    void loadLevelData(PlayerData& playerData);
    void loadBikeData(PlayerData& playerData);

    HashCheck lastHashCheck() const { return hashCheck_; }
    const std::string& runningVersion() const { return runningVersion_; }
    IDataDialogs& dialogs() { return dialogs_; }

private:
    void checkHash(std::string_view text);
    void removeStaleTempFiles();

    engine::FileStorage& files_;
    engine::Preferences& preferences_;
    IDataDialogs& dialogs_;
    std::string runningVersion_;
    HashCheck hashCheck_ = HashCheck::NotLoaded;
};

}  // namespace Trelvex
