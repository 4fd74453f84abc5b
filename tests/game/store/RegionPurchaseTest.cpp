#include <gtest/gtest.h>

#include <string>

#include "game/data/PlayerData.h"
#include "game/ui/UiRefsSingleplayer.h"
#include "game/ui/UiRefsSingleplayerRegion.h"
#include "tests/game/ride/GameRig.h"

namespace Trelvex {
namespace {

using testing::GameRig;

struct RegionRig : GameRig {
    RegionRig() {
        startUp();
        click("SingleplayerBtn");
        frames(2);
    }
    UiRefsSingleplayerRegion* panel(int nr) {
        for (UiRefsSingleplayerRegion* p :
             main().world().findObjectsOfType<UiRefsSingleplayerRegion>(true)) {
            if (p->RegionNr == nr && p->levelType() == PlayerLevel::Type::Career) {
                return p;
            }
        }
        return nullptr;
    }
    bool unlockShown(int nr) { return panel(nr)->UnlockBtn->activeInHierarchy(); }
    // Answers the dialog on screen with yes.
    void yes() {
        frames(2);
        click("DialogYesBtn");
        frames(1);
    }
};

// The coin price of region 2 buys it early: short by one coin the player is offered coins for
// an advert; with the price the question is asked and yes spends it all, opening the region
// and its first level in the same save.
TEST(RegionPurchase, TheUnlockButtonAsksForThePriceAndBuysTheRegionWhole) {
    const struct {
        int coins;
        const char* dialog;
    } cases[] = {{1999, "RegionUnlockBtn-NotEnoughCoins"}, {2000, "Region2UnlockBtn"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.coins);
        RegionRig rig;
        PlayerData& data = rig.data();
        data.coins = c.coins;
        rig.frames(1);
        ASSERT_TRUE(rig.unlockShown(2));
        EXPECT_FALSE(rig.unlockShown(3)) << "region 3 waits for region 2";
        rig.click("Region2UnlockBtn");
        ASSERT_NE(rig.main().dialogs().front(), nullptr);
        EXPECT_EQ(rig.main().dialogs().front()->Id, c.dialog);
        const int saves = rig.main().playerDataSavesForTesting();
        rig.yes();
        if (c.coins < 2000) {
            EXPECT_EQ(data.coins, c.coins);
            EXPECT_TRUE(data.GetRegion(2)->locked());
            continue;
        }
        EXPECT_EQ(data.coins, 0);
        EXPECT_FALSE(data.GetRegion(2)->locked());
        EXPECT_FALSE(data.GetLevel(2, 1, PlayerLevel::Type::Career)->locked());
        EXPECT_EQ(rig.main().playerDataSavesForTesting(), saves + 1);
        ASSERT_NE(rig.main().dialogs().front(), nullptr);
        EXPECT_EQ(rig.main().dialogs().front()->Text,
                  rig.main().Localize("regionUnlockSuccessDialog"));
        rig.frames(1);
        EXPECT_FALSE(rig.unlockShown(2));
        EXPECT_TRUE(rig.unlockShown(3)) << "the next region can be bought now";
    }
}

// Coins spent between the question and the answer buy nothing; a region bought early stays
// open, and no coins come back, when its stars are collected later.
TEST(RegionPurchase, ARegionBoughtEarlyStaysBoughtWhenItsStarsComeLater) {
    RegionRig rig;
    PlayerData& data = rig.data();
    data.coins = 2000;
    rig.click("Region2UnlockBtn");
    data.coins = 1500;
    rig.yes();
    EXPECT_TRUE(data.GetRegion(2)->locked());
    EXPECT_EQ(data.coins, 1500);

    data.coins = 2100;
    rig.click("Region2UnlockBtn");
    rig.yes();
    ASSERT_FALSE(data.GetRegion(2)->locked());
    EXPECT_EQ(data.coins, 100);
    rig.frames(2);
    rig.click("DialogOkBtn");
    // Forty stars: three on each of the first fourteen levels.
    for (int nr = 1; nr <= 14; ++nr) {
        PlayerLevel* level = data.GetLevel(1, nr, PlayerLevel::Type::Career);
        level->l = false;
        level->pbt = level->star2Time - 0.5f;
    }
    ASSERT_GE(data.collectedStars(), 40);
    rig.frames(3);
    EXPECT_FALSE(data.GetRegion(2)->locked());
    EXPECT_EQ(data.coins, 100);
    EXPECT_TRUE(data.GetRegion(3)->locked()) << "80 stars open region 3, not 42";
}

}  // namespace
}  // namespace Trelvex
