/*
 * Scores finished rides directly, without a running game, and checks the coins, best times,
 * unlocked levels and recordings that come out. A table case sets up fresh player data, a stored
 * best and an optional ghost, passes a one-step ride through scoreLevelFinish and compares the
 * result, the player data and the recording store. mergeLevels fills the data before any level is
 * looked up, since the pointers from GetLevel are dereferenced at once. The event test scores two
 * rides on the same data, so its second half depends on what the first ride stored.
 */
#include <gtest/gtest.h>

#include "game/core/LevelResults.h"
#include "game/data/Catalogue.h"
#include "game/data/PlayerDataRecordings.h"

namespace Trelvex {
namespace {

// One row of the table: the situation first, the expected outcome after it. Rows are written by
// position, so a field added or moved here has to be moved in each row too.
struct Case {
    const char* name;
    HighscoreType type;
    float storedBest;  // the level's best before the ride (999 = never finished)
    float ghostTime;   // < 0: no ghost recording
    int difficulty;    // the competition opponent's
    float rideTime;
    // Expected:
    bool storedNewBest;
    // Apart from storedNewBest, because a win over the opponent sets it too: a ride of 10.0
    // against a ghost of 12.0 and an own best of 9.0 shows the title and stores nothing.
    bool newBestTitle;
    int coins;
    float bestAfter;
    // Compared with the whole counter and not with a difference, so it relies on new player data
    // starting at 0.
    int beatenGhostsAdded;
};

class ScoringTable : public ::testing::TestWithParam<Case> {};

Recording ghostOf(float time) {
    Recording r("Level-1-1");
    r.InitUnlinkedRecordingSteps();
    r.AddStep(0.2f, 1.0f, 1.0f, 0.0f, false);
    r.SetTime(time);
    return r;
}

TEST_P(ScoringTable, ScoresTheRideOnce) {
    const Case c = GetParam();
    PlayerData data;
    Catalogue::mergeLevels(data);
    data.selectedLevelNr(1);
    data.selectedOpponentDifficulty = c.difficulty;
    PlayerLevel& level = *data.GetLevel(1, 1, PlayerLevel::Type::Career);
    level.pbt = c.storedBest;
    PlayerDataRecordings store;
    // Declared outside the if because input keeps a raw pointer to it until scoring is done.
    std::optional<Recording> ghost;
    if (c.ghostTime >= 0.0f) {
        ghost = ghostOf(c.ghostTime);
    }
    std::optional<Recording> ride(Recording("Level-1-1"));
    ride->InitUnlinkedRecordingSteps();
    ride->AddStep(0.2f, 2.0f, 1.0f, 0.0f, false);
    const int coinsBefore = data.coins;

    LevelFinishInput input;
    input.type = c.type;
    input.levelTime = c.rideTime;
    input.oldRecording = ghost ? &*ghost : nullptr;
    // Becomes the last step of a kept ride: one step goes in, two come out, and the second has x
    // at 50.
    input.finalPose = {50.0f, 3.0f, 10.0f, false};
    const auto result = scoreLevelFinish(data, level, store, ride, input);

    EXPECT_EQ(result.storedNewBest, c.storedNewBest);
    EXPECT_EQ(result.newBestTime, c.newBestTitle);
    EXPECT_EQ(data.coins - coinsBefore, c.coins);
    EXPECT_EQ(result.coinRewardForWin, c.coins);
    EXPECT_FLOAT_EQ(level.pbt, c.bestAfter);
    EXPECT_EQ(data.beatenGhosts, c.beatenGhostsAdded);
    const Recording* kept = data.GetRecording("Level-1-1");
    EXPECT_EQ(kept != nullptr, c.storedNewBest);
    if (kept != nullptr) {
        EXPECT_FLOAT_EQ(kept->time, c.rideTime);
        ASSERT_EQ(kept->GetRecordingStepsForUpload().size(), 2u) << "a last step at the finish";
        EXPECT_FLOAT_EQ(kept->GetRecordingStepsForUpload().back().x, 50.0f);
        EXPECT_NE(store.GetRecordingsObject("Level-1-1"), nullptr) << "steps go to the store";
    }
    // A kept ride leaves the optional empty, and so does a ride without a ghost. For the other
    // rows, such as EqualTime, nothing is asserted about what remains.
    if (c.storedNewBest || c.ghostTime < 0.0f) {
        EXPECT_FALSE(ride) << "a kept ride is handed over";
    }
    if (c.coins > 0) {
        EXPECT_EQ(data.selectedOpponentDifficulty, -1);
        EXPECT_TRUE(result.showBikeShopOnMenuEnter);
    }
    // Holds for losing rows too, since level 1 ends each case with a real best: CompetitionLoss
    // keeps its 9.0, far below 999.
    EXPECT_FALSE(data.GetLevel(1, 2, PlayerLevel::Type::Career)->l) << "level 2 opens";
}

constexpr auto Local = HighscoreType::TimeLocal;
constexpr auto Comp = HighscoreType::TimeCompetition;

INSTANTIATE_TEST_SUITE_P(
    Cases, ScoringTable,
    ::testing::Values(
        // First finish: no best, no recording; at or under the one-star time counts a ghost.
        Case{"FirstFinish", Local, 999.0f, -1.0f, -1, 10.5f, true, true, 0, 10.5f, 1},
        // Equal to the best: nothing is stored.
        Case{"EqualTime", Local, 10.5f, 10.5f, -1, 10.5f, false, false, 0, 10.5f, 0},
        // Faster than the own ghost but slower than one-star: stored, no ghost counted.
        Case{"NewBestSlow", Local, 20.0f, 20.0f, -1, 15.0f, true, true, 0, 15.0f, 0},
        // Beating the opponent but not the own best: title shown, nothing paid or kept.
        Case{"CompetitionWinSlowerThanBest", Comp, 9.0f, 12.0f, 1, 10.0f, false, true, 0, 9.0f, 0},
        // Beating a difficulty-1 opponent with a new best: 40 coins.
        Case{"CompetitionWinDifficulty1", Comp, 12.0f, 11.0f, 1, 10.0f, true, true, 40, 10.0f, 1},
        Case{"CompetitionWinHard", Comp, 12.0f, 11.0f, 0, 10.0f, true, true, 50, 10.0f, 1},
        // Losing the competition without a new best: nothing.
        Case{"CompetitionLoss", Comp, 9.0f, 9.5f, 2, 10.0f, false, false, 0, 9.0f, 0}),
    [](const ::testing::TestParamInfo<Case>& tc) { return std::string(tc.param.name); });

TEST(LevelResults, SelectionAdvancesExceptAfterTheLastCareerLevel) {
    PlayerData data;
    Catalogue::mergeLevels(data);
    for (auto& region : data.regions) {
        region.l = false;
        for (auto& level : region.levels) level.l = false;
    }
    PlayerDataRecordings store;
    // Each call makes a new ride, and data.selectedLevel() resolves the region and level set just
    // before. Level numbers count within their region: (3, 7) is level 67 in total, after 60
    // levels in the first two regions.
    auto finish = [&](int region, int levelNr) {
        data.selectedRegionNr(region);
        data.selectedLevelNr(levelNr);
        std::optional<Recording> ride(Recording("x"));
        ride->InitUnlinkedRecordingSteps();
        LevelFinishInput input;
        input.levelTime = 30.0f;
        return scoreLevelFinish(data, *data.selectedLevel(), store, ride, input);
    };
    finish(1, 5);
    EXPECT_EQ(data.sl, 6);
    EXPECT_EQ(getSelectedPlayerLevelTotalNr(data), 6);
    finish(3, 7);
    EXPECT_EQ(data.sl, 7) << "the last career level (67) stays selected";
    EXPECT_EQ(getSelectedPlayerLevelTotalNr(data), 67);
}

TEST(LevelResults, UnlockRulesAndCoinPrizes) {
    PlayerData data;
    Catalogue::mergeLevels(data);
    data.GetLevel(1, 30, PlayerLevel::Type::Career)->pbt = 40.0f;
    // A best this close to 999 still counts as never finished; an exact comparison would open
    // level 4.
    data.GetLevel(1, 3, PlayerLevel::Type::Career)->pbt = 998.9999f;  // approximately 999
    EXPECT_TRUE(updateLevels(data));
    EXPECT_FALSE(data.GetLevel(2, 1, PlayerLevel::Type::Career)->l)
        << "level 30 opens the next region's first level";
    EXPECT_TRUE(data.GetRegion(2)->l) << "the region itself stays locked";
    EXPECT_TRUE(data.GetLevel(1, 4, PlayerLevel::Type::Career)->l);
    EXPECT_FALSE(updateLevels(data)) << "idempotent";

    // This flag alone is changed before the next pass, so the crazy levels in region 2 need no
    // further best time.
    data.crazyLevelsAvailable = true;
    updateLevels(data);
    for (const auto& level : data.GetRegion(2)->levels) {
        if (level.type == PlayerLevel::Type::Crazy) {
            EXPECT_FALSE(level.l);
        }
    }
    EXPECT_EQ(getCoinRewardForWinByDifficulty(0), 50);
    EXPECT_EQ(getCoinRewardForWinByDifficulty(1), 40);
    EXPECT_EQ(getCoinRewardForWinByDifficulty(2), 30);
    EXPECT_EQ(getCoinRewardForWinByDifficulty(-1), 0);
    EXPECT_TRUE(showCoins(2, true));
    EXPECT_FALSE(showStars(3));
    EXPECT_TRUE(showEvents(8));
}

TEST(LevelResults, EventRidesImproveTheLevelAndTheEventBestOrShowTheStoredRank) {
    PlayerData data;
    Catalogue::mergeLevels(data);
    PlayerDataRecordings store;
    auto ride = [] {
        Recording r("Event-e1-Level-1-2");
        r.InitUnlinkedRecordingSteps();
        r.AddStep(0.2f, 1.0f, 1.0f, 0.0f, false);
        return r;
    };
    EventFinishInput input;
    input.eventUniqueId = "e1";
    input.eventType = "daily";
    input.eventLevelId = "Level-1-2";
    input.prize = "100";
    input.levelTime = 11.5f;

    // The first ride of the event: a new event best and the level's first time.
    Recording first = ride();
    const auto a = scoreEventFinish(data, store, first, input);
    EXPECT_TRUE(a.newEventBest);
    EXPECT_TRUE(a.levelBestImproved);
    EXPECT_FLOAT_EQ(data.GetLevel(1, 2, PlayerLevel::Type::Career)->pbt, 11.5f);
    // Counts although no ghost was set: a first ride against nothing can still add one, as in
    // FirstFinish.
    EXPECT_EQ(data.beatenGhosts, 1);
    ASSERT_NE(data.GetRecording("Level-1-2"), nullptr);
    ASSERT_NE(data.GetRecording("Event-e1-Level-1-2"), nullptr);
    EXPECT_FLOAT_EQ(data.GetRecording("Event-e1-Level-1-2")->time, 11.5f);
    ASSERT_NE(data.GetEvent("e1"), nullptr);
    EXPECT_FLOAT_EQ(data.GetEvent("e1")->pbt, 11.5f);

    // Slower than the stored event best: only the stored rank and the ghost's time show.
    data.GetEvent("e1")->r = 4;
    Recording second = ride();
    input.levelTime = 12.25f;
    input.oldRecording = data.GetRecording("Event-e1-Level-1-2");
    input.eventHasTimeLeft = false;
    const auto b = scoreEventFinish(data, store, second, input);
    EXPECT_FALSE(b.newEventBest);
    EXPECT_FALSE(b.levelBestImproved);
    EXPECT_EQ(b.rankShown, 4);
    ASSERT_TRUE(b.oldBestTimeShown);
    EXPECT_FLOAT_EQ(*b.oldBestTimeShown, 11.5f);
    EXPECT_FLOAT_EQ(data.GetEvent("e1")->pbt, 11.5f);
    EXPECT_TRUE(data.GetEvent("e1")->e) << "expired once it has no time left";
    EXPECT_FLOAT_EQ(data.GetRecording("Event-e1-Level-1-2")->time, 11.5f);
}

}  // namespace
}  // namespace Trelvex
