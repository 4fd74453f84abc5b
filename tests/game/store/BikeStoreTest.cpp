// The bike store in the whole game: browsing, buying bikes and upgrade steps, the free step for
// an advert, and what reaches the save file.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/scene/World.h"
#include "engine/ui/Label.h"
#include "game/ads/AdProvider.h"
#include "game/data/Catalogue.h"
#include "game/data/PlayerDataJson.h"
#include "game/ui/UiRefsDialogOutOfCoins.h"
#include "game/ui/UiRefsStoreBikes.h"
#include "tests/game/ride/GameRig.h"

namespace Trelvex::testing {
namespace {

// The price of going from n to n + 1 steps of one part.
constexpr std::array<int, 20> UPGRADE_PRICES = {30,  35,  40,  45,  50,  60,  70,  80,  90,  100,
                                                110, 120, 130, 140, 150, 160, 170, 180, 190, 200};

// A started game with the bike store open and a given number of coins. The tests click buttons by
// object name, then compare the screen, the data in memory and the save file.
struct StoreRig {
    ScriptedAdProvider ads;
    // The setup callback hands out the address of the provider while the game is being built, so
    // the provider has to be declared before it; it also outlives the game that way.
    GameRig rig{{}, gameAssets(), [this](MainSetup& s) { s.ads = &ads; }};

