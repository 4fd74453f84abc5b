#include <gtest/gtest.h>

#include <string>

#include "game/bike/Character.h"
#include "game/core/LevelRun.h"
#include "game/data/PlayerData.h"
#include "game/data/PlayerDataJson.h"
#include "game/data/PlayerDecorationInfos.h"
#include "game/data/SaveFiles.h"
#include "tests/game/ride/GameRig.h"
#include "tests/game/settings/ScriptedGame.h"

namespace Trelvex {
namespace {

using testing::GameRig;
using testing::ScriptedGame;
using testing::TempFolder;

// A player with coins and a few levels behind them, the introductions seen, the terms taken.
void prepareSave(const std::filesystem::path& folder, int coins) {
    GameRig rig(folder);
    rig.startUp();
    PlayerData& data = rig.data();
    data.coins = coins;
    for (int nr = 1; nr <= 6; ++nr) {
        data.GetLevel(1, nr, PlayerLevel::Type::Career)->l = false;
    }
    data.crazyLevelsAvailable = data.crazyLevelsShownAtLeastOnce = true;
    data.bikeShopAvailable = data.bikeShopIntroShown = true;
    rig.preferences.setInt("terms-accepted", 1);
    ASSERT_TRUE(rig.main().savePlayerData());
}

// The real game from a prepared save: the bike store from the header, the second bike of its
// list (bike 7, the first one with a coin price) bought and its engine upgraded twice, then the
// hat store, the second hat bought and worn, and a ride in that hat; the save holds the bike,
// its steps, the hat and what is left of the coins.
TEST(StoreJourney, ABikeUpgradedAndAHatBoughtInTheStoresGoOnTheNextRideAndIntoTheSave) {
    TempFolder folder;
    prepareSave(folder.path, 5000);
    ScriptedGame journey(folder.path);
    journey.play(R"(
        {"t": 1.0, "type": "press", "name": "HeaderMenuStoreBikeBtn"},
        {"t": 1.8, "type": "press", "name": "NextBikeBtn"},
        {"t": 2.8, "type": "press", "name": "BuyBikeBtn"},
        {"t": 3.6, "type": "press", "name": "DialogYesBtn"},
        {"t": 4.4, "type": "press", "name": "UpgradeEngineBtn"},
        {"t": 4.8, "type": "press", "name": "UpgradeEngineBtn"},
        {"t": 5.4, "type": "press", "name": "StoreBikesBackBtn"},
        {"t": 6.4, "type": "press", "name": "HeaderMenuStoreDecoBtn"},
        {"t": 7.0, "type": "press", "name": "NextDecoHatBtn"},
        {"t": 7.6, "type": "press", "name": "BuyDecoBtn"},
        {"t": 8.4, "type": "press", "name": "StoreDecorationsBackBtn"},
        {"t": 9.4, "type": "press", "name": "SingleplayerBtn"},
        {"t": 10.4, "type": "press", "name": "LevelBtn", "index": 0},
        {"t": 11.4, "type": "press", "name": "SinglePlayerStartLevelBtn"},
        {"t": 13.4, "type": "key", "key": "Return", "down": true},
        {"t": 13.5, "type": "key", "key": "Return", "down": false},
        {"t": 13.6, "type": "key", "key": "Up", "down": true}
    )");
    journey.runFor(15.5);
    ASSERT_EQ(journey.failure, "");
    Main& main = journey.main();
    ASSERT_EQ(main.state(), State::Game);
    const Character* rider = main.ride().rider();
    ASSERT_NE(rider, nullptr);
    ASSERT_EQ(rider->DecoHatCtn->childCount(), 1u);
    const auto hats = loadHatCatalogue(testing::gameAssets());
    ASSERT_NE(hats, nullptr);
    const PlayerDecorationInfos::Info& second = hats->Infos.at(1);
    EXPECT_EQ(rider->DecoHatCtn->child(0).name(), "Hat-" + second.name);

    const auto text = journey.files.read(SaveFiles::MAIN_FILE);
    ASSERT_TRUE(text);
    PlayerData saved = parsePlayerData(*text);
    const std::string id = std::to_string(static_cast<int>(second.Id));
    // Bike 7 for 2000, engine steps for 30 and 35, the hat.
    EXPECT_EQ(saved.coins, 5000 - 2000 - 30 - 35 - second.costInCoins);
    ASSERT_NE(saved.GetBike(7), nullptr);
    EXPECT_FALSE(saved.GetBike(7)->locked());
    EXPECT_EQ(saved.GetBike(7)->u1, 2);
    EXPECT_EQ(saved.unlockedDecos, id);
    EXPECT_EQ(saved.equippedDecos, id);
    EXPECT_TRUE(saved.storeShownAtLeastOnce);
}

}  // namespace
}  // namespace Trelvex
