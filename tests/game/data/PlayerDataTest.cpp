/*
 * Checks the rules PlayerData keeps in memory, with no save file involved. Tests about levels,
 * regions and stars start from catalogueGame(), while the others fill an empty PlayerData by hand.
 * Refused selections leave the old value in place and write a log line, so those tests check both
 * the value and the captured log. Lookups return pointers into the data, which lets a test change
 * a level or region directly and then ask for the result.
 */
#include <gtest/gtest.h>

#include "engine/platform/Log.h"
#include "game/data/Catalogue.h"
#include "game/data/PlayerData.h"
#include "game/data/PlayerDataRecordings.h"

namespace Trelvex {
namespace {

using Type = PlayerLevel::Type;

// Tests follow the pointers from GetLevel and GetRegion without a null check, which relies on
// these merges having created the entries.
PlayerData catalogueGame() {
    PlayerData data;
    Catalogue::mergeLevels(data);
    Catalogue::mergeBikes(data);
    return data;
}

TEST(PlayerLevel, StarLimitsAreInclusive) {
    // A time equal to a limit still earns its star: 10.5 gives two and 11.0 gives one. Just above
    // the best limit, 10.001 drops from three to two.
    struct Case {
        float bestTime;
        int stars;
    };
    // Star limits 11 / 10.5 / 10 (region 1, level 1).
    for (Case c : {Case{10.0f, 3}, Case{10.001f, 2}, Case{10.4f, 2}, Case{10.5f, 2}, Case{10.9f, 1},
                   Case{11.0f, 1}, Case{11.1f, 0}, Case{999.0f, 0}}) {
        PlayerLevel level(Type::Career, 1, false, c.bestTime, 11.0f, 10.5f, 10.0f);
        EXPECT_EQ(level.stars(), c.stars) << c.bestTime;
    }
    // Before the catalogue merge the limits are 0: no stars, except for a time of 0 or less.
    EXPECT_EQ(PlayerLevel(Type::Career, 1, false, 12.0f, 0, 0, 0).stars(), 0);
    // A time of 0 meets all three limits of 0, so it counts as three stars.
    EXPECT_EQ(PlayerLevel(Type::Career, 1, false, 0.0f, 0, 0, 0).stars(), 3);
}

TEST(PlayerData, SelectionRefusesLockedRegionsAndLevels) {
    engine::LogCapture log;
    auto data = catalogueGame();
    data.GetRegion(2)->l = false;
    // The region can now be chosen, but its levels keep their own flag, so picking level 7 below
    // is still refused and the number stays at -1.
    data.selectedRegionNr(2);
    EXPECT_EQ(data.selectedRegionNr(), 2);
    data.selectedLevelNr(7);
    EXPECT_EQ(data.selectedLevelNr(), -1);
    EXPECT_TRUE(log.contains("Level 2.7 is locked."));
    // The same call now succeeds with nothing but the level's own flag changed.
    data.GetLevel(2, 7, Type::Career)->l = false;
    data.selectedLevelNr(7);
    EXPECT_EQ(data.selectedLevelNr(), 7);
    EXPECT_EQ(data.selectedLevel(), data.GetLevel(2, 7, Type::Career));
    // -1 clears the selection and is not looked up as a level.
    data.selectedLevelNr(-1);
    EXPECT_EQ(data.selectedLevelNr(), -1);

    data.selectedRegionNr(3);
    EXPECT_EQ(data.selectedRegionNr(), 2);
    EXPECT_TRUE(log.contains("Region 3 is locked."));

    // The crazy selection is separate from the career one: currentRegion() gives region 1 although
    // region 2 is still selected for career.
    data.selectedLevelType = Type::Crazy;
    data.selectedCrazyLevelNr = 4;
    EXPECT_EQ(data.currentLevel(), data.GetLevel(1, 4, Type::Crazy));
    EXPECT_EQ(data.currentRegion(), data.GetRegion(1));
}

TEST(PlayerData, LastUnlockedLevelFollowsProgress) {
    auto data = catalogueGame();
    EXPECT_EQ(data.GetLastUnlockedLevel(Type::Career), data.GetLevel(1, 1, Type::Career));
    // No crazy level qualifies in a fresh game, so the result is null and callers must check it.
    EXPECT_EQ(data.GetLastUnlockedLevel(Type::Crazy), nullptr);
    for (int nr = 1; nr <= 30; ++nr) {
        data.GetLevel(1, nr, Type::Career)->l = false;
    }
    data.GetLevel(2, 1, Type::Career)->l = false;  // opened by finishing level 30
    // Level 2.1 is already open, but its region is not, so the search stays at 1.30. Once the
    // region opens below, 2.1 becomes the answer without any change to the level.
    EXPECT_EQ(data.GetLastUnlockedLevel(Type::Career), data.GetLevel(1, 30, Type::Career));
    EXPECT_EQ(data.GetLastUnlockedRegion(), data.GetRegion(1));
    data.GetRegion(2)->l = false;  // bought
    EXPECT_EQ(data.GetLastUnlockedLevel(Type::Career), data.GetLevel(2, 1, Type::Career));
    EXPECT_EQ(data.GetLastUnlockedRegion(), data.GetRegion(2));
}

TEST(PlayerData, StarsAreCountedOverBothLevelTypes) {
    auto data = catalogueGame();
    data.GetLevel(1, 1, Type::Career)->pbt = 10.0f;  // 3
    data.GetLevel(1, 2, Type::Career)->pbt = 11.5f;  // 1
    data.GetLevel(1, 1, Type::Crazy)->pbt = 16.0f;   // 2
    data.GetLevel(2, 1, Type::Career)->pbt = 40.5f;  // 3
    // 3 + 1 + 2 + 3 makes 9 in all, and 6 of them belong to region 1 because its crazy level
    // counts as well. A region that doesn't exist has 0 stars.
    EXPECT_EQ(data.collectedStars(), 9);
    EXPECT_EQ(data.CollectedStarsInRegion(1), 6);
    EXPECT_EQ(data.CollectedStarsInRegion(2), 3);
    EXPECT_EQ(data.CollectedStarsInRegion(7), 0);
}

TEST(PlayerData, RecordingsAndEventsKeepOnePerId) {
    PlayerData data;
    Recording a("Level-1-1"), b("Level-1-2"), newer("Level-1-1");
    newer.SetTime(12.5f);
    data.AddRecording(a);
    data.AddRecording(b);
    // Shares its id with the first entry, so it takes that entry's place and the list stays at
    // two.
    data.AddRecording(newer);
    ASSERT_EQ(data.recordings.size(), 2u);
    EXPECT_EQ(data.recordings.front().time, 12.5f);  // replaced in place
    data.RemoveRecording("Level-1-1");
    data.RemoveRecording("Level-9-9");
    ASSERT_EQ(data.recordings.size(), 1u);
    EXPECT_EQ(data.GetRecording("Level-1-2")->id, "Level-1-2");
    EXPECT_EQ(data.GetRecording("Level-1-1"), nullptr);

    data.AddEvent("e1", "daily", "Level-1-3", -1, "500", false, false, 9999.0f);
    data.AddEvent("e1", "daily", "Level-1-3", 2, "500", true, false, 31.0f);  // never merges
    EXPECT_EQ(data.events.size(), 2u);
    // With two events under one id, the lookup returns the earlier one, rank -1. Removing the id
    // takes away just that entry, and the one with rank 2 then comes to light.
    EXPECT_EQ(data.GetEvent("e1")->Rank(), -1);
    data.RemoveEvent("e1");
    data.RemoveEvent("missing");
    ASSERT_EQ(data.events.size(), 1u);
    EXPECT_EQ(data.GetEvent("e1")->Rank(), 2);
}

TEST(PlayerData, InitLinksRecordingsOrEmptiesTheStepsStore) {
    PlayerDataRecordings shared;
    shared.AddRecordingsObject(std::make_shared<RecordingSteps>("Level-3-3"));
    PlayerData noRecordings;
    // Without recordings nothing can refer to the steps, so Init empties the shared store.
    noRecordings.Init(shared);
    EXPECT_TRUE(shared.recordingStepsObjects.empty());

    shared.AddRecordingsObject(std::make_shared<RecordingSteps>("orphan"));
    auto steps = std::make_shared<RecordingSteps>("Level-1-1");
    steps->AddStep(0.2f, 1, 2, 3, false);
    shared.AddRecordingsObject(steps);
    PlayerData data;
    data.AddRecording(Recording("Level-1-1"));
    data.Init(shared);
    // Compares pointers: the recording uses the very object in the store, so steps added through
    // one are seen through the other.
    EXPECT_EQ(data.GetRecording("Level-1-1")->recordingSteps, steps);
    EXPECT_NE(shared.GetRecordingsObject("orphan"), nullptr);  // kept in the file
}

TEST(PlayerData, TouchLayoutKeepsThreeDecimals) {
    PlayerData data;
    // Each value is stored as a whole number of thousandths: 0.1234 becomes 123. -0.0625 gives
    // -62.5, a tie that goes to the even -62.
    data.TouchBrake({0.1234f, 2.0f, -0.0625f, 0.0f});
    EXPECT_EQ(data.touchBreak, (Vec4{123, 2000, -62, 0}));
    auto back = data.TouchBrake();
    EXPECT_FLOAT_EQ(back[0], 0.123f);
    EXPECT_FLOAT_EQ(back[1], 2.0f);
    EXPECT_FLOAT_EQ(back[2], -0.062f);
    EXPECT_EQ(back[3], 0.0f);
    // Setting the brake area must leave the speed area as it was.
    EXPECT_TRUE(data.touchSpeed.isZero());
}

TEST(PlayerData, DaysPlayed) {
    struct Case {
        const char* what;
        engine::LocalDate last;
        int dpiar;
        engine::LocalDate today;
        bool counts;
        int expectedRun;
    };
    // A gap of exactly one day extends the run, a longer gap starts it again at 1, and the same or
    // an earlier day isn't counted. The February rows show that real calendar days are used: the
    // step to 1 March is one day in 2027, but two in 2028.
    const Case cases[] = {
        {"first start with the defaults", {1970, 1, 1}, 1, {2026, 12, 23}, true, 1},
        {"same day again", {2026, 12, 23}, 4, {2026, 12, 23}, false, 4},
        {"next day", {2026, 12, 22}, 4, {2026, 12, 23}, true, 5},
        {"two days later", {2026, 12, 21}, 4, {2026, 12, 23}, true, 1},
        {"new year", {2026, 12, 31}, 2, {2027, 1, 1}, true, 3},
        {"28 February to 1 March", {2027, 2, 28}, 2, {2027, 3, 1}, true, 3},
        {"leap day skipped", {2028, 2, 28}, 2, {2028, 3, 1}, true, 1},
        {"clock set back", {2026, 12, 24}, 3, {2026, 12, 23}, false, 3},
    };
    for (const auto& c : cases) {
        PlayerData data;
        data.lastPlayedYear = c.last.year;
        data.lastPlayedMonth = c.last.month;
        data.lastPlayedDay = c.last.day;
        data.dpiar = c.dpiar;
        // Starts at 4 so both directions show: a run of 5 raises the maximum, and a restart at 1
        // leaves it alone.
        data.daysPlayedInARowMax = 4;
        const int daysBefore = data.daysPlayed;
        EXPECT_EQ(data.CountDayPlayed(c.today), c.counts) << c.what;
        EXPECT_EQ(data.daysPlayed, daysBefore + (c.counts ? 1 : 0)) << c.what;
        EXPECT_EQ(data.daysPlayedInARow(), c.expectedRun) << c.what;
        EXPECT_EQ(data.daysPlayedInARowMax, std::max(4, c.expectedRun)) << c.what;
        if (c.counts) {
            EXPECT_EQ(data.lastPlayedYear, c.today.year) << c.what;
            EXPECT_EQ(data.lastPlayedMonth, c.today.month) << c.what;
            EXPECT_EQ(data.lastPlayedDay, c.today.day) << c.what;
        }
    }
}

TEST(PlayerData, DecorationStrings) {
    PlayerData data;
    // The "x" is no number and is skipped on reading, without losing the entries around it.
    data.unlockedDecos = "3,x,7";
    EXPECT_EQ(data.GetUnlockedDecorations(),
              (std::vector{PlayerDecoration::CrownHat, PlayerDecoration::KnightHat}));
    EXPECT_TRUE(data.HasDecorationUnlocked(PlayerDecoration::KnightHat));
    data.UnlockDecoration(PlayerDecoration::BeachHat);
    EXPECT_EQ(data.unlockedDecos, "3,7,1");  // the bad piece is gone once written back

    // Unlocking doesn't equip: three decorations are unlocked by now and none is worn.
    EXPECT_FALSE(data.HasAnyDecorationsEquipped());
    data.EquipDecoration(PlayerDecoration::BeachHat);
    // Equipping twice stores the number once, so a single unequip is enough to remove it.
    data.EquipDecoration(PlayerDecoration::BeachHat);
    EXPECT_EQ(data.equippedDecos, "1");
    data.UnequipDecoration(PlayerDecoration::BeachHat);
    EXPECT_EQ(data.equippedDecos, "");
    EXPECT_FALSE(data.HasDecorationEquipped(PlayerDecoration::BeachHat));
}

}  // namespace
}  // namespace Trelvex
