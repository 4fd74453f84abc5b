/*
 * Feeds the career list from the player data: selectedLevel picks the level the list opens at, and
 * fill hands each region panel its data, lock state and unlock terms, and refreshes the level
 * details while they are open. Only fields are set here; the panels and the details draw them in
 * their own refresh.
 */
#include "game/ui/UiRefsSingleplayer.h"

#include "game/core/Config.h"
#include "game/data/PlayerData.h"
#include "game/ui/UiRefsSingleplayerLevelDetails.h"
#include "game/ui/UiRefsSingleplayerRegion.h"

namespace Trelvex {

// Writes region and level only when it returns true. A stored level number of 1 or more wins;
// otherwise the choice is worked out from what is unlocked.
bool UiRefsSingleplayer::selectedLevel(int& region, int& level) {
    if (playerData == nullptr) {
        return false;
    }
    if (playerData->selectedLevelNr() >= 1) {
        region = playerData->selectedRegionNr();
        level = playerData->selectedLevelNr();
        return true;
    }
    // The last unlocked region and its last unlocked career level.
    const PlayerRegion* last = nullptr;
    // No early exit: each unlocked region replaces the one before, so the last in stored order
    // wins.
    for (const PlayerRegion& r : playerData->regions) {
        if (!r.locked()) {
            last = &r;
        }
    }
    if (last == nullptr) {
        return false;
    }
    int lastLevel = 0;
    for (const PlayerLevel& l : last->levels) {
        if (l.type == PlayerLevel::Type::Career && !l.locked()) {
            lastLevel = l.nr;
        }
    }
    if (lastLevel < 1) {
        return false;
    }
    region = last->nr;
    level = lastLevel;
    if (onAutoSelectedLevel) {
        onAutoSelectedLevel(region, level);
    }
    return true;
}

void UiRefsSingleplayer::fill(const PlayerData& data) {
    // A locked region is on offer only if the panel before it is open, so regions() must come in
    // unlock order. With region 1 open and 2 and 3 locked, panel 2 is on offer and panel 3 is not.
    bool previousUnlocked = true;
    for (UiRefsSingleplayerRegion* panel : regions()) {
        const PlayerRegion* region = data.GetRegion(panel->RegionNr);
        panel->playerRegion = region;
        panel->locked = region == nullptr || region->locked();
        panel->AvailableForUnlock = previousUnlocked;
        const RegionRequirements need = Config::GetRegionRequirements(panel->RegionNr);
        panel->requiredStars = need.CollectedStars;
        panel->requiredWins = need.MultiplayerWins;
        panel->requiredBeatenGhosts = need.BeatenGhosts;
        panel->ShowUnlockForCoins = need.Coins > 0;
        panel->Price = need.Coins;
        if (panel->locked && panel->AvailableForUnlock) {
            panel->Stars = data.collectedStars();
            panel->Wins = data.multiplayerWins;
            panel->BeatenGhosts = data.beatenGhosts;
        }
        previousUnlocked = !panel->locked;
    }
    if (LevelDetails && LevelDetails->isShown()) {
        const PlayerLevel* level = data.GetLevel(data.selectedRegionNr(), data.selectedLevelNr(),
                                                 PlayerLevel::Type::Career);
        // Thirty levels a region: region 2, level 5 gives 35.
        LevelDetails->Level = (data.selectedRegionNr() - 1) * 30 + data.selectedLevelNr();
        if (level != nullptr) {
            LevelDetails->LocalPlayerBestTimeInSec = level->playerBestTime();
            LevelDetails->Star0Time = level->star0Time;
            LevelDetails->Star1Time = level->star1Time;
            LevelDetails->Star2Time = level->star2Time;
        }
    }
}

}  // namespace Trelvex
