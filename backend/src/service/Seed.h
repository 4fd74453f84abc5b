#pragma once
// House riders: the service's own drivers, whose rides are recordings ridden by the level
// checker's bot at three paces, so that a fresh service offers a rival of every difficulty
// on every level, in its lists and its events. Loaded by `trelvex-service seed FOLDER`.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "backend/src/service/Rides.h"
#include "backend/src/service/Storage.h"

namespace Trelvex::Service {

struct HouseRider {
    const char* fileSuffix;  // "<level><suffix>.bot.json"
    const char* publicId;
    const char* name;  // says that the rider is the house's, and fits the game's short lists
};

// The bot's best, then just under the two-star and under the one-star time.
const std::vector<HouseRider>& houseRiders();

struct SeedReport {
    int rides = 0;                      // loaded (already there or not: loading is idempotent)
    std::vector<std::string> problems;  // files that do not read; nothing is stored then
    // Rides that read but the service would not list (as an upload of them would not be):
    // left out, the rest loaded.
    std::vector<std::string> skipped;
};

// Reads every "*.bot.json" of `folder` (the level checker's recording files); when all of them
// read as rides of catalogue levels, makes the house riders and replaces their rides
// with these, then enters them into the given events. With a problem nothing is stored.
SeedReport seedHouseRiders(Storage& storage, const std::filesystem::path& folder,
                           const RideLimits& limits, const std::vector<std::string>& eventIds,
                           int64_t nowMs);

}  // namespace Trelvex::Service
