// The advert offers and their rewards, and the commercial breaks, with the scriptable
// provider standing in for the network.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/Mixer.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "game/ads/AdProvider.h"
#include "game/core/Config.h"
#include "game/core/DialogQueue.h"
#include "game/ui/UiRefsGame.h"
#include "game/ui/UiRefsInterstitialAd.h"
#include "tests/game/ride/GameRig.h"

namespace Trelvex::testing {
namespace {

// Plays the advert flows through a running game, from the press on an offer to the reward, the
// cancel or the return of the sound. The rig hands a scripted provider and a mixer to the game, so
// a test ends an advert itself with finish() or cancel() and then reads the player data, the game
// state and the volume. Delays are counted in frames, 60 to the second, and the gap between breaks
// is made by moving _lastInterstitialDialogTime back instead of waiting. startUp() has to come
// before crash(), which needs a game that can start a ride.
struct AdRig {
    ScriptedAdProvider ads;
    engine::Mixer mixer;
    // The setup keeps the addresses of ads and mixer, so both are declared above rig: members are
    // built in order and destroyed in reverse, and the two outlive the game that points at them.
    GameRig rig{{}, gameAssets(), [this](MainSetup& s) {
                    s.ads = &ads;
                    s.commercialBreaks = true;
                    s.mixer = &mixer;
                }};
    Main& main() { return rig.main(); }
    double now() { return rig.world().time().realtimeSinceStartup(); }
    // Up to the menu as a player past the first ten levels, whom adverts may interrupt.
    void startUp() {
        rig.startUp();
        rig.finishCareerLevels(Main::COMMERCIAL_BREAK_MIN_FINISHED_LEVELS);
    }
    void crash() {
        rig.startRide();
        // The first tap is set by hand, and 90 frames give a second and a half of riding before
        // the crash.
        rig.main().setGameFirstTapHappened(true);
        rig.frames(90);
        engine::GameObject& rock = rig.world().createObject("Rock");
        // The collider of a fresh rock goes straight to the handler, so the crash does not depend
        // on where the bike is or on what the physics does.
        rig.main().OnGameOverDetected(&rock.addComponent<engine::BoxCollider2D>());
        rig.frames(2);
        // A failed ASSERT leaves only this helper; the calling test carries on after it.
        ASSERT_EQ(rig.main().state(), State::GameOver);
    }
};

// Runs the menu offer once to its end and once cancelled, from 30 coins: 30 + 100 = 130 when
// watched, still 30 when not. The three advert counters must move together with the payment.
TEST(AdOffers, MenuCoinOfferPaysOnlyWhenWatchedToTheEnd) {
    struct Case {
        bool finished;
        int coinsAfter;
        int watched;
    };
    for (const Case c : {Case{true, 130, 1}, Case{false, 30, 0}}) {
        SCOPED_TRACE(c.finished ? "finished" : "cancelled");
        AdRig a;
        a.startUp();
        a.rig.data().coins = 30;
        a.rig.frames(1);
        a.rig.click("RewardedVideoBtn");
        EXPECT_EQ(a.ads.rewardedRequests, 1);
        EXPECT_EQ(a.main()._runningAd, RunningAd::RewardedMainMenu);
        c.finished ? a.ads.finish() : a.ads.cancel();
        if (!c.finished) {
            // The failure is handled half a second later, not at once.
            a.rig.frames(24);
            EXPECT_EQ(a.main()._runningAd, RunningAd::RewardedMainMenu);
            // 24 + 8 = 32 frames are about 0.53 s, just past the half second. A finished advert
            // skips this wait, so its coins and counters must already be in place when finish()
            // returns.
            a.rig.frames(8);
        }
        EXPECT_EQ(a.main()._runningAd, RunningAd::None);
        EXPECT_EQ(a.rig.data().coins, c.coinsAfter);
        EXPECT_EQ(a.rig.data().watchedAds, c.watched);
        EXPECT_EQ(a.rig.data().adsShownForCoinRewardToday, c.watched);
        EXPECT_EQ(a.rig.data().adsShownInThisSession, c.watched);
        a.rig.frames(70);  // the thank-you comes a second later
        // front() gives null when no dialog is waiting, which is what a cancelled advert must
        // leave behind.
        const DialogData* shown = a.main().dialogs().front();
        if (c.finished) {
            ASSERT_NE(shown, nullptr);
            EXPECT_NE(shown->Text.find("100"), std::string::npos);
        } else {
            EXPECT_EQ(shown, nullptr);
        }
    }
}

TEST(AdOffers, RewindByAdvertStartsOnlyWhenWatched) {
    for (const bool finished : {true, false}) {
        SCOPED_TRACE(finished ? "finished" : "cancelled");
        AdRig a;
        a.startUp();
        // With no coins the rewind cannot be bought, so a rewind that starts was paid for by the
        // advert. The balance must still be 0 at the end, as this offer gives the rewind and no
        // coins.
        a.rig.data().coins = 0;
        a.crash();
        // An advert can be shown: the crash panel offers the rewind for it.
        EXPECT_EQ(a.main().inGameScreen()->RewindTimePayment, RewindTimeFor::Ads);
        a.rig.click("InGameStartRewindWithAdsBtn");
        EXPECT_EQ(a.ads.rewardedRequests, 1);
        a.rig.frames(3);
        EXPECT_EQ(a.main().state(), State::GameOver);  // nothing before the advert ends
        finished ? a.ads.finish() : a.ads.cancel();
        // 40 frames are about 0.67 s, enough to get past the half second by which a cancel is
        // handled late.
        a.rig.frames(40);
        EXPECT_EQ(a.main().state(), finished ? State::GameRewind : State::GameOver);
        EXPECT_EQ(a.main()._runningAd, RunningAd::None);
        EXPECT_EQ(a.rig.data().coins, 0);
    }
}

TEST(AdOffers, WithoutAnAdvertTheRewindCostsCoins) {
    AdRig a;
    // Set before the game starts, so no advert is on hand at any point up to the crash panel's
    // choice of payment.
    a.ads.available = false;
    a.startUp();
    a.crash();
    EXPECT_EQ(a.main().inGameScreen()->RewindTimePayment, RewindTimeFor::Coins);
}

TEST(AdOffers, TheSettingNoneLeavesRewindsToCoinsAndBringsNoBreak) {
    struct Case {
        const char* provider;
        RewindTimeFor payment;
        bool breakOffered;
    };
    for (const Case c :
         {Case{"house", RewindTimeFor::Ads, true}, Case{"none", RewindTimeFor::Coins, false}}) {
        SCOPED_TRACE(c.provider);
        // No provider is handed over here, unlike in AdRig, so that the ADS_PROVIDER setting makes
        // the choice.
        GameRig rig({}, gameAssets(), [&c](MainSetup& s) {
            s.settings.ADS_PROVIDER = c.provider;
            s.commercialBreaks = true;
        });
        rig.startUp();
        rig.finishCareerLevels(Main::COMMERCIAL_BREAK_MIN_FINISHED_LEVELS);
        // The clock counts up from the start of the game, so -300 means a gap of at least 300 s.
        // That is beyond the menu's gap, and a refusal must come from the setting.
        rig.main()._lastInterstitialDialogTime = -300.0;
        EXPECT_EQ(rig.main().tryShowVideoAdOnMenuEnter(), c.breakOffered);
        if (c.breakOffered) {
            rig.click("InterstitialSkipBtn");  // 500 coins at the start: skipped
            ASSERT_FALSE(rig.main().commercialBreakShown());
        }
        rig.startRide();
        rig.main().setGameFirstTapHappened(true);
        rig.frames(90);
        engine::GameObject& rock = rig.world().createObject("Rock");
        rig.main().OnGameOverDetected(&rock.addComponent<engine::BoxCollider2D>());
        rig.frames(2);
        ASSERT_EQ(rig.main().state(), State::GameOver);
        EXPECT_EQ(rig.main().inGameScreen()->RewindTimePayment, c.payment);
    }
}

// Checks each gap from both sides, 239 and 241 s for the menu, 9 and 11 s for a crash. The last
// two rows use 500 s, so that the gap cannot be what refuses the break.
TEST(CommercialBreaks, ComeOnlyAfterTheirGap) {
    struct Case {
        const char* what;
        bool onMenuEnter;
        double secondsSinceLast;
        bool pre50User;
        bool available;
        bool offered;
    };
    const Case cases[] = {
        {"menu, 241 s", true, 241.0, false, true, true},
        {"menu, 239 s", true, 239.0, false, true, false},
        {"crash, 11 s", false, 11.0, false, true, true},
        {"crash, 9 s", false, 9.0, false, true, false},
        {"never for an early player", false, 500.0, true, true, false},
        {"no advert to show", true, 500.0, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AdRig a;
        a.startUp();
        a.rig.data().pre50User = c.pre50User;
        a.ads.available = c.available;
        a.main()._lastInterstitialDialogTime = a.now() - c.secondsSinceLast;
        // Both entry points are called directly from the menu; the crash rows need no ride, since
        // the gap, the player and the provider are what is tested.
        const bool offered = c.onMenuEnter ? a.main().tryShowVideoAdOnMenuEnter()
                                           : a.main().tryShowCommercialBreakDialog();
        EXPECT_EQ(offered, c.offered);
        EXPECT_EQ(a.main().commercialBreakShown(), c.offered);
        if (offered) {
            // A second one straight after is not offered.
            EXPECT_DOUBLE_EQ(a.main()._lastInterstitialDialogTime, a.now());
        }
    }
}

// The skip costs 150: 150 coins leave 0, 151 leave 1, and 149 are refused and stay untouched while
// the out-of-coins dialog opens.
TEST(CommercialBreaks, SkipForCoinsOrWatchAfterTheCountdown) {
    struct Case {
        int coins;
        bool skipped;
        int coinsAfter;
    };
    for (const Case c : {Case{150, true, 0}, Case{151, true, 1}, Case{149, false, 149}}) {
        SCOPED_TRACE(c.coins);
        AdRig a;
        a.startUp();
        a.rig.data().coins = c.coins;
        a.main()._lastInterstitialDialogTime = a.now() - 300.0;
        ASSERT_TRUE(a.main().tryShowVideoAdOnMenuEnter());
        // One second of the countdown passes first, so the press comes in the middle of it.
        a.rig.frames(60);
        a.rig.click("InterstitialSkipBtn");
        EXPECT_EQ(a.rig.data().coins, c.coinsAfter);
        EXPECT_EQ(a.main().commercialBreakShown(), !c.skipped);
        EXPECT_EQ(a.main().outOfCoinsShown(), !c.skipped);
        if (!c.skipped) {
            // Short of coins the player is told what is missing, and the countdown waits for
            // the dialog; closing it lets the countdown go on and the advert follows.
            a.rig.frames(60 * 5);
            EXPECT_EQ(a.ads.normalRequests, 0);
            a.rig.click("OutOfCoinsCloseBtn");
            EXPECT_EQ(a.rig.data().coins, c.coinsAfter);
        }
        // About four of the five seconds were left when the dialog closed, so 300 frames run the
        // countdown out and the advert is requested. After a paid skip the same wait shows that no
        // advert follows.
        a.rig.frames(60 * 5);
        EXPECT_EQ(a.ads.normalRequests, c.skipped ? 0 : 1);
        EXPECT_FALSE(a.main().commercialBreakShown());
        if (!c.skipped) {
            // A commercial break grants nothing when it ends.
            a.ads.finish();
            EXPECT_EQ(a.rig.data().coins, c.coinsAfter);
            EXPECT_EQ(a.main()._runningAd, RunningAd::None);
        }
    }
}

// The two volume checks lie on either side of the half second: 24 frames are 0.4 s, and 12 more
// make 0.6 s. With the sound switched off, the end of an advert must not turn it on.
TEST(AdOffers, TheSoundComesBackAtOnceAfterAnAdvertAndHalfASecondAfterACancel) {
    struct Case {
        const char* what;
        bool finished;
        bool soundOn;
        float volumeAfter400ms;
        float volumeAfter600ms;
    };
    const Case cases[] = {
        {"finished", true, true, 1.0f, 1.0f},
        {"cancelled", false, true, 0.0f, 1.0f},
        {"cancelled, sound off", false, false, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AdRig a;
        a.startUp();
        a.rig.data().soundOn = c.soundOn;
        a.rig.data().coins = 0;
        a.rig.frames(1);
        a.rig.click("RewardedVideoBtn");
        EXPECT_EQ(a.mixer.masterVolume(), 0.0f) << "muted while the advert runs";
        c.finished ? a.ads.finish() : a.ads.cancel();
        a.rig.frames(24);
        EXPECT_EQ(a.mixer.masterVolume(), c.volumeAfter400ms);
        a.rig.frames(12);
        EXPECT_EQ(a.mixer.masterVolume(), c.volumeAfter600ms);
        EXPECT_EQ(a.rig.data().coins, c.finished ? Main::REWARDED_VIDEO_COINS : 0);
    }
}

TEST(CommercialBreaks, AFinishedBreakChangesNothingButTheSoundComesBack) {
    // A normal advert finishing with no offer running changes nothing: no coins, no counters.
    AdRig a;
    a.startUp();
    a.rig.data().coins = 40;
    a.main()._lastInterstitialDialogTime = a.now() - 300.0;
    ASSERT_TRUE(a.main().tryShowVideoAdOnMenuEnter());
    // This button asks for the advert at once, without waiting for the countdown.
    a.rig.click("InterstitialShowBtn");
    EXPECT_EQ(a.ads.normalRequests, 1);
    EXPECT_EQ(a.mixer.masterVolume(), 0.0f);
    a.ads.finish();
    a.rig.frames(40);
    EXPECT_EQ(a.rig.data().coins, 40);
    EXPECT_EQ(a.rig.data().watchedAds, 0);
    EXPECT_EQ(a.rig.data().adsShownInThisSession, 0);
    EXPECT_EQ(a.main()._runningAd, RunningAd::None);
    EXPECT_EQ(a.mixer.masterVolume(), 1.0f);
    EXPECT_EQ(a.main().dialogs().front(), nullptr);
}

TEST(CommercialBreaks, TheThirdCrashCountsFiveToOneOverTheCrashPanelThenTheRetryStartsAtOnce) {
    AdRig a;
    a.startUp();
    a.rig.data().coins = 0;
    // crash() adds the third one, and it is the third crash in a row that brings a break.
    a.rig.data().crashes = 2;
    // More than ten seconds since the start: the crash offers a break.
    a.main()._lastInterstitialDialogTime = a.now() - 11.0;
    a.crash();
    ASSERT_TRUE(a.main().commercialBreakShown());
    auto* dialog = a.rig.world().findObjectOfType<UiRefsInterstitialAd>(true);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isShown());
    std::vector<int> numbers;
    // The number is read before each frame is run, so the 5 is caught and nothing is read once the
    // break has gone. Only changes are stored, which turns some 300 frames into five entries. The
    // limit of six seconds ends the loop if the countdown hangs.
    for (int frame = 0; frame < 60 * 6 && a.main().commercialBreakShown(); ++frame) {
        if (numbers.empty() || numbers.back() != dialog->number()) {
            numbers.push_back(dialog->number());
        }
        // Each number starts large and full and shrinks and fades over its second.
        EXPECT_LE(dialog->numberScale(), UiRefsInterstitialAd::START_SCALE);
        EXPECT_GE(dialog->numberScale(), 1.0f);
        a.rig.frames(1);
    }
    EXPECT_EQ(numbers, (std::vector<int>{5, 4, 3, 2, 1}));
    EXPECT_EQ(a.ads.normalRequests, 1);
    EXPECT_EQ(a.main().state(), State::GameOver);
    a.ads.finish();
    a.rig.frames(3);
    EXPECT_FALSE(dialog->isShown());
    a.rig.click("InGameRestartBtn");
    // Six frames are a tenth of a second: the retry has to start without another break or advert
    // in its way.
    a.rig.frames(6);
    EXPECT_EQ(a.main().state(), State::Game);
    EXPECT_EQ(a.ads.normalRequests, 1);
    EXPECT_FALSE(a.main().commercialBreakShown());
}

TEST(CommercialBreaks, CoinsEarnedInTheOutOfCoinsDialogPayTheSkip) {
    AdRig a;
    a.startUp();
    a.rig.data().coins = 149;
    a.main()._lastInterstitialDialogTime = a.now() - 300.0;
    ASSERT_TRUE(a.main().tryShowVideoAdOnMenuEnter());
    a.rig.click("InterstitialSkipBtn");
    ASSERT_TRUE(a.main().outOfCoinsShown());
    a.rig.frames(2);
    a.rig.click("OutOfCoinsWatchAdBtn");
    EXPECT_EQ(a.ads.rewardedRequests, 1);
    a.rig.frames(60 * 6);  // the advert takes longer than the countdown had left
    EXPECT_TRUE(a.main().commercialBreakShown());
    // The grant, the payment of the waiting skip and the closing of the break must all be done
    // when finish() returns, as no frame follows before the checks.
    a.ads.finish();
    // 149 + 100 for the advert - 150 for the skip, and no break after all.
    EXPECT_EQ(a.rig.data().coins, 99);
    EXPECT_FALSE(a.main().commercialBreakShown());
    // Longer than a whole countdown, so one that was still running would have requested its advert
    // by now.
    a.rig.frames(60 * 6);
    EXPECT_EQ(a.ads.normalRequests, 0);
}

}  // namespace
}  // namespace Trelvex::testing
