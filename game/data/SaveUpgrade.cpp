/*
 * Changes loaded player data in place, choosing each step by comparing the save's version with
 * fixed ones, so a single call can apply several steps to an old save. It does not stamp the new
 * version; the caller does that afterwards, and without the stamp the gift would be given again.
 */
#include "game/data/SaveUpgrade.h"

#include <cstdint>

#include "engine/platform/Log.h"
#include "game/util/Utils.h"

namespace Trelvex {
namespace {

constexpr int UPGRADE_GIFT_COINS = 100;

bool below(std::string_view a, std::string_view b) {
    return Utils::CompareVersions(a, b) < 0;
}

}  // namespace

bool upgradeSaveGame(PlayerData& playerData, std::string_view from, std::string_view to,
                     IDataDialogs& dialogs) {
    if (Utils::GetVersionInfo(from).Major >= 1) {
        engine::Log::debug("Upgrading savegame from " + std::string(from) + " to " +
                           std::string(to));
        // Before 7.0.0 recordings carried no driver name.
        if (below(from, "7.0.0") && playerData.clientPlayerName) {
            for (auto& recording : playerData.recordings) {
                recording.playerName = playerData.clientPlayerName;
            }
        }
        // Before 35.2.1 owned bikes counted upgrades from a different base; 0 meant stock.
        if (below(from, "35.2.1")) {
            for (auto& bike : playerData.bikes) {
                if (bike.l) {
                    continue;
                }
                // Only zeros change: counts of 0, 3, 0, 7 become 10, 3, 10, 7.
                for (int32_t* count : {&bike.u0, &bike.u1, &bike.u2, &bike.u3}) {
                    if (*count == 0) {
                        *count = 10;
                    }
                }
            }
        }
    }
    // Both ends are exclusive: 1.0.1 and 49.9.9 are marked, 1.0.0 and 50.0.0 are not.
    if (below("1.0.0", from) && below(from, "50.0.0")) {
        playerData.pre50User = true;
    }
    if (below("1.0.0", from) && below(from, to)) {
        // Tests before adding because signed overflow is undefined: 2147483547 coins still reach
        // the maximum exactly, and anything above that is capped.
        playerData.coins = playerData.coins > INT32_MAX - UPGRADE_GIFT_COINS
                               ? INT32_MAX
                               : playerData.coins + UPGRADE_GIFT_COINS;
        dialogs.ScheduleAlertDialog("upgradeGiftCoins", {std::to_string(UPGRADE_GIFT_COINS)}, "ok");
    }
    return true;
}

}  // namespace Trelvex
