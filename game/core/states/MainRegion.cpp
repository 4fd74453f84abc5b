// Buying a career region for coins before its stars are collected: the unlock button on its
// panel, the confirmation and the purchase.
#include <string>

#include "engine/platform/Log.h"
#include "game/core/Config.h"
#include "game/core/Main.h"
#include "game/data/PlayerData.h"
#include "game/util/Localize.h"
#include "game/util/Utils.h"

namespace Trelvex {

namespace {
// The region an unlock button or its dialog stands for; 0 for any other name.
int regionOfUnlock(std::string_view name) {
    return name == "Region2UnlockBtn" ? 2 : name == "Region3UnlockBtn" ? 3 : 0;
}
}  // namespace

bool Main::handleRegionButtonRelease(std::string_view name) {
    if (name == "Region1UnlockBtn") {
        return true;  // the first region is always open
    }
    const int region = regionOfUnlock(name);
    if (region == 0) {
        return false;
    }
    const PlayerData* data = playerData();
    if (data == nullptr) {
        return true;
    }
    const int price = Config::GetRegionRequirements(region).Coins;
    const std::string nr = std::to_string(region);
    if (data->coins < price) {
        ScheduleNewDialog("RegionUnlockBtn-NotEnoughCoins", true,
                          formatText(Localize("regionUnlockDialogNotEnough"), {nr}),
                          Localize("yes"), Localize("noThanks"), {}, true, -1.0f);
    } else {
        ScheduleNewDialog(
            std::string(name), true,
            formatText(Localize("regionUnlockDialog"), {Utils::formatNumber(price), nr}),
            Localize("yes"), Localize("maybeLater"), {}, true, -1.0f);
    }
    return true;
}

bool Main::handleRegionAnswer(std::string_view action) {
    if (action == "RegionUnlockBtn-NotEnoughCoins") {
        // The coin advert, within the day's limit.
        if (_runningAd == RunningAd::None && coinAdvertsLeftToday()) {
            showRewardedVideoMainMenu();
        }
        return true;
    }
    const int region = regionOfUnlock(action);
    if (region == 0) {
        return false;
    }
    buyRegion(region);
    return true;
}

void Main::buyRegion(int regionNr) {
    PlayerData* data = playerData();
    PlayerRegion* region = data != nullptr ? data->GetRegion(regionNr) : nullptr;
    const int price = Config::GetRegionRequirements(regionNr).Coins;
    // Coins spent elsewhere since the question, or a region opened by its stars meanwhile.
    if (region == nullptr || !region->locked() || data->coins < price) {
        return;
    }
    const int coinsBefore = data->coins;
    PlayerLevel* first = data->GetLevel(regionNr, 1, PlayerLevel::Type::Career);
    const bool firstWasLocked = first != nullptr && first->locked();
    data->coins -= price;
    region->locked(false);
    // What the coins buy is riding there now, not after the previous region's last level.
    if (first != nullptr) {
        first->locked(false);
    }
    if (savePlayerData()) {
        ScheduleAlertDialog(Localize("regionUnlockSuccessDialog"), Localize("awesome"));
        return;
    }
    // Neither the coins nor the region change hands.
    const std::string error = "the player data could not be saved";
    data->coins = coinsBefore;
    region->locked(true);
    if (first != nullptr) {
        first->locked(firstWasLocked);
    }
    savePlayerData();
    engine::Log::warning("region " + std::to_string(regionNr) + " unlock failed: " + error);
    ScheduleErrorDialog("region" + std::to_string(regionNr) + "_unlock_fail:" + error);
}

}  // namespace Trelvex
