#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/ui/UiQuery.h"
#include "game/core/LevelRun.h"
#include "game/data/PlayerData.h"
#include "game/data/PlayerDataJson.h"
#include "game/ui/UiRefsMenuHeader.h"
#include "game/ui/UiRefsSingleplayer.h"
#include "game/ui/UiRefsSingleplayerLevelBtn.h"
#include "tests/game/journey/Journey.h"

namespace Trelvex {
namespace {

using testing::Journey;
using testing::TempFolder;

TEST(Journey, AFirstStartGoesFromTheTermsToTheSecondLevelAndComesBackToTheSameProgress) {
    TempFolder folder;
    // The first start as a player goes through it; the browser check rides the same file.
    nlohmann::json firstRunEvents = nlohmann::json::parse(
        std::ifstream(std::string(TRELVEX_SOURCE_DIR) + "/tests/game/journey/first-level.json"));
    ASSERT_TRUE(firstRunEvents.contains("events"));
    // Continue has opened the next level's details: its start button is there at once.
    firstRunEvents["events"].push_back(
        {{"t", 24.0}, {"type", "press"}, {"name", "SinglePlayerStartLevelBtn"}});
    const std::string firstRun = firstRunEvents.dump();
    {
        Journey journey(folder.path, firstRun);
        journey.runFor(22.5);
        ASSERT_EQ(journey.failure, "");
        Main& main = journey.main();
        EXPECT_EQ(main.state(), State::Menu) << "back from the results";
        const PlayerData& data = *main.playerData();
        const PlayerLevel* first = data.GetLevel(1, 1, PlayerLevel::Type::Career);
        ASSERT_NE(first, nullptr);
        EXPECT_LT(first->pbt, first->star0Time) << "level 1 ridden to the goal";
        EXPECT_FALSE(data.GetLevel(1, 2, PlayerLevel::Type::Career)->l) << "level 2 is open";
        const auto* career = journey.game->world.findObjectOfType<UiRefsSingleplayer>(true);
        ASSERT_NE(career, nullptr);
        EXPECT_TRUE(career->isShown() && career->isLevelDetailsShown()) << "level 2's details";
        EXPECT_EQ(data.sl, 2);
        EXPECT_EQ(journey.preferences.getInt("terms-accepted", 0), 1);
        journey.runFor(4.0);
        ASSERT_EQ(journey.failure, "");
        EXPECT_EQ(main.state(), State::Game);
        EXPECT_EQ(main.ride().levelId(), "Level-1-2");
    }
    // A second start on the same folder: no terms, the menu, the same progress.
    Journey again(folder.path, R"({"events": [
        {"t": 2.0, "type": "press", "name": "SingleplayerBtn"}
    ]})");
    again.runFor(1.0);
    EXPECT_EQ(again.main().state(), State::Menu);
    again.runFor(2.0);
    ASSERT_EQ(again.failure, "") << "no terms dialog in the way";
    const PlayerData& data = *again.main().playerData();
    EXPECT_FALSE(data.GetLevel(1, 2, PlayerLevel::Type::Career)->l);
    EXPECT_LT(data.GetLevel(1, 1, PlayerLevel::Type::Career)->pbt, 11.0f);
}

