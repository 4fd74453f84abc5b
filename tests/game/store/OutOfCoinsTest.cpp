// The out-of-coins dialog: what it tells, when it offers the advert, and what the advert pays.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/World.h"
#include "engine/ui/Label.h"
#include "game/ads/AdProvider.h"
#include "game/core/DialogQueue.h"
#include "game/ui/UiRefsDialogOutOfCoins.h"
#include "tests/game/ride/GameRig.h"

namespace Trelvex::testing {
namespace {

struct CoinsRig {
    ScriptedAdProvider ads;
    GameRig rig{{}, gameAssets(), [this](MainSetup& s) { s.ads = &ads; }};
    UiRefsDialogOutOfCoins& dialog() {
        auto* d = rig.world().findObjectOfType<UiRefsDialogOutOfCoins>(true);
        EXPECT_NE(d, nullptr);
        return *d;
    }
    bool adButtonShown() {
        return dialog().RewardedAdCtn && dialog().RewardedAdCtn->activeInHierarchy();
    }
};

TEST(OutOfCoins, TellsTheMissingCoinsAndOffersTheAdvertOnlyForASmallGap) {
    struct Case {
        int missing;
        bool adAvailable;
        bool offered;
        const char* shown;
    };
    for (const Case c :
         {Case{50, true, true, "50"}, Case{200, true, true, "200"}, Case{201, true, false, "201"},
          Case{4500, true, false, "500"}, Case{50, false, false, "50"}}) {
        SCOPED_TRACE(c.missing);
        CoinsRig r;
        r.ads.available = c.adAvailable;
        r.rig.startUp();
        r.rig.main().openOutOfCoins(c.missing);
        r.rig.frames(2);
        ASSERT_TRUE(r.dialog().isShown());
        EXPECT_NE(r.dialog().TextLbl->text().find(c.shown), std::string::npos)
            << r.dialog().TextLbl->text();
        EXPECT_EQ(r.adButtonShown(), c.offered);
        // A press on a button it does not show does nothing.
        r.rig.click("OutOfCoinsWatchAdBtn");
        EXPECT_EQ(r.ads.rewardedRequests, c.offered ? 1 : 0);
    }
}

TEST(OutOfCoins, TheFlowEndsOnceWhenClosedOrWhenItsAdvertEnds) {
    enum class Way { Closed, AdvertWatched, AdvertCancelled };
    struct Case {
        Way way;
        int coinsAfter;
    };
    for (const Case c :
         {Case{Way::Closed, 10}, Case{Way::AdvertWatched, 110}, Case{Way::AdvertCancelled, 10}}) {
        SCOPED_TRACE(static_cast<int>(c.way));
        CoinsRig r;
        r.rig.startUp();
        r.rig.data().coins = 10;
        int ended = 0;
        r.rig.main().openOutOfCoins(50, [&] { ++ended; });
        r.rig.frames(2);
        if (c.way == Way::Closed) {
            r.rig.click("OutOfCoinsCloseBtn");
        } else {
            r.rig.click("OutOfCoinsWatchAdBtn");
            EXPECT_FALSE(r.dialog().isShown());
            EXPECT_EQ(ended, 0);  // not before the advert is over
            c.way == Way::AdvertWatched ? r.ads.finish() : r.ads.cancel();
        }
        r.rig.frames(40);
        EXPECT_EQ(ended, 1);
        EXPECT_EQ(r.rig.data().coins, c.coinsAfter);
        EXPECT_FALSE(r.rig.main().outOfCoinsShown());
        // Nothing is left waiting for a later advert.
        r.rig.main().showRewardedVideoMainMenu();
        r.ads.finish();
        EXPECT_EQ(ended, 1);
    }
}

TEST(OutOfCoins, TheCancelKeyClosesIt) {
    CoinsRig r;
    r.rig.startUp();
    r.rig.main().openOutOfCoins(30);
    r.rig.frames(2);
    r.rig.main().OnCancelPressed();
    r.rig.frames(10);
    EXPECT_FALSE(r.rig.main().outOfCoinsShown());
    EXPECT_EQ(r.rig.main().state(), State::Menu);
}

// An advert's end, watched or not, leaves the dialogs alone: the question that led to it was
// answered before it began, and what came up meanwhile (here the next question in the queue)
// is for the player to read.
TEST(AdvertEnd, LeavesTheDialogsThatItDidNotOpen) {
    for (const bool watched : {true, false}) {
        SCOPED_TRACE(watched ? "watched" : "cancelled");
        CoinsRig r;
        r.rig.startUp();
        r.rig.data().coins = 10;
        Main& main = r.rig.main();
        r.rig.click("SingleplayerBtn");
        r.rig.frames(2);
        // Short of coins for region 2: the offer of coins for an advert, and another question.
        r.rig.click("Region2UnlockBtn");
        main.ScheduleAlertDialog("behind");
        r.rig.frames(2);
        ASSERT_NE(main.getCurrentlyShownDialogData(), nullptr);
        ASSERT_EQ(main.getCurrentlyShownDialogData()->Id, "RegionUnlockBtn-NotEnoughCoins");
        r.rig.click("DialogYesBtn");
        ASSERT_EQ(main._runningAd, RunningAd::RewardedMainMenu);
        r.rig.frames(2);
        watched ? r.ads.finish() : r.ads.cancel();
        r.rig.frames(40);  // past the half second a cancel waits, and the reward's alert
        r.rig.frames(40);
        EXPECT_EQ(main._runningAd, RunningAd::None);
        ASSERT_FALSE(main.dialogs().empty());
        const DialogData* shown = main.getCurrentlyShownDialogData();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->Text, "behind") << "still there for the player";
        EXPECT_EQ(main.dialogs().size(), watched ? 2u : 1u) << "the reward's alert waits behind";
        EXPECT_EQ(r.rig.data().coins, watched ? 110 : 10);
    }
}

}  // namespace
}  // namespace Trelvex::testing
