#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/Clock.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/World.h"
#include "game/bike/Bike.h"
#include "game/data/PlayerData.h"
#include "game/data/SaveFiles.h"
#include "game/input/ControlSchemePreference.h"
#include "tests/game/settings/ScriptedGame.h"

namespace Trelvex {
namespace {

using testing::press;
using testing::TempFolder;

#ifndef NDEBUG
// A debug build: the panel's scheme switch lasts until the game is closed, the coins go down
// and are saved.
TEST(DebugPanel, SwitchesTheSchemeForThisRunAndTakesCoins) {
    TempFolder folder;
    testing::ScriptedGame game(folder.path);
    game.play(press(game.at(1.0), "TermsAcceptBtn") + "," + press(game.at(2.0), "DebugBtn") + "," +
              press(game.at(2.3), "DebugSwitchControlsTiltBtn") + "," +
              press(game.at(2.5), "DebugCoinsMinusBtn") + "," +
              press(game.at(2.7), "DebugHideDebugBtn") + "," + press(game.at(3.0), "SettingsBtn"));
    game.runFor(3.5);
    ASSERT_EQ(game.failure, "");
    EXPECT_EQ(game.main().ControlScheme, ControlScheme::TiltToRotate);
    EXPECT_FALSE(game.preferences.hasKey(CONTROL_SCHEME_PREFERENCE)) << "not kept";
    EXPECT_EQ(game.main().playerData()->coins, 300);
}

// Each counter button changes its own count by one step; the saved ones are still changed
// after a restart, the others (counts of this run) are not written.
TEST(DebugPanel, TheCounterButtonsChangeTheirCountAndSaveIt) {
    struct Row {
        const char* button;
        std::function<int32_t&(PlayerData&)> count;
        int delta;
        bool kept;  // what the next start (on the same day) still has
    };
    const std::vector<Row> rows = {
        {"DebugCoinsMinusBtn", [](PlayerData& d) -> int32_t& { return d.coins; }, -200, true},
        {"DebugPlusHighscoreBtn", [](PlayerData& d) -> int32_t& { return d.beatenGhosts; }, 1,
         true},
        {"DebugCoinAdPlusBtn", [](PlayerData& d) -> int32_t& { return d.watchedAds; }, 1, true},
        {"DebugCoinAdPlusBtn",
         [](PlayerData& d) -> int32_t& { return d.adsShownForCoinRewardToday; }, 1, true},
        {"DebugRetryAdPlusBtn",
         [](PlayerData& d) -> int32_t& { return d.adsShownForRetriesInThisSession; }, 1, false},
    };
    TempFolder folder;
    PlayerData fresh;
    engine::FixedClock today(0, {2026, 12, 23});
    const auto onToday = [&today](MainSetup& setup) { setup.clock = &today; };
    {
        testing::ScriptedGame game(folder.path, onToday);
        std::string script =
            press(game.at(1.0), "TermsAcceptBtn") + "," + press(game.at(2.0), "DebugBtn");
        double t = 2.3;
        std::vector<std::string> pressed;
        for (const Row& row : rows) {
            if (pressed.empty() || pressed.back() != row.button) {
                script += "," + press(game.at(t), row.button);
                pressed.emplace_back(row.button);
                t += 0.2;
            }
        }
        game.play(script);
        game.runFor(t + 0.3);
        ASSERT_EQ(game.failure, "");
        PlayerData& data = *game.main().playerData();
        for (const Row& row : rows) {
            EXPECT_EQ(row.count(data), row.count(fresh) + row.delta) << row.button;
        }
    }
    testing::ScriptedGame again(folder.path, onToday);
    again.runFor(2.0);
    PlayerData& data = *again.main().playerData();
    for (const Row& row : rows) {
        EXPECT_EQ(row.count(data), row.count(fresh) + (row.kept ? row.delta : 0)) << row.button;
    }
}

// "Level success" gives the chosen level the time of one star more each press and moves on to
// the next level, which opens; saved at once.
TEST(DebugPanel, LevelSuccessBeatsTheNextStarTimeAndMovesOn) {
    TempFolder folder;
    testing::ScriptedGame game(folder.path);
    const std::string selectFirst =
        press(game.at(1.0), "TermsAcceptBtn") + "," + press(game.at(2.0), "SingleplayerBtn") + "," +
        press(game.at(3.0), "LevelBtn", 0) + "," + press(game.at(4.0), "LevelDetailsBackBtn") +
        "," + press(game.at(4.5), "SinglePlayerBackBtn") + "," + press(game.at(5.0), "DebugBtn") +
        "," + press(game.at(5.3), "DebugLevelSuccessBtn");
    game.play(selectFirst);
    game.runFor(5.6);
    ASSERT_EQ(game.failure, "");
    PlayerData& data = *game.main().playerData();
    const PlayerLevel& first = *data.GetLevel(1, 1, PlayerLevel::Type::Career);
    EXPECT_FLOAT_EQ(first.pbt, first.star0Time - 0.1f);
    EXPECT_EQ(first.stars(), 1);
    EXPECT_EQ(data.sl, 2);
    EXPECT_FALSE(data.GetLevel(1, 2, PlayerLevel::Type::Career)->l);
    const int saves = game.main().playerDataSavesForTesting();

    data.sl = 1;  // the first level again: the next press is worth its second star
    game.play(press(game.at(0.2), "DebugLevelSuccessBtn"));
    game.runFor(0.4);
    EXPECT_FLOAT_EQ(first.pbt, first.star1Time - 0.1f);
    EXPECT_EQ(first.stars(), 2);
    EXPECT_GT(game.main().playerDataSavesForTesting(), saves);
}

// The bike buttons hold for every ride of this run: the ride's bike has the values 1 (or 0).
TEST(DebugPanel, TheBikeButtonsSetTheValuesOfTheNextRide) {
    TempFolder folder;
    testing::ScriptedGame game(folder.path);
    game.play(press(game.at(1.0), "TermsAcceptBtn") + "," + press(game.at(2.0), "DebugBtn") + "," +
              press(game.at(2.3), "DebugTopBikeBtn") + "," +
              press(game.at(2.5), "DebugHideDebugBtn") + "," +
              press(game.at(3.0), "SingleplayerBtn") + "," + press(game.at(4.0), "LevelBtn", 0) +
              "," + press(game.at(5.0), "SinglePlayerStartLevelBtn"));
    game.runFor(7.0);
    ASSERT_EQ(game.failure, "");
    ASSERT_EQ(game.main().state(), State::Game);
    Bike* bike = game.game->world.findObjectOfType<Bike>(true);
    ASSERT_NE(bike, nullptr);
    Bike top;
    top.SetBikeValues(1.0f, 1.0f, 1.0f, 1.0f);
    EXPECT_FLOAT_EQ(bike->maxVelocity, top.maxVelocity);
    EXPECT_FLOAT_EQ(bike->TorqueForce, top.TorqueForce);
    EXPECT_FLOAT_EQ(bike->boosterDuration, top.boosterDuration);
}

// Deleting the save quits, and the next start is a first start of a new player.
TEST(DebugPanel, DeletingThePlayerDataQuitsAndTheNextStartIsAFirstStart) {
    TempFolder folder;
    {
        int quits = 0;
        testing::ScriptedGame game(
            folder.path, [&quits](MainSetup& main) { main.quit = [&quits] { ++quits; }; });
        game.play(press(game.at(1.0), "TermsAcceptBtn") + "," + press(game.at(2.0), "DebugBtn") +
                  "," + press(game.at(2.3), "DebugCoinsMinusBtn") + "," +
                  press(game.at(2.6), "DebugDeletePlayerDataBtn"));
        game.runFor(3.0);
        ASSERT_EQ(game.failure, "");
        EXPECT_EQ(quits, 1);
        EXPECT_FALSE(game.files.exists(SaveFiles::MAIN_FILE));
        EXPECT_FALSE(game.files.exists(SaveFiles::STEPS_FILE));
        EXPECT_FALSE(game.preferences.hasKey(SaveFiles::HASH_KEY));
        EXPECT_FALSE(game.main().savePlayerData()) << "nothing writes it back before the end";
    }
    testing::ScriptedGame again(folder.path);
    again.runFor(2.0);
    EXPECT_TRUE(again.main().FirstStart);
    EXPECT_EQ(again.main().playerData()->coins, PlayerData{}.coins);
}
#else
// A release build has no way into the panel.
TEST(DebugPanel, IsNotThereInARelease) {
    TempFolder folder;
    testing::ScriptedGame game(folder.path);
    game.play(press(game.at(1.0), "TermsAcceptBtn") + "," + press(game.at(2.0), "DebugBtn"));
    game.runFor(2.5);
    EXPECT_NE(game.failure, "");
}
#endif

}  // namespace
}  // namespace Trelvex
