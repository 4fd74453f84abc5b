// Every coin purchase of the game against a kill of the program while it saves: whatever moment
// the kill hits, the save on disk holds either the coins and no item, or the item and the
// coins paid for it — never one without the other.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/data/PlayerData.h"
#include "game/data/PlayerDataJson.h"
#include "game/data/SaveFiles.h"
#include "tests/game/ride/GameRig.h"

namespace Trelvex {
namespace {

using testing::GameRig;

struct Purchase {
    const char* what;
    // Presses up to the last one that buys.
    std::function<void(GameRig&)> prepare;
    const char* buyButton;
    std::function<bool(const PlayerData&)> owned;
};

TEST(PurchaseSave, TheCoinsAndTheItemTravelInTheSameWrite) {
    const std::vector<Purchase> purchases = {
        {"bike 7",
         [](GameRig& rig) {
             rig.click("HeaderMenuStoreBikeBtn");
             rig.frames(2);
             rig.click("NextBikeBtn");  // the first bike of the list with a coin price
             rig.frames(30);
             rig.click("BuyBikeBtn");
             rig.frames(30);
         },
         "DialogYesBtn", [](const PlayerData& d) { return !d.GetBike(7)->locked(); }},
        {"an engine step",
         [](GameRig& rig) {
             rig.click("HeaderMenuStoreBikeBtn");
             rig.frames(2);
         },
         "UpgradeEngineBtn", [](const PlayerData& d) { return d.GetBike(1)->u1 == 1; }},
        {"the first hat",
         [](GameRig& rig) {
             rig.click("HeaderMenuStoreDecoBtn");
             rig.frames(2);
         },
         "BuyDecoBtn", [](const PlayerData& d) { return !d.unlockedDecos.empty(); }},
        {"region 2",
         [](GameRig& rig) {
             rig.click("SingleplayerBtn");
             rig.frames(2);
             rig.click("Region2UnlockBtn");
             rig.frames(2);
         },
         "DialogYesBtn", [](const PlayerData& d) { return !d.GetRegion(2)->locked(); }},
    };
    for (const Purchase& p : purchases) {
        SCOPED_TRACE(p.what);
        GameRig rig;
        rig.startUp();
        PlayerData& data = rig.data();
        data.coins = 5000;
        // Enough progress for the stores to open.
        for (int nr = 1; nr <= 6; ++nr) {
            data.GetLevel(1, nr, PlayerLevel::Type::Career)->l = false;
        }
        ASSERT_TRUE(rig.main().savePlayerData());
        rig.frames(1);
        p.prepare(rig);
        ASSERT_FALSE(p.owned(data));
        const int before = data.coins;

        // What a kill at each step of each write would leave behind.
        std::vector<PlayerData> leftBehind;
        rig.files.setFaultInjectorForTesting([&rig, &leftBehind](auto) {
            leftBehind.push_back(
                parsePlayerData(rig.files.read(SaveFiles::MAIN_FILE).value_or("{}")));
            return false;
        });
        rig.click(p.buyButton);
        rig.frames(2);
        rig.files.setFaultInjectorForTesting({});
        ASSERT_FALSE(leftBehind.empty()) << "the purchase was not saved";
        const int after = data.coins;
        ASSERT_TRUE(p.owned(data));
        ASSERT_LT(after, before);
        leftBehind.push_back(parsePlayerData(rig.files.read(SaveFiles::MAIN_FILE).value_or("{}")));

        for (size_t i = 0; i < leftBehind.size(); ++i) {
            const PlayerData& disk = leftBehind[i];
            const bool bought = p.owned(disk);
            EXPECT_EQ(disk.coins, bought ? after : before) << "after step " << i;
        }
        EXPECT_TRUE(p.owned(leftBehind.back()));
    }
}

}  // namespace
}  // namespace Trelvex