    explicit StoreRig(int coins, bool adAvailable = false) {
        ads.available = adAvailable;
        rig.startUp();
        // Set after the start-up has produced the player's data and before the store opens, so the
        // store comes up with this amount.
        rig.data().coins = coins;
        rig.click("HeaderMenuStoreBikeBtn");
        rig.frames(2);
    }
    UiRefsStoreBikes& store() { return *rig.world().findObjectOfType<UiRefsStoreBikes>(true); }
    PlayerBike& bike(int id) { return *rig.data().GetBike(id); }
    bool shown(const char* name) {
        const engine::GameObject* o = rig.world().findByName(name);
        return o != nullptr && o->activeInHierarchy();
    }
    // A missing object and one without a label both give an empty text, so a wrong name shows as a
    // failed comparison instead of a crash.
    std::string text(const char* object) {
        const engine::GameObject* o = rig.world().findByName(object);
        const auto* l = o != nullptr ? o->getComponent<engine::Label>() : nullptr;
        return l != nullptr ? l->text() : std::string();
    }
    // 0 stands for no dialog or a hidden one, so comparing with 0 checks that the player was not
    // asked for coins.
    int missing() {
        const auto* d = rig.world().findObjectOfType<UiRefsDialogOutOfCoins>(true);
        return d != nullptr && d->isShown() ? d->missingCoins() : 0;
    }
    void closeOutOfCoins() {
        rig.click("OutOfCoinsCloseBtn");
        rig.frames(10);
    }
    // Browses with the next and previous buttons until the store shows that bike.
    void browseTo(int id) {
        const auto& order = UiRefsStoreBikes::LIST_ORDER;
        // Compares places in the list, not ids: bike 7 comes before bike 6, which is the last, so
        // the larger id is not always further on.
        const auto place = [&](int bike) { return std::find(order.begin(), order.end(), bike); };
        // Limited to eight clicks, so that a button that does nothing ends in the assertion below
        // and not in an endless loop.
        for (int i = 0; i < 8 && store().Bike->id != id; ++i) {
            rig.click(place(id) > place(store().Bike->id) ? "NextBikeBtn" : "PreviousBikeBtn");
            rig.frames(20);
        }
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_EQ(store().Bike->id, id);
    }
    // What the save file on disk holds.
    PlayerData saved() { return parsePlayerData(rig.files.read("savegame.dat").value_or("")); }
};

TEST(BikeStore, EveryUpgradeStepCostsItsPriceAndAddsATenthOfARatingPoint) {
    // Exactly the price of all twenty tire steps.
    StoreRig s(2150);
    // The base rating, read before any step is bought; the steps are counted apart from it in u0.
    const float rating = static_cast<float>(*s.bike(1).acceleration);
    for (int n = 0; n < 20; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(s.text("TiresCountLbl"), std::to_string(n) + " / 20");
        ASSERT_TRUE(s.shown("UpgradeTiresBtn"));
        EXPECT_NE(s.text("UpgradeTiresBtnLbl").find(std::to_string(UPGRADE_PRICES[n])),
                  std::string::npos);
        const int before = s.rig.data().coins;
        s.rig.click("UpgradeTiresBtn");
        s.rig.frames(1);
        EXPECT_EQ(before - s.rig.data().coins, UPGRADE_PRICES[n]);
        EXPECT_EQ(s.bike(1).u0, n + 1);
        // Rating 1 maps to factor 0 and each full point adds 0.1. With a rating of 5 and 3 steps
        // it is (5 - 1 + 0.3) / 10 = 0.43; all twenty steps add 2 points, or 0.2.
        EXPECT_NEAR(bikeFactors(s.bike(1)).acceleration,
                    (rating - 1.0f + static_cast<float>(n + 1) / 10.0f) / 10.0f, 1e-6f);
        EXPECT_EQ(s.missing(), 0);
    }
    EXPECT_EQ(s.rig.data().coins, 0);
    EXPECT_EQ(s.text("TiresCountLbl"), "20 / 20");
    EXPECT_FALSE(s.shown("UpgradeTiresBtn"));
    // A full part takes no more, and asks for nothing.
    s.rig.data().coins = 1000;
    // The button is hidden by now, so the click must have no effect even with coins to spare.
    s.rig.click("UpgradeTiresBtn");
    EXPECT_EQ(s.bike(1).u0, 20);
    EXPECT_EQ(s.rig.data().coins, 1000);
    EXPECT_EQ(s.missing(), 0);
    // The other parts stayed, and each count is saved.
    EXPECT_EQ(s.saved().GetBike(1)->u0, 20);
    EXPECT_EQ(s.bike(1).u1 + s.bike(1).u2 + s.bike(1).u3, 0);
    EXPECT_EQ(s.rig.data().upgradesPurchased, 20);
}

TEST(BikeStore, TheStartCoinsBuyFiveStepsOfTwoPartsAndTheRestAsksForTheMissingCoins) {
    StoreRig s(500);
    for (int i = 0; i < 5; ++i) {
        s.rig.click("UpgradeTiresBtn");
        s.rig.click("UpgradeEngineBtn");
    }
    // Five steps cost 30 + 35 + 40 + 45 + 50 = 200 for each part, so two parts take 400 of the
    // 500.
    EXPECT_EQ(s.rig.data().coins, 100);
    s.rig.click("UpgradeTiresBtn");  // 60
    EXPECT_EQ(s.rig.data().coins, 40);
    s.rig.click("UpgradeEngineBtn");  // 60 more than there is
    s.rig.frames(2);
    // The sixth engine step costs 60 as well, and 60 - 40 leaves 20 to find. The refused click
    // takes no coins and adds no step.
    EXPECT_EQ(s.missing(), 20);
    EXPECT_EQ(s.rig.data().coins, 40);
    EXPECT_EQ(s.bike(1).u1, 5);
    const PlayerData onDisk = s.saved();
    EXPECT_EQ(onDisk.coins, 40);
    EXPECT_EQ(onDisk.GetBike(1)->u0, 6);
    EXPECT_EQ(onDisk.GetBike(1)->u1, 5);
}

TEST(BikeStore, ABikeSellsForExactlyItsPriceAndOnlyWithACoinPrice) {
    struct Case {
        int bike;
        int coins;
        bool buyButton;
        int missing;  // 0: the question comes and the purchase goes through
        // An advert is available in all cases, yet only the gap of 1 coin gets the offer; the gap
        // of 4500 does not.
        bool adOffered;
    };
    const Case cases[] = {
        {7, 2000, true, 0, false}, {7, 1999, true, 1, true},    {6, 0, true, 4500, false},
        {6, 4500, true, 0, false}, {2, 99999, false, 0, false},  // unlocks by itself, never sells
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.bike) + " with " + std::to_string(c.coins));
        StoreRig s(c.coins, true);
        s.browseTo(c.bike);
        EXPECT_EQ(s.shown("BuyBikeBtn"), c.buyButton);
        EXPECT_EQ(s.rig.data().sbi, 1) << "browsing onto a locked bike keeps the ridden one";
        // Counted after browsing, so that saves made on the way to the bike do not blur the count
        // for the purchase.
        const int saves = s.rig.main().playerDataSavesForTesting();
        s.rig.click("BuyBikeBtn");
        s.rig.frames(30);
        EXPECT_EQ(s.missing(), c.missing);
        // Short of coins, the player gets the out-of-coins dialog in place of the question whether
        // to buy.
        if (c.missing > 0) {
            EXPECT_EQ(s.shown("OutOfCoinsWatchAdBtn"), c.adOffered);
            EXPECT_EQ(s.rig.main().dialogs().front(), nullptr);
            EXPECT_TRUE(s.bike(c.bike).locked());
            continue;
        }
        if (!c.buyButton) {
            EXPECT_EQ(s.rig.main().dialogs().front(), nullptr);
            EXPECT_TRUE(s.bike(c.bike).locked());
            EXPECT_EQ(s.rig.data().coins, c.coins);
            continue;
        }
        // Has to be an ASSERT: the next line dereferences the dialog.
        ASSERT_NE(s.rig.main().dialogs().front(), nullptr);
        EXPECT_EQ(s.rig.main().dialogs().front()->Id, "BuyBikeBtn");
        s.rig.click("DialogYesBtn");
        s.rig.frames(2);
        EXPECT_FALSE(s.bike(c.bike).locked());
        EXPECT_EQ(s.rig.data().coins, 0);
        EXPECT_EQ(s.rig.data().sbi, c.bike) << "the bought bike is ridden next";
        // The coins and the bike went to disk in one write.
        EXPECT_EQ(s.rig.main().playerDataSavesForTesting(), saves + 1);
        const PlayerData onDisk = s.saved();
        EXPECT_EQ(onDisk.coins, 0);
        EXPECT_FALSE(onDisk.GetBike(c.bike)->locked());
        EXPECT_EQ(onDisk.sbi, c.bike);
    }
}

