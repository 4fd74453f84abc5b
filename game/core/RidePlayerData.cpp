/*
 * Builds a player's progress from a save folder or, when the folder is empty, from the catalogue
 * alone, and picks the level to ride. With a folder, the constructor stacks file storage,
 * preferences and save files, then loads the recording steps, the player data and what belongs to
 * its levels and bikes. Both routes end in Init with the recording steps. save() writes only when
 * the save files were built, so a run without a folder leaves nothing on disk.
 */
#include "game/core/RidePlayerData.h"

#include "engine/platform/FileStorage.h"
#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "game/core/Config.h"
#include "game/data/Catalogue.h"
#include "game/data/LevelIds.h"
#include "game/data/SaveFiles.h"

namespace Trelvex {

bool openAndSelectLevel(PlayerData& data, const std::string& levelId) {
    const RegionAndLevelNr ids = InferRegionAndLevelNrFromLevelId(levelId);
    const auto type = inferTypeFromLevelId(levelId);
    PlayerLevel* level = data.GetLevel(ids.regionNr, ids.levelNr, type);
    PlayerRegion* region = data.GetRegion(ids.regionNr);
    // Both lookups are checked before a lock or the selection is written, so an unknown id changes
    // neither.
    if (level == nullptr || region == nullptr) {
        return false;
    }
    // A developer ride opens what it is asked for.
    region->l = false;
    level->l = false;
    data.selectedLevelType = type;
    // Crazy levels have their own pair of selected numbers, so choosing one leaves the career
    // selection as it was.
    if (type == PlayerLevel::Type::Crazy) {
        data.selectedCrazyRegionNr = ids.regionNr;
        data.selectedCrazyLevelNr = ids.levelNr;
    } else {
        data.selectedRegionNr(ids.regionNr);
        data.selectedLevelNr(ids.levelNr);
    }
    return data.currentLevel() == level;
}

RidePlayerData::RidePlayerData(const std::filesystem::path& folder)
    : steps_(std::make_unique<PlayerDataRecordings>()), data_(std::make_unique<PlayerData>()) {
    if (!folder.empty()) {
        // SaveFiles is given the storage and the preferences; the header declares the members in
        // this order, so it is destroyed before both.
        files_ = std::make_unique<engine::FileStorage>(folder);
        prefs_ = std::make_unique<engine::Preferences>(*files_);
        saves_ =
            std::make_unique<SaveFiles>(*files_, *prefs_, *this, std::string(Config::VERSION()));
        steps_ = std::move(saves_->loadPlayerDataRecordingSteps().data);
        data_ = std::move(saves_->loadPlayerData().data);
        // Both calls fill the object just moved into data_, so they must follow that assignment.
        saves_->loadLevelData(*data_);
        saves_->loadBikeData(*data_);
    } else {
        Catalogue::mergeLevels(*data_);
        Catalogue::mergeBikes(*data_);
    }
    data_->Init(*steps_);
}

RidePlayerData::~RidePlayerData() = default;

bool RidePlayerData::selectLevel(const std::string& levelId) {
    return openAndSelectLevel(*data_, levelId);
}

void RidePlayerData::save() {
    if (saves_) {
        saves_->savePlayerData(*data_, steps_.get());
    }
}

void RidePlayerData::ScheduleFatalErrorDialog(const std::string& errorMsg) {
    engine::Log::warning("fatal: " + errorMsg);
}

void RidePlayerData::ScheduleAlertDialog(const std::string& textKey,
                                         const std::vector<std::string>&, const std::string&) {
    engine::Log::warning("alert: " + textKey);
}

}  // namespace Trelvex
