// The 100-coin advert of the main menu and of the bike store: offered past the third level and
// up to a hundred times a day, checked again when pressed, counted afresh on a new day.
#include <gtest/gtest.h>

#include <string>

#include "game/ads/AdProvider.h"
#include "game/data/PlayerData.h"
#include "game/ui/UiRefsMainMenu.h"
#include "game/ui/UiRefsStoreBikes.h"
#include "tests/game/ride/GameRig.h"

namespace Trelvex::testing {
namespace {

// Checks when the 100-coin advert is offered on the main menu and in the bike store, and that the
// daily count holds across presses, restarts and dates. The rig starts the game, then sets the
// open levels and today's count in the player data and runs two frames before a test looks at the
// screens. Tests compare each screen's ShowRewardedVideoAds with what the provider was really
// asked for.
struct CoinAdRig {
    ScriptedAdProvider ads;
    GameRig rig{{}, gameAssets(), [this](MainSetup& s) { s.ads = &ads; }};

    explicit CoinAdRig(int openLevels, int watchedToday) {
        rig.startUp();
        for (int nr = 1; nr <= openLevels; ++nr) {
            rig.data().GetLevel(1, nr, PlayerLevel::Type::Career)->l = false;
        }
        rig.data().adsShownForCoinRewardToday = watchedToday;
        rig.frames(2);
    }
    UiRefsMainMenu& menu() { return *rig.world().findObjectOfType<UiRefsMainMenu>(true); }
    UiRefsStoreBikes& store() { return *rig.world().findObjectOfType<UiRefsStoreBikes>(true); }
    void openStore() {
        rig.click("HeaderMenuStoreBikeBtn");
        rig.frames(2);
        ASSERT_TRUE(store().isShown());
    }
};

// Covers both edges: three open levels bring no offer and four do; 99 adverts today still allow
// one and 100 do not.
TEST(CoinAdvert, OfferedPastTheThirdLevelAndBelowAHundredToday) {
    struct Case {
        int openLevels;
        int watchedToday;
        bool offered;
    };
    const Case cases[] = {{1, 0, false}, {3, 0, false},   {4, 0, true},
                          {4, 99, true}, {4, 100, false}, {30, 105, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.openLevels) + " levels, " + std::to_string(c.watchedToday) +
                     " today");
        CoinAdRig a(c.openLevels, c.watchedToday);
        EXPECT_EQ(a.menu().ShowRewardedVideoAds, c.offered);
        // Pressed in the refused cases too, where no advert may be requested.
        a.rig.click("RewardedVideoBtn");
        EXPECT_EQ(a.ads.rewardedRequests, c.offered ? 1 : 0);
        if (c.offered) {
            a.ads.finish();
            EXPECT_EQ(a.rig.data().adsShownForCoinRewardToday, c.watchedToday + 1);
        }
        if (c.openLevels > 3) {
            a.openStore();
            // The advert just watched already counts here: a row that began at 99 now stands at
            // 100, so the menu made the offer but the store no longer does.
            EXPECT_EQ(a.store().ShowRewardedVideoAds, c.offered && c.watchedToday < 99);
        }
    }
}

TEST(CoinAdvert, BothButtonsLookAtTheLimitAgainWhenPressed) {
    for (const char* button : {"RewardedVideoBtn", "RewardedVideoInStoreBtn"}) {
        SCOPED_TRACE(button);
        CoinAdRig a(4, 99);
        if (std::string(button) == "RewardedVideoInStoreBtn") {
            a.openStore();
            ASSERT_TRUE(a.store().ShowRewardedVideoAds);
        } else {
            ASSERT_TRUE(a.menu().ShowRewardedVideoAds);
        }
        // The hundredth advert was watched (on another screen) after the button was offered.
        a.rig.data().adsShownForCoinRewardToday = 100;
        // No frame runs after the count was raised, so the screen still carries the offer made at
        // 99 and the press itself has to refuse.
        a.rig.click(button);
        EXPECT_EQ(a.ads.rewardedRequests, 0);
        EXPECT_EQ(a.rig.main()._runningAd, RunningAd::None);
    }
}

TEST(CoinAdvert, ANewDayCountsAgainButARestartOnTheSameDayDoesNot) {
    TempFolder folder;
    {
        // The first game is destroyed at the end of this block, so the next one starts from what
        // was saved in the shared folder.
        GameRig first(folder.path);
        first.startUp();
        for (int nr = 1; nr <= 4; ++nr) {
            first.data().GetLevel(1, nr, PlayerLevel::Type::Career)->l = false;
        }
        first.data().adsShownForCoinRewardToday = 100;
        ASSERT_TRUE(first.main().savePlayerData());
    }
    GameRig again(folder.path);  // the same date as the first start
    again.startUp();
    again.frames(2);
    auto* menu = again.world().findObjectOfType<UiRefsMainMenu>(true);
    EXPECT_EQ(again.data().adsShownForCoinRewardToday, 100) << "still today";
    EXPECT_FALSE(menu->ShowRewardedVideoAds);
    // The game left running past midnight.
    again.clock.setDate({2026, 12, 24});
    // The date changes under a running game, and two frames are enough for it to notice, clear the
    // count and offer the advert again.
    again.frames(2);
    EXPECT_EQ(again.data().adsShownForCoinRewardToday, 0);
    EXPECT_TRUE(menu->ShowRewardedVideoAds);
    EXPECT_EQ(again.data().lastPlayedDay, 24) << "the new day is counted as played";
    // The previous game is still alive, so the file loaded here was written while it ran, not on
    // its way out.
    GameRig nextStart(folder.path);
    // Set before startUp(), so that the loading game already sees the new date.
    nextStart.clock.setDate({2026, 12, 24});
    nextStart.startUp();
    EXPECT_EQ(nextStart.data().adsShownForCoinRewardToday, 0) << "saved when it was reset";
}

}  // namespace
}  // namespace Trelvex::testing