// From a save with coins: the bike store (the second bike of its list bought, its engine
// upgraded twice), the hat store (a hat bought and worn), then a ride on the bought bike; the
// save on disk holds all of it.
TEST(Journey, CoinsBuyABikeItsUpgradesAndAHatThatTheNextRideUses) {
    TempFolder folder;
    {
        Journey first(folder.path, R"({"events": [
            {"t": 1.0, "type": "press", "name": "TermsAcceptBtn"}
        ]})");
        first.runFor(2.0);
        PlayerData& data = *first.main().playerData();
        data.coins = 6000;
        for (int level = 1; level <= 5; ++level) {
            data.GetLevel(1, level, PlayerLevel::Type::Career)->l = false;
        }
        data.bikeShopAvailable = data.bikeShopIntroShown = true;
        ASSERT_TRUE(first.main().savePlayerData());
    }
    Journey journey(folder.path, R"({"events": [
        {"t": 1.5, "type": "press", "name": "HeaderMenuStoreBikeBtn"},
        {"t": 2.0, "type": "press", "name": "NextBikeBtn"},
        {"t": 2.5, "type": "press", "name": "BuyBikeBtn"},
        {"t": 3.5, "type": "press", "name": "DialogYesBtn"},
        {"t": 4.0, "type": "press", "name": "UpgradeEngineBtn"},
        {"t": 4.5, "type": "press", "name": "UpgradeEngineBtn"},
        {"t": 5.0, "type": "press", "name": "StoreBikesBackBtn"},
        {"t": 6.0, "type": "press", "name": "HeaderMenuStoreDecoBtn"},
        {"t": 7.0, "type": "press", "name": "NextDecoHatBtn"},
        {"t": 7.5, "type": "press", "name": "BuyDecoBtn"},
        {"t": 8.5, "type": "press", "name": "StoreDecorationsBackBtn"},
        {"t": 9.5, "type": "press", "name": "SingleplayerBtn"},
        {"t": 10.5, "type": "press", "name": "LevelBtn", "index": 0},
        {"t": 11.5, "type": "press", "name": "SinglePlayerStartLevelBtn"}
    ]})");
    journey.runFor(14.0);
    ASSERT_EQ(journey.failure, "");
    Main& main = journey.main();
    EXPECT_EQ(main.state(), State::Game);
    const PlayerData& data = *main.playerData();
    // 6000 - 2000 for the bike - 30 - 35 for two engine steps - the hat.
    EXPECT_FALSE(data.unlockedDecos.empty()) << "a hat bought";
    EXPECT_FALSE(data.equippedDecos.empty()) << "and worn";
    EXPECT_LT(data.coins, 6000 - 2065);
    const PlayerData saved = parsePlayerData(journey.files.read("savegame.dat").value_or(""));
    EXPECT_EQ(saved.coins, data.coins);
    EXPECT_EQ(saved.sbi, 7) << "the second bike of the list, bought and ridden";
    EXPECT_FALSE(saved.GetBike(7)->locked());
    EXPECT_EQ(saved.GetBike(7)->u1, 2);
    EXPECT_EQ(saved.unlockedDecos, data.unlockedDecos);
    EXPECT_EQ(saved.equippedDecos, data.equippedDecos);
}

// The place among the visible level buttons of that level, -1 when it is not on the screen.
int visibleLevelButton(const engine::World& world, const char* name, int region, int level) {
    const auto buttons = engine::findVisibleButtons(world, name);
    for (size_t i = 0; i < buttons.size(); ++i) {
        const auto* refs = buttons[i].object->getComponent<UiRefsSingleplayerLevelBtn>();
        if (refs != nullptr && refs->Region == region && refs->Level == level) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// A player who rode the first two regions to three stars: the menu opens the next regions by
// their stars and the crazy levels, and the first level of each region and a crazy level start
// from their buttons.
TEST(Journey, TheFirstLevelOfEveryRegionAndACrazyLevelStartFromTheMenu) {
    TempFolder folder;
    {
        Journey journey(folder.path, R"({"events": [
            {"t": 1.0, "type": "press", "name": "TermsAcceptBtn"}
        ]})");
        journey.runFor(2.0);
        ASSERT_EQ(journey.failure, "");
        PlayerData& data = *journey.main().playerData();
        for (int region = 1; region <= 2; ++region) {
            for (int nr = 1; nr <= 30; ++nr) {
                PlayerLevel* level = data.GetLevel(region, nr, PlayerLevel::Type::Career);
                ASSERT_NE(level, nullptr);
                level->pbt = level->star2Time;
            }
        }
        journey.runFor(0.5);
        ASSERT_TRUE(journey.main().savePlayerData());
    }
    struct Case {
        const char* list;    // the menu button to the level list
        const char* button;  // the level buttons' name
        int region, level;
        const char* id;
    };
    const Case cases[] = {
        {"SingleplayerBtn", "LevelBtn", 1, 1, "Level-1-1"},
        {"SingleplayerBtn", "LevelBtn", 2, 1, "Level-2-1"},
        {"SingleplayerBtn", "LevelBtn", 3, 1, "Level-3-1"},
        {"CrazyLevelsBtn", "CrazyLevelBtn", 1, 1, "CrazyLevel-1-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Journey journey(folder.path, R"({"events": []})");
        journey.runFor(3.0);
        Main& main = journey.main();
        ASSERT_EQ(main.state(), State::Menu);
        // What the progress opened is told in dialogs first (the store, the crazy levels).
        for (int i = 0; i < 10 && main.getCurrentlyShownDialogData() != nullptr; ++i) {
            journey.runFor(1.0);
            journey.press("DialogOkBtn");
        }
        journey.press(c.list);
        const engine::World& world = journey.game->world;
        int index = visibleLevelButton(world, c.button, c.region, c.level);
        // The list opens at the last region and scrolls sideways: a swipe to the right brings
        // the region before into view, one to the left the next.
        for (int swipe = 0; swipe < 8 && index < 0; ++swipe) {
            const auto shown = engine::findVisibleButtons(world, c.button);
            ASSERT_FALSE(shown.empty());
            // Panels hold rows of ten: the leftmost button shown tells the column in view.
            const auto* first = shown.front().object->getComponent<UiRefsSingleplayerLevelBtn>();
            const bool earlier =
                c.region < first->Region ||
                (c.region == first->Region && (c.level - 1) % 10 < (first->Level - 1) % 10);
            const char* swipeRight = R"(
                {"t": 0.0, "type": "touch", "id": 1, "phase": "down", "x": 200, "y": 360},
                {"t": 0.1, "type": "touch", "id": 1, "phase": "move", "x": 600, "y": 360},
                {"t": 0.2, "type": "touch", "id": 1, "phase": "up", "x": 1000, "y": 360})";
            const char* swipeLeft = R"(
                {"t": 0.0, "type": "touch", "id": 1, "phase": "down", "x": 1000, "y": 360},
                {"t": 0.1, "type": "touch", "id": 1, "phase": "move", "x": 600, "y": 360},
                {"t": 0.2, "type": "touch", "id": 1, "phase": "up", "x": 200, "y": 360})";
            journey.play(earlier ? swipeRight : swipeLeft);
            journey.runFor(1.5);
            index = visibleLevelButton(world, c.button, c.region, c.level);
        }
        ASSERT_GE(index, 0) << "the level's button is on the screen";
        journey.press(c.button, index);
        journey.press("SinglePlayerStartLevelBtn");
        journey.runFor(2.0);
        ASSERT_EQ(journey.failure, "");
        EXPECT_EQ(main.state(), State::Game);
        EXPECT_EQ(main.ride().levelId(), c.id);
    }
}

