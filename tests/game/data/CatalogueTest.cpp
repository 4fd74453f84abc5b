/*
 * Checks how the catalogue tables are merged into a PlayerData and how level ids are written and
 * read. Merging into an empty PlayerData gives the fresh game; merging into a saved one keeps the
 * player's values and fills in star limits and bike requirements from the tables. Two tests also
 * query the tables directly through starTimes and bike. The id helpers are plain functions and
 * need no merge.
 */
#include <gtest/gtest.h>

#include "game/data/Catalogue.h"
#include "game/data/LevelIds.h"

namespace Trelvex {
namespace {

using Type = PlayerLevel::Type;

TEST(Catalogue, FreshGameAfterTheMerge) {
    PlayerData data;
    Catalogue::mergeLevels(data);
    Catalogue::mergeBikes(data);
    ASSERT_EQ(data.regions.size(), 3u);
    // Levels of both types share one list: region 1 has 30 career and 10 crazy levels, hence 40.
    const size_t levelsPerRegion[] = {40, 35, 30};
    // Counts from 0 to index the array while r.nr counts from 1, so the order of the regions is
    // checked too.
    int region = 0;
    for (const auto& r : data.regions) {
        EXPECT_EQ(r.nr, region + 1);
        EXPECT_EQ(r.l, r.nr != 1);
        EXPECT_EQ(r.levels.size(), levelsPerRegion[region]);
        for (const auto& level : r.levels) {
            // All three conditions are needed: other regions also have a career level 1, and
            // region 1 also has a crazy level 1.
            const bool first = r.nr == 1 && level.nr == 1 && level.type == Type::Career;
            EXPECT_EQ(level.l, !first) << r.nr << "/" << level.nr;
            EXPECT_EQ(level.pbt, 999.0f);
            EXPECT_EQ(level.stars(), 0);
        }
        ++region;
    }
    // Crazy levels follow the career levels in the same region object.
    EXPECT_EQ(data.regions.front().levels.back().type, Type::Crazy);
    EXPECT_EQ(data.regions.front().levels.back().nr, 10);
    ASSERT_EQ(data.bikes.size(), 8u);
    for (const auto& bike : data.bikes) {
        EXPECT_EQ(bike.l, bike.id != 1) << bike.id;
    }
    EXPECT_EQ(data.collectedStars(), 0);
}

TEST(Catalogue, StarTimesOfTheTables) {
    struct Case {
        Type type;
        int region, level;
        float one, two, three;
    };
    for (Case c :
         {Case{Type::Career, 1, 1, 11, 10.5f, 10}, Case{Type::Career, 1, 11, 40, 37, 33.7f},
          Case{Type::Career, 2, 7, 36, 28, 26}, Case{Type::Career, 3, 7, 58, 52, 44},
          Case{Type::Career, 3, 30, 46, 37, 35}, Case{Type::Crazy, 1, 10, 44, 40, 39},
          Case{Type::Crazy, 2, 2, 15, 11.5f, 10.5f}}) {
        // A new PlayerData for each case, so the limits can only come from this merge.
        PlayerData data;
        Catalogue::mergeLevels(data);
        const auto* level = data.GetLevel(c.region, c.level, c.type);
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->star0Time, c.one);
        EXPECT_EQ(level->star1Time, c.two);
        EXPECT_EQ(level->star2Time, c.three);
    }
    // Region 2 stops at crazy level 5 and there is no region 4; both lookups come back empty
    // instead of failing.
    EXPECT_FALSE(Catalogue::starTimes(Type::Crazy, 2, 6));
    EXPECT_FALSE(Catalogue::starTimes(Type::Career, 4, 1));
}

TEST(Catalogue, MergeKeepsProgressAndUnknownEntries) {
    PlayerData data;
    PlayerRegion saved(1, false);
    // Saved levels carry limits of 0, so their stars depend on the merge. Level 1 gets 11 / 10.5 /
    // 10, and its time of 10.4 beats 10.5 but not 10, which makes two stars.
    saved.levels.emplace_back(Type::Career, 1, false, 10.4f, 0, 0, 0);
    saved.levels.emplace_back(Type::Career, 2, false, 12.0f, 0, 0, 0);
    saved.levels.emplace_back(Type::Career, 31, false, 50.0f, 0, 0, 0);  // unknown here
    data.regions.push_back(saved);
    PlayerBike bike4(4, false);
    bike4.u0 = 3;
    bike4.u1 = 10;
    data.bikes.push_back(bike4);
    data.bikes.push_back(PlayerBike(9, false));  // unknown here

    Catalogue::mergeLevels(data);
    Catalogue::mergeBikes(data);

    const auto* level1 = data.GetLevel(1, 1, Type::Career);
    EXPECT_EQ(level1->pbt, 10.4f);
    EXPECT_EQ(level1->stars(), 2);
    EXPECT_EQ(data.GetLevel(1, 2, Type::Career)->stars(), 1);
    const auto* level31 = data.GetLevel(1, 31, Type::Career);
    ASSERT_NE(level31, nullptr);
    EXPECT_FALSE(level31->l);
    EXPECT_EQ(level31->pbt, 50.0f);
    // 40 levels from the tables plus the unknown level 31. The two known saved levels are matched
    // by number and not added again.
    EXPECT_EQ(data.GetRegion(1)->levels.size(), 41u);

    const auto* bike = data.GetBike(4);
    EXPECT_FALSE(bike->l);
    // Saved values survive, while the requirements below, which the save never set, come from the
    // table.
    EXPECT_EQ(bike->u0, 3);
    EXPECT_EQ(bike->u1, 10);
    EXPECT_EQ(bike->coins, 3100);
    EXPECT_EQ(bike->beatenGhosts, 350);
    EXPECT_EQ(bike->daysPlayedInARow, 8);
    EXPECT_FALSE(bike->watchedAds);
    ASSERT_NE(data.GetBike(9), nullptr);
    // Eight catalogue bikes plus the unknown bike 9; bike 4 is updated in its existing entry.
    EXPECT_EQ(data.bikes.size(), 9u);
}

TEST(Catalogue, BikesAndFactors) {
    const auto bike2 = Catalogue::bike(2);
    EXPECT_EQ(bike2.coins, 0);
    EXPECT_EQ(bike2.watchedAds, 15);
    EXPECT_FALSE(bike2.collectedStars);
    // A watched-adverts requirement of 0 means none.
    PlayerBike b(1, true);
    b.loadData(0, 1, 1, 1, 1, {}, {}, {}, {}, 0, {}, {}, {}, {});
    EXPECT_FALSE(b.watchedAds);
    EXPECT_EQ(b.coins, 0);

    auto factors = bikeFactors(Catalogue::bike(1));
    EXPECT_FLOAT_EQ(factors.topSpeed, 0.1f);
    EXPECT_FLOAT_EQ(factors.acceleration, 0.0f);
    EXPECT_FLOAT_EQ(factors.handling, 0.3f);
    EXPECT_FLOAT_EQ(factors.boost, 0.0f);
    // Works on a copy of the bike. Setting u1 to 5 lifts the top speed factor from 0.1 to 0.15.
    auto upgraded = Catalogue::bike(1);
    upgraded.u1 = 5;
    EXPECT_FLOAT_EQ(bikeFactors(upgraded).topSpeed, 0.15f);
}

TEST(LevelIds, FormatAndParse) {
    // A level number of -1 means no level, so there is no id at all.
    EXPECT_EQ(getRecordingId(Type::Career, 1, -1), std::nullopt);
    EXPECT_EQ(getRecordingId(Type::Crazy, 2, 5), "CrazyLevel-2-5");
    EXPECT_EQ(getRecordingId(Type::Career, 2, 14), "Level-2-14");
    EXPECT_EQ(getRecordingIdForEvent("ab12", "Level-1-3"), "Event-ab12-Level-1-3");
    EXPECT_EQ(inferTypeFromLevelId("CrazyLevel-1-3"), Type::Crazy);
    EXPECT_EQ(inferTypeFromLevelId("Level-1-3"), Type::Career);
    struct Case {
        const char* id;
        int region, level;
    };
    // Region and number are read independently, and a missing or non-numeric piece becomes -1:
    // "Level-x-3" still yields level 3. Pieces after the second number are ignored, and the prefix
    // makes no difference.
    for (Case c : {Case{"Level", -1, -1}, Case{"Level-x-3", -1, 3}, Case{"Level-4", 4, -1},
                   Case{"Level-2-14", 2, 14}, Case{"CrazyLevel-2-14", 2, 14},
                   Case{"Level--", -1, -1}, Case{"Level-2-14-9", 2, 14}}) {
        EXPECT_EQ(InferRegionAndLevelNrFromLevelId(c.id), (RegionAndLevelNr{c.region, c.level}))
            << c.id;
    }
    PlayerRegion region2(2, false);
    PlayerLevel level1(Type::Career, 1, false, 999, 0, 0, 0);
    // The total number runs on across regions: the 30 career levels of region 1 come first, so
    // level 1 of region 2 is 31.
    EXPECT_EQ(getPlayerLevelTotalNr(level1, region2), 31);
}

}  // namespace
}  // namespace Trelvex
