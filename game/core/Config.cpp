/*
 * Holds the lookups of Config that need code: the version text, event prizes by type and rank
 * group, and what a region asks before it opens. None keeps state, and an unknown event type or
 * region gives zeros, not an error.
 */
#include "game/core/Config.h"

#ifndef TRELVEX_VERSION
#define TRELVEX_VERSION "0.0.0"
#endif

namespace Trelvex {

std::string_view Config::VERSION() {
    return TRELVEX_VERSION;
}

int Config::GetPlayer1Prize(std::string_view eventType) {
    if (eventType == "daily")
        return EVENT_DAILY_PRIZE_PLAYER1;
    if (eventType == "weekly")
        return EVENT_WEEKLY_PRIZE_PLAYER1;
    return 0;
}

int Config::GetPlayers2to5Prize(std::string_view eventType) {
    if (eventType == "daily")
        return EVENT_DAILY_PRIZE_PLAYERS2TO5;
    if (eventType == "weekly")
        return EVENT_WEEKLY_PRIZE_PLAYERS2TO5;
    return 0;
}

int Config::GetPlayers6to9Prize(std::string_view eventType) {
    if (eventType == "daily")
        return EVENT_DAILY_PRIZE_PLAYERS6TO9;
    if (eventType == "weekly")
        return EVENT_WEEKLY_PRIZE_PLAYERS6TO9;
    return 0;
}

RegionRequirements Config::GetRegionRequirements(int regionIndex) {
    if (regionIndex < 2 || regionIndex > 5) {
        return {};
    }
    // Region 2 asks for 40 * (2 - 1) = 40 stars, region 5 for 160.
    return RegionRequirements{2000, 40 * (regionIndex - 1), 0, 0};
}

}  // namespace Trelvex
