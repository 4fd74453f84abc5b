#include <gtest/gtest.h>

#include <string>

#include "game/bike/Character.h"
#include "game/core/LevelRun.h"
#include "game/data/PlayerData.h"
#include "game/data/PlayerDataJson.h"
#include "game/data/PlayerDecorationInfos.h"
#include "game/data/SaveFiles.h"
#include "tests/game/journey/Journey.h"
#include "tests/game/ride/GameRig.h"

namespace Trelvex {
namespace {

using testing::GameRig;
using testing::Journey;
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

// The real game from a prepared save: the hat store from the header, the second hat bought and
// worn, then a ride in it; the save holds the hat and what is left of the coins.
TEST(StoreJourney, AHatBoughtInTheStoreIsWornOnTheNextRideAndSaved) {
    TempFolder folder;
    prepareSave(folder.path, 3000);
    Journey journey(folder.path, R"({"events": [
        {"t": 1.0, "type": "press", "name": "HeaderMenuStoreDecoBtn"},
        {"t": 1.6, "type": "press", "name": "NextDecoHatBtn"},
        {"t": 2.2, "type": "press", "name": "BuyDecoBtn"},
        {"t": 3.0, "type": "press", "name": "StoreDecorationsBackBtn"},
        {"t": 4.0, "type": "press", "name": "SingleplayerBtn"},
        {"t": 5.0, "type": "press", "name": "LevelBtn", "index": 0},
        {"t": 6.0, "type": "press", "name": "SinglePlayerStartLevelBtn"},
        {"t": 8.0, "type": "key", "key": "Return", "down": true},
        {"t": 8.1, "type": "key", "key": "Return", "down": false},
        {"t": 8.2, "type": "key", "key": "Up", "down": true}
    ]})");
    journey.runFor(10.0);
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
    EXPECT_EQ(saved.coins, 3000 - second.costInCoins);
    EXPECT_EQ(saved.unlockedDecos, id);
    EXPECT_EQ(saved.equippedDecos, id);
    EXPECT_TRUE(saved.storeShownAtLeastOnce);
}

}  // namespace
}  // namespace Trelvex
