/*
 * Forces coins and bike upgrade counts back into their allowed ranges in place, collecting one
 * line per change for the log and the caller.
 */
#include "game/data/StoreValues.h"

#include <algorithm>

#include "engine/platform/Log.h"
#include "game/core/Config.h"
#include "game/data/PlayerData.h"

namespace Trelvex {

std::vector<std::string> clampStoreValues(PlayerData& data) {
    std::vector<std::string> repairs;
    if (data.coins < 0) {
        repairs.push_back("coins " + std::to_string(data.coins) + " set to 0");
        data.coins = 0;
    }
    for (PlayerBike& bike : data.bikes) {
        for (const BikePart part : BIKE_PARTS) {
            // Must be a reference, so that the assignment below reaches the bike itself.
            int32_t& n = bike.upgrades(part);
            // With a maximum of 20, -3 becomes 0 and 25 becomes 20.
            const int32_t fixed = std::clamp<int32_t>(n, 0, Config::MAX_BIKE_UPGRADES);
            if (fixed != n) {
                // Built before the assignment, because the line quotes the old value.
                repairs.push_back("bike " + std::to_string(bike.id) + " upgrade " +
                                  std::to_string(static_cast<int>(part)) + ": " +
                                  std::to_string(n) + " set to " + std::to_string(fixed));
                n = fixed;
            }
        }
    }
    for (const std::string& line : repairs) {
        engine::Log::warning("savegame: " + line);
    }
    return repairs;
}

}  // namespace Trelvex
