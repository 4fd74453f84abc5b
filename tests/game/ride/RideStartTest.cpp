// What a ride leaves behind must not reach the next one: the slowed sound of a slow-motion
// area, the boost's roll and tint, the last ride's new best; and what the in-game screen
// offers and shows before the first tap.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/Mixer.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "game/ads/AdProvider.h"
#include "game/bike/Bike.h"
#include "game/level/Cameraman2D.h"
#include "game/level/TriggerAreaInLevel.h"
#include "game/sound/Sounds.h"
#include "game/ui/UiRefsDialogTerms.h"
#include "game/ui/UiRefsGame.h"
#include "tests/game/ride/GameRig.h"

namespace Trelvex::testing {
namespace {

void crash(GameRig& rig) {
    engine::GameObject& rock = rig.world().createObject("Rock");
    rig.main().OnGameOverDetected(&rock.addComponent<engine::BoxCollider2D>());
    rig.frames(2);
    ASSERT_EQ(rig.main().state(), State::GameOver);
}

// Signed, in degrees: the transform reads angles in [0, 360).
float roll(const Cameraman2D& camera) {
    const float z = camera.GameCamera->transform().localEulerAngles().z;
    return z > 180.0f ? z - 360.0f : z;
}

// Frames with the booster held, the largest roll of the camera on the way.
float boost(GameRig& rig, int frames) {
    float widest = 0.0f;
    for (int i = 0; i < frames && rig.main().state() == State::Game; ++i) {
        rig.main().bikeControls().bikeSpeedUp = true;
        rig.main().bikeControls().bikeBoost = true;
        rig.frames(1);
        widest = std::max(widest, std::fabs(roll(*rig.main().cameraman())));
    }
    return widest;
}

TEST(RideStart, ACrashInSlowMotionWhileBoostingLeavesNothingToTheNextStart) {
    engine::Mixer mixer;
    GameRig rig({}, gameAssets(), [&](MainSetup& setup) { setup.mixer = &mixer; });
    rig.startRide();
    Cameraman2D& camera = *rig.main().cameraman();
    ASSERT_NE(camera.GameCamera, nullptr);
    rig.main().setGameFirstTapHappened(true);
    rig.run().bike()->AddBoosterFuel(1.0f);  // as a pickup fills it
    EXPECT_GT(boost(rig, 20), 0.0f) << "the boost rolls the camera";
    ASSERT_TRUE(camera.BoostEffectEnabled);

    // Into a slow-motion area, and a crash before its end.
    auto& area = rig.world().createObject("SlowArea").addComponent<TriggerAreaInLevel>();
    area.Key = TriggerAreaInLevel::TriggerKey::SlowMotion;
    area.FloatValue = 0.3f;
    rig.run().bike()->TriggerAreaEnter(area);
    ASSERT_NE(rig.main().sounds(), nullptr);
    ASSERT_FLOAT_EQ(rig.main().sounds()->Pitch, 0.7f);
    rig.main().lastLevelFinishedWithNewHighscore = true;  // as the last finish left it
    crash(rig);
    EXPECT_FALSE(camera.BoostEffectEnabled) << "the crash ended the boost";
    rig.frames(40);
    EXPECT_FLOAT_EQ(roll(camera), 0.0f);

    rig.click("InGameRestartBtn");
    rig.rideToTheStart();
    EXPECT_FLOAT_EQ(rig.main().sounds()->Pitch, 1.0f) << "a new ride sounds normal";
    EXPECT_FALSE(rig.main().lastLevelFinishedWithNewHighscore);
    EXPECT_FALSE(camera.BoostEffectEnabled);
    rig.frames(5);
    EXPECT_FLOAT_EQ(roll(camera), 0.0f);
}

TEST(RideStart, TheCameraComesBackFromARewindStillRollingWhileTheBoostGoesOn) {
    GameRig rig;
    rig.startRide();
    Cameraman2D& camera = *rig.main().cameraman();
    rig.main().setGameFirstTapHappened(true);
    rig.run().bike()->AddBoosterFuel(1.0f);
    boost(rig, 20);
    auto boosting = camera.RewindGetState(nullptr);
    rig.main().bikeControls().bikeBoost = false;
    rig.frames(5);  // the booster let go: the roll stops
    ASSERT_FLOAT_EQ(roll(camera), 0.0f);

    // Back to the boosting moment, and the booster held again from there.
    camera.RewindSetState(*boosting);
    EXPECT_GT(boost(rig, 20), 0.0f) << "the roll goes on";

    // A crash, a rewind that put back the boosting moment, and then the way to the menu
    // instead of riding on: that ends it.
    crash(rig);
    camera.RewindSetState(*boosting);
    ASSERT_TRUE(camera.BoostEffectEnabled);
    rig.main().resetProceedToMenu = true;
    rig.main().ChangeStateTo(State::Reset);
    rig.frames(3);
    ASSERT_EQ(rig.main().state(), State::Menu);
    EXPECT_FALSE(camera.BoostEffectEnabled);
    EXPECT_FLOAT_EQ(roll(camera), 0.0f);
}

TEST(RideStart, TheScreenShowsNoPauseBeforeTheFirstTapAndOffersRetryAdvertsWhileThereAreAny) {
    ScriptedAdProvider ads;
    GameRig rig({}, gameAssets(), [&](MainSetup& s) { s.ads = &ads; });
    rig.startRide();
    UiRefsGame& screen = *rig.main().inGameScreen();
    rig.run().gamePaused = true;
    rig.frames(3);
    EXPECT_FALSE(screen.Paused) << "nothing is paused before the ride runs";
    EXPECT_TRUE(screen.StartOverlay);
    rig.main().setGameFirstTapHappened(true);
    rig.frames(1);
    EXPECT_TRUE(screen.Paused);
    rig.run().gamePaused = false;
    rig.frames(1);

    struct Case {
        const char* what;
        bool available;
        int shown;
        bool offered;
    };
    for (const Case& c :
         {Case{"an advert, none shown yet", true, 0, true}, Case{"49 shown", true, 49, true},
          Case{"50 shown", true, 50, false}, Case{"no advert to show", false, 0, false}}) {
        SCOPED_TRACE(c.what);
        ads.available = c.available;
        rig.data().adsShownForRetriesInThisSession = c.shown;
        rig.frames(1);
        EXPECT_EQ(rig.main().ShowRetryAds, c.offered);
        EXPECT_EQ(screen.ShowRetryAds, c.offered);
    }
}

TEST(RideStart, EveryModalScreenCountsAsModal) {
    ScriptedAdProvider ads;
    GameRig rig({}, gameAssets(), [&](MainSetup& s) {
        s.ads = &ads;
        s.commercialBreaks = true;
    });
    Main& main = rig.main();
    rig.frames(3);
    EXPECT_TRUE(main.isModalShown()) << "the terms wait for an answer";
    // The dialog hears its own buttons.
    auto* terms = rig.world().findObjectOfType<UiRefsDialogTerms>(true);
    ASSERT_NE(terms, nullptr);
    terms->OnButtonDown("TermsAcceptBtn");
    terms->OnButtonUp("TermsAcceptBtn");
    rig.startUp();
    rig.frames(30);
    EXPECT_FALSE(main.isModalShown());

    main.openOutOfCoins(100);
    rig.frames(2);
    ASSERT_TRUE(main.outOfCoinsShown());
    EXPECT_TRUE(main.isModalShown()) << "out of coins";
    rig.click("OutOfCoinsCloseBtn");
    rig.frames(30);
    ASSERT_FALSE(main.outOfCoinsShown());
    EXPECT_FALSE(main.isModalShown());

    // Breaks come only after ten finished career levels.
    for (int nr = 1; nr <= Main::COMMERCIAL_BREAK_MIN_FINISHED_LEVELS; ++nr) {
        rig.data().GetLevel(1, nr, PlayerLevel::Type::Career)->pbt = 30.0f;
    }
    main._lastInterstitialDialogTime = -1000.0;
    ASSERT_TRUE(main.tryShowCommercialBreakDialog());
    rig.frames(1);
    EXPECT_TRUE(main.isModalShown()) << "the commercial break";
}

}  // namespace
}  // namespace Trelvex::testing
