// When commercial breaks come in the whole game: at every third crash and on entering the
// menu after a long while, never before the player has finished ten career levels, and never
// in the way of a retry or a restart.
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/Collider2D.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "game/ads/AdProvider.h"
#include "game/core/LevelRun.h"
#include "game/data/PlayerData.h"
#include "game/ui/UiRefsSingleplayer.h"
#include "tests/game/ride/GameRig.h"
#include "tests/game/settings/ScriptedGame.h"

namespace Trelvex::testing {
namespace {

struct BreakRig {
    ScriptedAdProvider ads;
    GameRig rig{{}, gameAssets(), [this](MainSetup& s) {
                    s.ads = &ads;
                    s.commercialBreaks = true;
                }};
    int breaksSeen = 0;
    bool wasShown = false;

    Main& main() { return rig.main(); }
    // Frames, counting every break that appears.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            rig.frames(1);
            const bool shown = main().commercialBreakShown();
            breaksSeen += shown && !wasShown ? 1 : 0;
            wasShown = shown;
        }
    }
    // Long since the last break: only the rules can keep one away.
    void longSinceTheLastBreak() {
        main()._lastInterstitialDialogTime = rig.world().time().realtimeSinceStartup() - 1000.0;
    }
    void crashSoonAfterTheStart() {
        ASSERT_EQ(main().state(), State::Game);
        main().setGameFirstTapHappened(true);
        frames(60);
        engine::GameObject& rock = rig.world().createObject("Rock");
        main().OnGameOverDetected(&rock.addComponent<engine::BoxCollider2D>());
        frames(2);
        ASSERT_EQ(main().state(), State::GameOver);
    }
    // The button pressed, then no more frames than a level load takes before the ride waits
    // for its first tap.
    void restartsAtOnce(const char* button) {
        rig.click(button);
        frames(6);
        EXPECT_EQ(main().state(), State::Game) << button;
        EXPECT_TRUE(main().gameInitialized()) << button;
    }
};

TEST(BreakPacing, ANewPlayersFirstRidesAndMenusBringNoBreak) {
    BreakRig b;
    b.rig.startUp();
    ASSERT_EQ(b.rig.data().finishedCareerLevels(), 0);
    b.longSinceTheLastBreak();
    b.rig.startRide();
    for (int crash = 1; crash <= 6; ++crash) {
        b.crashSoonAfterTheStart();
        b.restartsAtOnce("InGameRestartBtn");
    }
    b.rig.rideToTheEnd(1500);
    ASSERT_EQ(b.main().state(), State::LevelFinished);
    b.rig.click("InGameLevelFinishedResumeBtn");
    b.frames(10);
    ASSERT_EQ(b.main().state(), State::Menu);
    EXPECT_EQ(b.rig.data().crashes, 6);
    EXPECT_EQ(b.breaksSeen, 0);
    EXPECT_EQ(b.ads.normalRequests, 0);
}

TEST(BreakPacing, ThreeCrashesInARowAfterTenFinishedLevelsBringOneBreak) {
    BreakRig b;
    b.rig.startUp();
    b.rig.finishCareerLevels(Main::COMMERCIAL_BREAK_MIN_FINISHED_LEVELS);
    b.longSinceTheLastBreak();
    b.rig.startRide("Level-1-3");
    for (int crash = 1; crash <= 3; ++crash) {
        SCOPED_TRACE(crash);
        b.crashSoonAfterTheStart();
        EXPECT_EQ(b.main().commercialBreakShown(), crash == 3);
        if (crash == 3) {
            // Over the crash panel, before the retry: skipped for coins here.
            b.rig.click("InterstitialSkipBtn");
            ASSERT_FALSE(b.main().commercialBreakShown());
        }
        b.restartsAtOnce("InGameRestartBtn");
    }
    // Within ten seconds of the last one, the sixth crash brings none either.
    for (int crash = 4; crash <= 6; ++crash) {
        b.crashSoonAfterTheStart();
        b.restartsAtOnce("InGameRestartBtn");
    }
    EXPECT_EQ(b.breaksSeen, 1);
    EXPECT_EQ(b.ads.normalRequests, 0);
}

TEST(BreakPacing, NoRestartWaitsForABreakWhateverTheGapSinceTheLast) {
    struct Case {
        const char* button;
        State from;
    };
    for (const Case c :
         {Case{"InGameRestartBtn", State::GameOver}, Case{"InGamePauseRestartBtn", State::Game},
          Case{"InGameLevelFinishedRestartBtn", State::LevelFinished}}) {
        SCOPED_TRACE(c.button);
        BreakRig b;
        b.rig.startUp();
        b.rig.finishCareerLevels(Main::COMMERCIAL_BREAK_MIN_FINISHED_LEVELS);
        b.rig.data().crashes = 1;  // the crash below is not a third one
        b.rig.startRide();
        b.longSinceTheLastBreak();
        if (c.from == State::GameOver) {
            b.crashSoonAfterTheStart();
        } else if (c.from == State::LevelFinished) {
            b.rig.rideToTheEnd(1500);
        } else {
            b.main().setGameFirstTapHappened(true);
            b.frames(30);
        }
        ASSERT_EQ(b.main().state(), c.from);
        b.restartsAtOnce(c.button);
        EXPECT_EQ(b.breaksSeen, 0);
    }
}

