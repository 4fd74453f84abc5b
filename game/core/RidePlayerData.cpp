#include "game/core/RidePlayerData.h"

#include "engine/platform/FileStorage.h"
#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "game/core/Config.h"
#include "game/data/Catalogue.h"
#include "game/data/LevelIds.h"
#include "game/data/SaveFiles.h"

namespace Trelvex {

RidePlayerData::RidePlayerData(const std::filesystem::path& folder)
    : steps_(std::make_unique<PlayerDataRecordings>()), data_(std::make_unique<PlayerData>()) {
    if (!folder.empty()) {
        files_ = std::make_unique<engine::FileStorage>(folder);
        prefs_ = std::make_unique<engine::Preferences>(*files_);
        saves_ =
            std::make_unique<SaveFiles>(*files_, *prefs_, *this, std::string(Config::VERSION()));
        steps_ = std::move(saves_->loadPlayerDataRecordingSteps().data);
        data_ = std::move(saves_->loadPlayerData().data);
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
    const RegionAndLevelNr ids = InferRegionAndLevelNrFromLevelId(levelId);
    const auto type = inferTypeFromLevelId(levelId);
    PlayerLevel* level = data_->GetLevel(ids.regionNr, ids.levelNr, type);
    PlayerRegion* region = data_->GetRegion(ids.regionNr);
    if (level == nullptr || region == nullptr) {
        return false;
    }
    // A developer ride opens what it is asked for.
    region->l = false;
    level->l = false;
    data_->selectedLevelType = type;
    if (type == PlayerLevel::Type::Crazy) {
        data_->selectedCrazyRegionNr = ids.regionNr;
        data_->selectedCrazyLevelNr = ids.levelNr;
    } else {
        data_->selectedRegionNr(ids.regionNr);
        data_->selectedLevelNr(ids.levelNr);
    }
    return data_->currentLevel() == level;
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