TEST(BikeStore, APurchaseThatCannotBeSavedIsUndoneWhole) {
    StoreRig s(2500);
    s.browseTo(7);
    s.rig.click("BuyBikeBtn");
    s.rig.frames(30);
    // Set once the question is already up, so that the write to fail is the purchase's own.
    // Failing at the rename means the new content never replaces the old save file.
    s.rig.files.setFaultInjectorForTesting([](engine::FileStorage::Stage stage) {
        return stage == engine::FileStorage::Stage::Rename;
    });
    s.rig.click("DialogYesBtn");
    s.rig.frames(2);
    // Bike 7 costs 2000, so an undo that missed the coins would show 500 here.
    EXPECT_EQ(s.rig.data().coins, 2500);
    EXPECT_TRUE(s.bike(7).locked());
    EXPECT_EQ(s.rig.data().sbi, 1);
    bool told = false;
    for (const DialogData& d : s.rig.main().dialogs().entries()) {
        told = told || d.Text.find("buy_bike_fail:") != std::string::npos;
    }
    EXPECT_TRUE(told);
    const PlayerData onDisk = s.saved();
    EXPECT_EQ(onDisk.coins, 2500);
    EXPECT_TRUE(onDisk.GetBike(7)->locked());
    // The same for an upgrade step.
    s.rig.files.setFaultInjectorForTesting({});
    s.browseTo(1);
    s.rig.files.setFaultInjectorForTesting([](engine::FileStorage::Stage stage) {
        return stage == engine::FileStorage::Stage::Write;
    });
    s.rig.click("UpgradeEngineBtn");
    EXPECT_EQ(s.rig.data().coins, 2500);
    EXPECT_EQ(s.bike(1).u1, 0);
    EXPECT_EQ(s.rig.data().upgradesPurchased, 0);
}

TEST(BikeStore, BrowsingOntoAnOwnedBikeRidesItFromNowOn) {
    StoreRig s(0);
    // Unlocked directly in the data, so owning the bike is tested apart from buying it.
    s.bike(7).locked(false);
    s.browseTo(7);
    EXPECT_EQ(s.rig.data().sbi, 7);
    EXPECT_EQ(s.saved().sbi, 7);
    EXPECT_TRUE(s.shown("SelectedMarker"));
    // The ends of the list: no way back from bike 1, none on from bike 6.
    s.browseTo(6);
    EXPECT_FALSE(s.shown("NextBikeBtn"));
    // Bike 6 is still locked, so looking at it leaves bike 7 as the ridden one.
    EXPECT_EQ(s.rig.data().sbi, 7);
    s.rig.click("StoreBikesBackBtn");
    s.rig.frames(10);
    EXPECT_FALSE(s.store().isShown());
    // Opened again, it shows the bike it showed.
    s.rig.click("HeaderMenuStoreBikeBtn");
    s.rig.frames(2);
    // The store keeps the bike last looked at, 6, and does not jump to the ridden one, 7.
    EXPECT_EQ(s.store().Bike->id, 6);
}

