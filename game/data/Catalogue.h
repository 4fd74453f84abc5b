#pragma once
#include <array>
#include <cstdint>

#include "game/data/PlayerData.h"

namespace Trelvex {

// The content tables compiled into the game: star times of every level, bike ratings, prices
// and requirements. None of it is saved; it is merged into the loaded data at every start, so
// a new version can change times and prices without touching existing saves.
namespace Catalogue {

struct StarTimes {
    float one;    // star0Time
    float two;    // star1Time
    float three;  // star2Time
};

constexpr int CAREER_REGIONS = 3;
constexpr int CAREER_LEVELS_PER_REGION = 30;
constexpr int CRAZY_REGIONS = 2;
constexpr int BIKE_COUNT = 8;

// Star times of a career or crazy level; nothing for a level the catalogue does not have.
std::optional<StarTimes> starTimes(PlayerLevel::Type type, int regionNr, int levelNr);
int crazyLevelCount(int regionNr);

// The catalogue bike with its fourteen values, locked.
PlayerBike bike(int32_t id);

// Adds missing regions and levels (locked, not finished), gives every known level its star
// times, and opens region 1 with its first career level. Progress already in `data` stays.
void mergeLevels(PlayerData& data);
// Gives every bike its price, ratings and requirements, adds missing ones locked, opens bike 1.
void mergeBikes(PlayerData& data);

}  // namespace Catalogue

// The physics factors of a bike: (rating - 1 + upgrades / 10) / 10 each.
struct BikeFactors {
    float topSpeed = 0.0f;
    float acceleration = 0.0f;
    float handling = 0.0f;
    float boost = 0.0f;
};
BikeFactors bikeFactors(const PlayerBike& bike);

}  // namespace Trelvex
