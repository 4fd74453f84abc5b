/*
 * Holds the star times and bike values as constant tables and merges them into the loaded player
 * data. mergeLevels builds whole regions of locked levels, with times looked up through starTimes,
 * and mergeBikes does the same with bike(); both unlock the starting entries last. Region and
 * level numbers count from 1, the arrays from 0. bikeFactors stands apart and turns a bike's
 * ratings and upgrade steps into physics values.
 */
#include "game/data/Catalogue.h"

namespace Trelvex::Catalogue {
namespace {

using Type = PlayerLevel::Type;

// One, two and three stars per level; regions 2 and 3 differ only in levels 1 to 7.
constexpr StarTimes CAREER[CAREER_REGIONS][CAREER_LEVELS_PER_REGION] = {
    {{11, 10.5f, 10}, {12, 11, 9},     {14, 12.5f, 11}, {33, 31.5f, 30},    {36, 34, 32},
     {34, 32.5f, 30}, {39, 37.5f, 33}, {42, 38, 32},    {59.5f, 58, 53.5f}, {41, 37, 32},
     {40, 37, 33.7f}, {41, 39, 38},    {35, 30, 29},    {44, 40, 38.5f},    {56, 48, 47},
     {46, 42, 40.5f}, {56, 51, 48.5f}, {32, 27, 24.5f}, {55, 47, 42.5f},    {48, 39.5f, 33},
     {54, 45, 43},    {46, 37.5f, 36}, {51, 45, 42.5f}, {26, 21, 16},       {59.5f, 53, 51.5f},
     {59, 56, 53.5f}, {51, 46, 40.5f}, {46, 39, 34.5f}, {41, 34, 33},       {43, 35, 30}},
    {{47, 42.5f, 40.5f}, {39, 34, 31.5f}, {35, 30, 29.5f}, {44, 37, 34.5f}, {37, 32.5f, 31.5f},
     {32, 23, 20},       {36, 28, 26},    {33, 28, 25},    {40, 30, 20},    {33, 27, 22},
     {26, 21, 18},       {35, 28, 23},    {41, 29, 24},    {35, 30, 25},    {22, 16, 13},
     {36, 26, 22},       {44, 38, 33},    {59.5f, 54, 45}, {59, 45, 35},    {37, 28, 21},
     {40, 30, 20},       {42, 33, 26},    {50, 40, 35},    {40, 25, 15},    {50, 38, 30},
     {59, 50, 45},       {45, 35, 30},    {40, 30, 27},    {44, 36, 34},    {46, 37, 35}},
    {{35, 30, 26}, {26, 22, 20}, {40, 35, 30}, {34, 32, 30}, {45, 35, 30}, {46, 42, 38},
     {58, 52, 44}, {33, 28, 25}, {40, 30, 20}, {33, 27, 22}, {26, 21, 18}, {35, 28, 23},
     {41, 29, 24}, {35, 30, 25}, {22, 16, 13}, {36, 26, 22}, {44, 38, 33}, {59.5f, 54, 45},
     {59, 45, 35}, {37, 28, 21}, {40, 30, 20}, {42, 33, 26}, {50, 40, 35}, {40, 25, 15},
     {50, 38, 30}, {59, 50, 45}, {45, 35, 30}, {40, 30, 27}, {44, 36, 34}, {46, 37, 35}},
};

// The length of the crazy tables is the number of levels: crazyLevelCount reads it, so a new row
// adds a level without another constant to change.
constexpr StarTimes CRAZY_REGION_1[] = {
    {24, 17, 13},    {20, 15, 13.5f}, {18, 10, 8},  {30, 22, 13}, {30, 24, 20},
    {31, 25, 23.5f}, {34, 26, 23},    {35, 28, 23}, {38, 35, 28}, {44, 40, 39},
};
constexpr StarTimes CRAZY_REGION_2[] = {
    {13, 7, 6}, {15, 11.5f, 10.5f}, {33, 27, 24}, {40, 36, 30}, {45, 41, 40},
};

// Builds a region in which everything is locked and unfinished. The result of starTimes is
// dereferenced without a test, which holds because `nr` stays within the limits starTimes checks.
// For career levels `regionNr` must be 1 to CAREER_REGIONS; a crazy region without a table simply
// gets no levels.
PlayerRegion buildRegion(int regionNr, Type type) {
    PlayerRegion region(regionNr, true);
    const int count = type == Type::Career ? CAREER_LEVELS_PER_REGION : crazyLevelCount(regionNr);
    for (int nr = 1; nr <= count; ++nr) {
        auto times = *starTimes(type, regionNr, nr);
        region.levels.emplace_back(type, nr, true, PlayerLevel::NOT_FINISHED, times.one, times.two,
                                   times.three);
    }
    return region;
}

}  // namespace

int crazyLevelCount(int regionNr) {
    if (regionNr == 1) {
        return static_cast<int>(std::size(CRAZY_REGION_1));
    }
    return regionNr == 2 ? static_cast<int>(std::size(CRAZY_REGION_2)) : 0;
}

// Checks both numbers before indexing, as a table read out of bounds would be undefined. Career
// region 2, level 1 reads CAREER[1][0], which is 47, 42.5 and 40.5.
std::optional<StarTimes> starTimes(PlayerLevel::Type type, int regionNr, int levelNr) {
    if (levelNr < 1) {
        return std::nullopt;
    }
    if (type == Type::Career) {
        if (regionNr < 1 || regionNr > CAREER_REGIONS || levelNr > CAREER_LEVELS_PER_REGION) {
            return std::nullopt;
        }
        return CAREER[regionNr - 1][levelNr - 1];
    }
    // Also rejects unknown regions: their count is 0 and `levelNr` is at least 1 here. That leaves
    // just regions 1 and 2 for the choice below, so a third crazy table would have to be added
    // there as well as in crazyLevelCount.
    if (levelNr > crazyLevelCount(regionNr)) {
        return std::nullopt;
    }
    return regionNr == 1 ? CRAZY_REGION_1[levelNr - 1] : CRAZY_REGION_2[levelNr - 1];
}

// An id without a case gives a locked bike that has no values loaded.
PlayerBike bike(int32_t id) {
    using V = PlayerBike::Value;
    // An empty value means the bike does not have that requirement, which is different from a
    // requirement of 0.
    const V none;
    PlayerBike b(id, true);
    // coins, topspeed, acceleration, handling, boost, then the requirements beatenGhosts,
    // collectedStars, collectedStarsInRegion, multiplayerWins, watchedAds, daysPlayed,
    // daysPlayedInARow, beatenFriends, beatenFriendsInRegion.
    switch (id) {
        case 1:
            return b.loadData(0, 2, 1, 4, 1, none, none, none, none, none, none, none, none, none);
        case 2:
            // The arguments go by position, so one left out shifts all that follow. Here the price
            // is 0, the ratings are 3, 2, 4 and 1, and the bike asks for 40 beaten ghosts, 15
            // watched adverts and 3 days played in a row.
            return b.loadData(0, 3, 2, 4, 1, 40, none, none, none, 15, none, 3, none, none);
        case 3:
            return b.loadData(2750, 3, 2, 5, 2, none, none, none, none, 45, 10, none, none, none);
        case 4:
            return b.loadData(3100, 3, 4, 4, 3, 350, none, none, none, none, none, 8, none, none);
        case 5:
            return b.loadData(3400, 3, 4, 4, 5, none, none, none, none, 95, 25, none, none, none);
        case 6:
            return b.loadData(4500, 5, 3, 4, 5, 450, none, none, none, 120, 30, none, none, none);
        case 7:
            // No requirements at all: this bike can only be had for its 2000 coins.
            return b.loadData(2000, 3, 2, 4, 2, none, none, none, none, none, none, none, none,
                              none);
        case 8:
            return b.loadData(6500, 8, 7, 7, 6, 750, none, none, none, none, 60, none, none, none);
        default:
            return b;
    }
}

void mergeLevels(PlayerData& data) {
    // Crazy levels live in the same region objects as the career levels, after them.
    data.AddRegion(buildRegion(1, Type::Career));
    data.AddRegion(buildRegion(1, Type::Crazy));
    data.AddRegion(buildRegion(2, Type::Career));
    data.AddRegion(buildRegion(2, Type::Crazy));
    data.AddRegion(buildRegion(3, Type::Career));
    // Always open, so the first level can be played whatever the save says.
    data.GetRegion(1)->l = false;
    // Has to follow the AddRegion calls, which make sure that region 1 and its first level exist;
    // the pointers are not tested.
    data.GetLevel(1, 1, Type::Career)->l = false;
}

void mergeBikes(PlayerData& data) {
    // BIKE_COUNT and the cases in bike() must grow together, or the new id is merged without price
    // and ratings.
    for (int32_t id = 1; id <= BIKE_COUNT; ++id) {
        data.AddBike(bike(id));
    }
    data.GetBike(1)->l = false;
}

}  // namespace Trelvex::Catalogue

namespace Trelvex {

// The upgrade counters are not in the order of the factors: `u1` belongs to top speed and `u0` to
// acceleration. Ten steps weigh as much as one rating point, so a rating of 8 with 5 steps gives
// (8 - 1 + 0.5) / 10 = 0.75. A missing rating counts as 0 and, without steps, gives -0.1.
BikeFactors bikeFactors(const PlayerBike& bike) {
    auto factor = [](const PlayerBike::Value& rating, int32_t upgrades) {
        return (static_cast<float>(rating.value_or(0)) - 1.0f + upgrades / 10.0f) / 10.0f;
    };
    return {factor(bike.topspeed, bike.u1), factor(bike.acceleration, bike.u0),
            factor(bike.handling, bike.u2), factor(bike.boost, bike.u3)};
}

}  // namespace Trelvex