TEST(BikeStore, EveryFifthUpgradeOffersOneFreeStepForAnAdvert) {
    for (const bool watched : {true, false}) {
        SCOPED_TRACE(watched ? "watched" : "cancelled");
        StoreRig s(1000, true);
        for (int i = 0; i < 4; ++i) {
            s.rig.click("UpgradeTiresBtn");
            EXPECT_EQ(s.store().ShowFreeUpgradeBtnNr, 0);
        }
        s.rig.click("UpgradeTiresBtn");
        s.rig.frames(1);
        const int offered = s.store().ShowFreeUpgradeBtnNr;
        // 0 means no offer, 1 to 4 the part plus one. Asserted because the number, less one,
        // indexes the arrays below.
        ASSERT_GE(offered, 1);
        ASSERT_LE(offered, 4);
        // Must keep the order of BIKE_PARTS, as both are indexed with the same number.
        const std::array<const char*, 4> parts = {"Tires", "Engine", "Suspension", "Exhaust"};
        int freeButtons = 0;
        for (const char* part : parts) {
            freeButtons += s.shown(("Upgrade" + std::string(part) + "WatchAdBtn").c_str()) ? 1 : 0;
        }
        EXPECT_EQ(freeButtons, 1);
        const BikePart part = BIKE_PARTS[offered - 1];
        // Compared as a difference, since the offer may fall on the tires, which already have five
        // steps.
        const int before = s.bike(1).upgrades(part);
        const int coins = s.rig.data().coins;
        s.rig.click(
            ("Upgrade" + std::string(parts[static_cast<size_t>(offered - 1)]) + "WatchAdBtn")
                .c_str());
        // The scripted advert ends only on this call, so the test decides whether the reward is
        // earned.
        watched ? s.ads.finish() : s.ads.cancel();
        s.rig.frames(40);
        EXPECT_EQ(s.bike(1).upgrades(part), before + (watched ? 1 : 0));
        EXPECT_EQ(s.rig.data().coins, coins);
        // The free step counts as an upgrade though it costs nothing: 5 bought + 1 free = 6. A
        // cancelled advert adds none and leaves the offer standing.
        EXPECT_EQ(s.rig.data().upgradesPurchased, watched ? 6 : 5);
        EXPECT_EQ(s.store().ShowFreeUpgradeBtnNr, watched ? 0 : offered);
        if (watched) {
            EXPECT_EQ(s.saved().GetBike(1)->upgrades(part), before + 1);
        }
        // The next bought step draws again: the sixth (or seventh) is no multiple of five.
        s.rig.click("UpgradeSuspensionBtn");
        // After a cancelled advert this also shows that buying a step withdraws the offer that was
        // still open.
        EXPECT_EQ(s.store().ShowFreeUpgradeBtnNr, 0);
    }
}

TEST(BikeStore, ALockedBikeThatUnlocksByItselfShowsThePlayersProgress) {
    StoreRig s(0);
    // One more than bike 2 asks for, to show that a met requirement is ticked and its count is not
    // cut off at 40.
    s.rig.data().beatenGhosts = 41;
    s.rig.data().watchedAds = 3;
    s.browseTo(2);
    s.rig.frames(2);
    EXPECT_TRUE(s.shown("RequirementsCtn"));
    // Bike 2: 40 beaten ghosts, 3 days in a row, 15 adverts, in that order.
    const auto line = [&](int i) {
        const std::string at = "Requirement" + std::to_string(i);
        auto* o = s.rig.world().findByName(at);
        EXPECT_NE(o, nullptr);
        const auto* lbl = o->findChild("Lbl")->getComponent<engine::Label>();
        const bool check = o->findChild("Check")->activeSelf();
        return std::make_pair(lbl->text(), check);
    };
    EXPECT_EQ(line(0), std::make_pair(std::string("40 ghosts beaten (41 / 40)"), true));
    EXPECT_EQ(line(1).second, false);
    EXPECT_NE(line(1).first.find("in a row"), std::string::npos);
    EXPECT_EQ(line(2), std::make_pair(std::string("15 videos watched (3 / 15)"), false));
    // The lines are numbered from 0, so this would be a fourth.
    EXPECT_FALSE(s.shown("Requirement3"));
    // A bike for sale shows no requirements, though it has some.
    s.browseTo(3);
    EXPECT_FALSE(s.shown("RequirementsCtn"));
}

TEST(BikeStore, TheCancelKeyClosesTheOutOfCoinsDialogBeforeTheStore) {
    StoreRig s(10);
    s.rig.click("UpgradeTiresBtn");
    s.rig.frames(2);
    // The first tire step costs 30, and 30 - 10 = 20.
    ASSERT_EQ(s.missing(), 20);
    s.rig.main().OnCancelPressed();
    s.rig.frames(10);
    EXPECT_EQ(s.missing(), 0);
    EXPECT_TRUE(s.store().isShown());
    // With the dialog gone, the same key now reaches the store and leaves the player in the menu.
    s.rig.main().OnCancelPressed();
    s.rig.frames(10);
    EXPECT_FALSE(s.store().isShown());
    EXPECT_EQ(s.rig.main().state(), State::Menu);
}

}  // namespace
}  // namespace Trelvex::testing
