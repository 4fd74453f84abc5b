#include "game/core/MainEventsRules.h"

#include <algorithm>
#include <cmath>

#include "game/core/Config.h"

namespace Trelvex {

int calcEventReward(std::string_view eventType, std::string_view prizeType, int rank) {
    if (prizeType != "default" || rank <= 0) {
        return 0;
    }
    if (rank == 1) {
        return Config::GetPlayer1Prize(eventType);
    }
    if (rank <= 5) {
        return Config::GetPlayers2to5Prize(eventType);
    }
    if (rank <= 10) {
        return Config::GetPlayers6to9Prize(eventType);
    }
    // Single precision and halves to even, so that every rank pays what the prize table says.
    const float share = static_cast<float>(std::max(0, 50 - rank)) / 50.0f;
    const float f = share * static_cast<float>(Config::GetPlayers6to9Prize(eventType)) * 0.3f;
    return static_cast<int>(std::nearbyint(f)) + 50;
}

std::string eventWinDialogKey(std::string_view eventType) {
    return eventType == "weekly" ? "EventWinWeeklyDialog" : "EventWinDailyDialog";
}

}  // namespace Trelvex
