/*
 * Runs the whole game on save files in a temporary folder and checks the controller: which states
 * it passes through, what the panel buttons do, when the pause holds and what is stored. Clicks
 * and state changes go in through the rig, and the results are read from the controller's state,
 * the list of entered states and the player data. A state change is completed by running frames,
 * so the tests step the rig before they look at what follows. A rig opened later on the same
 * folder stands for a restart of the game.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileStorage.h"
#include "engine/platform/Preferences.h"
#include "game/core/LevelRun.h"
#include "game/core/Main.h"
#include "game/data/PlayerDataRecordings.h"
#include "tests/game/data/DataTestSupport.h"
#include "tests/game/ride/GameRig.h"

namespace Trelvex {
namespace {

using testing::TempFolder;

// What the detector reports when the bike hits a rock.
void crash(testing::GameRig& rig) {
    // Only reports the crash and runs no frame; the callers step the rig themselves so that the
    // controller can settle in GameOver.
    engine::GameObject& rock = rig.world().createObject("Rock");
    rig.main().OnGameOverDetected(&rock.addComponent<engine::BoxCollider2D>());
}

// The whole game on the save files of a given folder.
struct ControllerRig : testing::GameRig {
    // The folder belongs to the caller and outlives the rig, which lets a second rig read what the
    // first one saved.
    explicit ControllerRig(const std::filesystem::path& dataFolder) : GameRig(dataFolder) {}
};

TEST(MainLevel, ALevelRunsThroughTheControllersStatesAndItsBestTimeIsSaved) {
    TempFolder folder;
    float finishTime = 0.0f;
    {
        // The inner scope ends the first game before the second one opens the same folder. The
        // finish time is kept outside it for the comparison afterwards.
        ControllerRig rig(folder.path);
        rig.startUp();
        ASSERT_EQ(rig.main().state(), State::Menu);
        ASSERT_NE(rig.main().playerData(), nullptr);
        EXPECT_TRUE(rig.main().playerDataSanityCheckPassed);
        EXPECT_EQ(rig.run().setup().data, rig.main().playerData()) << "the ride has its data";
        EXPECT_EQ(rig.run().setup().library, rig.game->library.get());
        EXPECT_FALSE(rig.main().selectLevel("Level-99-1"));
        ASSERT_TRUE(rig.main().selectLevel("Level-1-1"));

        rig.main().ChangeStateTo(State::Reset);
        rig.rideToTheEnd(1200);
        ASSERT_EQ(rig.main().state(), State::LevelFinished);
        // The list starts at Init because the rig notes states from its construction on. An extra
        // or repeated state would fail the comparison as much as a missing one.
        const std::vector<State> expected{State::Init,      State::Menu, State::Reset,
                                          State::LoadLevel, State::Game, State::LevelFinished};
        EXPECT_EQ(rig.entered, expected);

        finishTime = rig.run().LevelTime;
        const PlayerData& data = *rig.main().playerData();
        const PlayerLevel* level = data.GetLevel(1, 1, PlayerLevel::Type::Career);
        ASSERT_NE(level, nullptr);
        EXPECT_LT(finishTime, level->star0Time) << "full throttle earns a star";
        EXPECT_FLOAT_EQ(level->pbt, finishTime);
        EXPECT_FALSE(data.GetLevel(1, 2, PlayerLevel::Type::Career)->l) << "the next one opens";
        EXPECT_EQ(data.sl, 2) << "the selection moves on";

        // A player without a driver name names the ride on the panel; it is saved at once.
        rig.main().OnHighscoreNameInputEndEdit("");
        // The empty name comes first, while no name is stored yet, so the check shows that it was
        // ignored and not merely overwritten by the next call.
        EXPECT_FALSE(data.lastHighscorePlayerName) << "an empty name changes nothing";
        rig.main().OnHighscoreNameInputEndEdit("Ann");
    }

    // A restart of the game reads the ride back from the save files.
    ControllerRig again(folder.path);
    again.startUp();
    ASSERT_EQ(again.main().state(), State::Menu);
    const PlayerData& data = *again.main().playerData();
    // Both starts on this folder are counted, which shows that the second game loaded the old save
    // and did not begin a new one.
    EXPECT_EQ(data.bootups, 2);
    EXPECT_FLOAT_EQ(data.GetLevel(1, 1, PlayerLevel::Type::Career)->pbt, finishTime);
    const Recording* recording = data.GetRecording("Level-1-1");
    ASSERT_NE(recording, nullptr);
    EXPECT_TRUE(recording->HasSteps()) << "the ghost's samples came back from their own file";
    // The recording's time is in milliseconds, so it may be off by half of one, while the level's
    // best time above must match as a float.
    EXPECT_NEAR(recording->time, finishTime, 0.0005f);
    EXPECT_EQ(data.lastHighscorePlayerName.value_or(""), "Ann");
    EXPECT_EQ(recording->playerName.value_or(""), "Ann");
}

// The in-game panels' buttons reach the controller by name and take the ride back to Reset,
// on to the level again or bound for the menu; a button of another state's panel does nothing.
TEST(MainLevel, ThePanelButtonsGoThroughResetToTheRideOrTheMenu) {
    struct Case {
        State panel;
        const char* button;
        std::optional<State> afterReset;  // none = the button does nothing there
    };
    // The same button can stand under several states. InGameRetryExitBtn leads from GameOver to
    // the menu but is ignored in LevelFinished, so the controller has to check its state as well
    // as the name.
    const Case cases[] = {
        {State::Game, "InGamePauseRestartBtn", State::LoadLevel},
        {State::Game, "InGamePauseExitBtn", State::Menu},
        {State::Game, "InGameLevelFinishedRestartBtn", std::nullopt},
        {State::Game, "InGameRestartBtn", State::LoadLevel},
        {State::GameOver, "InGameRestartBtn", State::LoadLevel},
        {State::GameOver, "InGameRetryFromCheckpointBtn", State::LoadLevel},
        {State::GameOver, "InGameRetryExitBtn", State::Menu},
        {State::GameOver, "InGamePauseRestartBtn", std::nullopt},
        {State::LevelFinished, "InGameLevelFinishedRestartBtn", State::LoadLevel},
        {State::LevelFinished, "InGameLevelFinishedResumeBtn", State::Menu},
        {State::LevelFinished, "InGameRetryExitBtn", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " in state " + std::to_string(int(c.panel)));
        // A fresh folder for each case keeps a finish saved in one from changing the next.
        TempFolder folder;
        ControllerRig rig(folder.path);
        rig.startUp();
        ASSERT_TRUE(rig.main().selectLevel("Level-1-1"));
        rig.main().ChangeStateTo(State::Reset);
        rig.rideToTheStart();
        ASSERT_EQ(rig.main().state(), State::Game);
        // Brings the ride to the state whose panel is tested; for State::Game it is already there.
        if (c.panel == State::LevelFinished) {
            rig.rideToTheEnd(1200);
        } else if (c.panel == State::GameOver) {
            crash(rig);
        }
        rig.frames(1);
        ASSERT_EQ(rig.main().state(), c.panel);
        // The click must meet a settled state. With a change still pending, the states entered
        // afterwards could not be put down to the button.
        ASSERT_FALSE(rig.main().stateChanged());

        // Emptied so that index 0 is the first state entered because of the click.
        rig.entered.clear();
        rig.click(c.button);
        // Four frames give the controller time to pass through Reset into the next state, and give
        // an ignored button time to show any effect it should not have.
        for (int i = 0; i < 4; ++i) {
            rig.frames(1);
        }
        if (!c.afterReset) {
            EXPECT_TRUE(rig.entered.empty());
            EXPECT_EQ(rig.main().state(), c.panel);
            continue;
        }
        // Guards the two index reads below, which would run past the end if the click had led
        // nowhere.
        ASSERT_GE(rig.entered.size(), 2u);
        EXPECT_EQ(rig.entered[0], State::Reset);
        EXPECT_EQ(rig.entered[1], *c.afterReset);
        if (*c.afterReset == State::LoadLevel) {
            EXPECT_EQ(rig.run().levelId(), "Level-1-1") << "a restart rides the same level";
        }
    }
}

// A checkpoint leaves the ride ready to go on from there: the retry does, a restart from the
// pause panel starts over.
TEST(MainLevel, OnlyTheRetryGoesOnFromTheCheckpointAndPauseIsLiftedOnRestart) {
    for (const bool crashed : {false, true}) {
        SCOPED_TRACE(crashed ? "retry after a crash" : "restart from the pause panel");
        TempFolder folder;
        ControllerRig rig(folder.path);
        rig.startUp();
        ASSERT_TRUE(rig.main().selectLevel("Level-1-1"));
        rig.main().ChangeStateTo(State::Reset);
        rig.rideToTheStart();
        LevelRun& run = rig.run();
        rig.click("InGameStartLevelBtn");
        EXPECT_TRUE(rig.main().gameFirstTapHappened());
        rig.frames(1);
        rig.click("InGamePauseBtn");
        EXPECT_TRUE(run.gamePaused);
        rig.frames(1);
        EXPECT_FLOAT_EQ(rig.world().time().timeScale(), 0.0f);
        // The checkpoint is set by hand, so the test needs no ride to a real one.
        run.lastCheckpointPos = engine::Vec3{100.0f, 2.0f, 0.0f};
        run.restartingFromCheckpoint = true;  // as the checkpoint leaves it
        if (crashed) {
            // The pause is lifted before the crash, so this branch tests the checkpoint retry on a
            // running game. The other branch restarts while still paused.
            rig.click("InGamePauseResumeBtn");
            EXPECT_FALSE(run.gamePaused);
            crash(rig);
            rig.frames(1);
            ASSERT_EQ(rig.main().state(), State::GameOver);
            rig.click("InGameRestartBtn");
        } else {
            rig.click("InGamePauseRestartBtn");
        }
        EXPECT_EQ(rig.main().state(), State::Reset);
        EXPECT_FALSE(run.gamePaused);
        // The flag survives only the retry: crashed = true leaves it set, and the restart from the
        // pause panel clears it.
        EXPECT_EQ(run.restartingFromCheckpoint, crashed);
        // Checked right after the click with no frame in between: the restart itself must put the
        // time scale back above 0.
        EXPECT_GT(rig.world().time().timeScale(), 0.0f) << "no ride starts paused";
    }
}

// After a crash the bike rolls on under physics; the pause stops it there too.
TEST(MainLevel, ThePauseAlsoHoldsTheGameAfterACrash) {
    TempFolder folder;
    ControllerRig rig(folder.path);
    rig.startRide();
    rig.click("InGameStartLevelBtn");
    rig.frames(10);
    crash(rig);
    rig.frames(2);
    ASSERT_EQ(rig.main().state(), State::GameOver);
    rig.click("InGamePauseBtn");
    rig.frames(2);
    EXPECT_FLOAT_EQ(rig.world().time().timeScale(), 0.0f);
    rig.click("InGamePauseResumeBtn");
    rig.frames(2);
    EXPECT_GT(rig.world().time().timeScale(), 0.0f);
}

TEST(MainLevel, EveryFrameUnlocksWhatTheBestTimesJustifyAndShowsTheCoins) {
    TempFolder folder;
    ControllerRig rig(folder.path);
    std::optional<int> headerCoins;
    rig.main().addCoinDisplay(&headerCoins);
    rig.startUp();
    ASSERT_NE(rig.main().playerData(), nullptr);
    PlayerData& data = *rig.main().playerData();
    EXPECT_EQ(headerCoins, data.coins);

    PlayerLevel* third = data.GetLevel(1, 3, PlayerLevel::Type::Career);
    ASSERT_NE(third, nullptr);
    // The flag has to be set beforehand, or the EXPECT_FALSE after the frame would pass without
    // anything having been unlocked.
    ASSERT_TRUE(data.GetLevel(1, 4, PlayerLevel::Type::Career)->l);
    third->pbt = 12.5f;  // as a ride elsewhere (a transfer, an event) would leave it
    data.coins += 40;
    // One frame is enough for both effects, though neither the time nor the coins were changed
    // through a ride or a purchase.
    rig.frames(1);
    EXPECT_FALSE(data.GetLevel(1, 4, PlayerLevel::Type::Career)->l);
    EXPECT_EQ(headerCoins, data.coins);
}

TEST(MainLevel, ABrokenSaveStopsTheStartWithItsFatalDialog) {
    TempFolder folder;
    {
        engine::FileStorage files(folder.path);
        // The text is valid JSON, but coins is a string where a number belongs, so it is the
        // content that fails to load and not the syntax.
        ASSERT_TRUE(files.write("savegame.dat", "{\"coins\":\"many\"}"));
    }
    ControllerRig rig(folder.path);
    // Plain frames are stepped here because the start is meant to stop in Init, short of the menu.
    rig.frames(20);
    EXPECT_EQ(rig.main().state(), State::Init) << "no menu over a save that did not load";
    EXPECT_EQ(rig.main().playerData(), nullptr);
    ASSERT_NE(rig.main().dialogs().front(), nullptr);
    EXPECT_EQ(rig.main().dialogs().front()->Id, DialogQueue::FATAL_ERROR);
}

// A ride left for another window or browser tab waits under the pause panel; coming back
// does not lift it, the player does (the pause panel's resume).
TEST(MainLevel, LeavingTheGamePausesTheRideUntilThePlayerResumes) {
    TempFolder folder;
    ControllerRig rig(folder.path);
    rig.startRide();
    rig.click("InGameStartLevelBtn");
    rig.frames(5);
    LevelRun& run = rig.run();
    rig.main().OnApplicationPause(true);
    EXPECT_TRUE(run.gamePaused);
    rig.main().OnApplicationPause(false);
    // Two frames after the return give the controller the chance to lift the pause by itself,
    // which it must not do.
    rig.frames(2);
    EXPECT_TRUE(run.gamePaused);
    EXPECT_FLOAT_EQ(rig.world().time().timeScale(), 0.0f);
    rig.click("InGamePauseResumeBtn");
    EXPECT_FALSE(run.gamePaused);
}

}  // namespace
}  // namespace Trelvex
