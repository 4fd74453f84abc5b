/*
 * Supplies the level list with the crazy levels' selection and contents, both read from the player
 * data. fill hands each region panel its region, lock and availability, and updates the level
 * details only while they are open.
 */
#include "game/ui/UiRefsCrazyLevels.h"

#include "game/data/PlayerData.h"
#include "game/ui/UiRefsCrazyLevelsRegion.h"
#include "game/ui/UiRefsSingleplayerLevelDetails.h"

namespace Trelvex {

// A level number below 1 means nothing is selected. The two outputs are then left untouched, so
// the result must be checked before they are used.
bool UiRefsCrazyLevels::selectedLevel(int& region, int& level) {
    if (playerData == nullptr || playerData->selectedCrazyLevelNr < 1) {
        return false;
    }
    region = playerData->selectedCrazyRegionNr;
    level = playerData->selectedCrazyLevelNr;
    return true;
}

void UiRefsCrazyLevels::fill(const PlayerData& data) {
    for (UiRefsSingleplayerRegion* panel : regions()) {
        const PlayerRegion* region = data.GetRegion(panel->RegionNr);
        panel->playerRegion = region;
        const bool regionLocked = region == nullptr || region->locked();
        // A region absent from the player data counts as locked, but available crazy levels
        // override either lock.
        panel->locked = !data.crazyLevelsAvailable && regionLocked;
        panel->AvailableForUnlock = false;
        if (auto* crazy = dynamic_cast<UiRefsCrazyLevelsRegion*>(panel)) {
            crazy->CrazyLevelsAvailable = data.crazyLevelsAvailable;
        }
    }
    if (LevelDetails && LevelDetails->isShown()) {
        const PlayerLevel* level = data.GetLevel(
            data.selectedCrazyRegionNr, data.selectedCrazyLevelNr, PlayerLevel::Type::Crazy);
        // Levels are numbered on across regions, ten to a region: region 2, level 3 gives (2 - 1)
        // * 10 + 3 = 13.
        LevelDetails->Level = (data.selectedCrazyRegionNr - 1) * 10 + data.selectedCrazyLevelNr;
        LevelDetails->LocalPlayerBestTimeInSec =
            level != nullptr ? level->playerBestTime() : PlayerLevel::NOT_FINISHED;
        if (level != nullptr) {
            LevelDetails->Star0Time = level->star0Time;
            LevelDetails->Star1Time = level->star1Time;
            LevelDetails->Star2Time = level->star2Time;
        }
    }
}

}  // namespace Trelvex