TEST(BreakPacing, TheMenuOffersOneAfterItsGapOnlyToAPlayerPastTenLevels) {
    for (const int finished : {9, 10}) {
        SCOPED_TRACE(finished);
        BreakRig b;
        b.rig.startUp();
        b.rig.finishCareerLevels(finished);
        b.rig.startRide();
        b.longSinceTheLastBreak();
        b.rig.click("InGamePauseBtn");
        b.frames(2);
        b.rig.click("InGamePauseExitBtn");
        b.frames(10);
        ASSERT_EQ(b.main().state(), State::Menu);
        EXPECT_EQ(b.breaksSeen, finished >= 10 ? 1 : 0);
    }
}

// The restart key stands for the crash panel's button: while a break covers the panel it
// waits with the buttons, and once the break is over it restarts at once.
TEST(BreakPacing, TheRestartKeyWaitsForTheBreakOverTheCrashAndThenRestartsAtOnce) {
    TempFolder folder;
    ScriptedAdProvider ads;
    ScriptedGame game(folder.path, [&ads](MainSetup& s) {
        s.ads = &ads;
        s.commercialBreaks = true;
    });
    game.play(press(game.at(1.0), "TermsAcceptBtn"));
    game.runFor(2.0);
    ASSERT_EQ(game.failure, "");
    Main& main = game.main();
    PlayerData& data = *main.playerData();
    finishCareerLevels(data, Main::COMMERCIAL_BREAK_MIN_FINISHED_LEVELS);
    data.crashes = 2;
    ASSERT_TRUE(main.selectLevel("Level-1-1"));
    main.ChangeStateTo(State::Reset);
    game.runFor(1.0);
    ASSERT_EQ(main.state(), State::Game);
    main._lastInterstitialDialogTime = game.game->world.time().realtimeSinceStartup() - 1000.0;
    main.setGameFirstTapHappened(true);
    game.runFor(0.5);
    engine::GameObject& rock = game.game->world.createObject("Rock");
    main.OnGameOverDetected(&rock.addComponent<engine::BoxCollider2D>());
    game.runFor(0.1);
    ASSERT_EQ(main.state(), State::GameOver);
    ASSERT_TRUE(main.commercialBreakShown());
    game.play(key(game.at(0.0), "R", true) + "," + key(game.at(0.05), "R", false));
    game.runFor(0.3);
    EXPECT_EQ(main.state(), State::GameOver) << "the key waits for the break";
    game.play(press(game.at(0.0), "InterstitialSkipBtn"));
    game.runFor(0.2);
    ASSERT_EQ(game.failure, "");
    ASSERT_FALSE(main.commercialBreakShown());
    game.play(key(game.at(0.0), "R", true) + "," + key(game.at(0.05), "R", false));
    game.runFor(0.2);
    EXPECT_EQ(main.state(), State::Game);
    EXPECT_EQ(ads.normalRequests, 0);
}

// Over the level list: the back key does not leave the list behind the break, Enter shows the
// advert (the break's selected button).
TEST(BreakPacing, TheMenuKeysWaitBehindABreakButEnterWorksItsButton) {
    TempFolder folder;
    ScriptedAdProvider ads;
    ScriptedGame game(folder.path, [&ads](MainSetup& s) {
        s.ads = &ads;
        s.commercialBreaks = true;
    });
    game.play(press(game.at(1.0), "TermsAcceptBtn") + "," + press(game.at(2.0), "SingleplayerBtn"));
    game.runFor(2.5);
    ASSERT_EQ(game.failure, "");
    Main& main = game.main();
    finishCareerLevels(*main.playerData(), Main::COMMERCIAL_BREAK_MIN_FINISHED_LEVELS);
    main._lastInterstitialDialogTime = game.game->world.time().realtimeSinceStartup() - 1000.0;
    ASSERT_TRUE(main.tryShowVideoAdOnMenuEnter());
    game.runFor(0.1);
    game.play(key(game.at(0.0), "Escape", true) + "," + key(game.at(0.05), "Escape", false));
    game.runFor(0.3);
    const auto* career = game.game->world.findObjectOfType<UiRefsSingleplayer>(true);
    ASSERT_NE(career, nullptr);
    EXPECT_TRUE(career->isShown()) << "the list stays behind the break";
    EXPECT_TRUE(main.commercialBreakShown());
    game.play(key(game.at(0.0), "Return", true) + "," + key(game.at(0.05), "Return", false));
    game.runFor(0.3);
    EXPECT_EQ(ads.normalRequests, 1);
}

}  // namespace
}  // namespace Trelvex::testing