// A press of a button that is not on the screen ends the script with its name and time.
TEST(Journey, APressOfAButtonThatIsNotThereFailsTheScript) {
    TempFolder folder;
    Journey journey(folder.path, R"({"events": [
        {"t": 1.0, "type": "press", "name": "SinglePlayerStartLevelBtn"}
    ]})");
    journey.runFor(2.0);
    EXPECT_EQ(journey.failure, "no visible button \"SinglePlayerStartLevelBtn\" at t=1.00 s");
}

// The star count of the menu header follows the screen it is over, whichever way the player
// came there: back from a ride onto the career list of a new player, or back from the career
// list onto the main menu of a player with a few levels open.
TEST(Journey, TheMenuHeaderCountsStarsOverTheCareerListAndTheMenuOfAnAdvancedPlayer) {
    struct Case {
        const char* name;
        int openLevels;
        const char* script;
        double runFor;
    };
    const Case cases[] = {
        {"a new player's career list after leaving a ride", 1, R"({"events": [
            {"t": 2.0, "type": "press", "name": "SingleplayerBtn"},
            {"t": 3.0, "type": "press", "name": "LevelBtn", "index": 0},
            {"t": 4.0, "type": "press", "name": "SinglePlayerStartLevelBtn"},
            {"t": 6.0, "type": "press", "name": "InGameStartLevelBtn"},
            {"t": 6.5, "type": "press", "name": "InGamePauseBtn"},
            {"t": 7.5, "type": "press", "name": "InGamePauseExitBtn"}
         ]})",
         9.0},
        // Five open levels have opened the bike store: its introduction is answered first.
        {"the main menu back from the career list", 5, R"({"events": [
            {"t": 1.5, "type": "press", "name": "DialogOkBtn"},
            {"t": 2.0, "type": "press", "name": "SingleplayerBtn"},
            {"t": 3.0, "type": "press", "name": "SinglePlayerBackBtn"}
         ]})",
         4.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        {
            Journey first(folder.path, R"({"events": [
                {"t": 1.0, "type": "press", "name": "TermsAcceptBtn"}
            ]})");
            first.runFor(2.0);
            PlayerData& data = *first.main().playerData();
            for (int level = 1; level <= c.openLevels; ++level) {
                data.GetLevel(1, level, PlayerLevel::Type::Career)->l = false;
            }
            ASSERT_TRUE(first.main().savePlayerData());
        }
        Journey journey(folder.path, c.script);
        journey.runFor(c.runFor);
        ASSERT_EQ(journey.failure, "");
        ASSERT_EQ(journey.main().state(), State::Menu);
        const auto* header = journey.game->world.findObjectOfType<UiRefsMenuHeader>(true);
        ASSERT_NE(header, nullptr);
        ASSERT_TRUE(header->StarsCtn);
        EXPECT_TRUE(header->StarsCtn->activeInHierarchy());
    }
}

}  // namespace
}  // namespace Trelvex
