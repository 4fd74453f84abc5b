/*
 * Checks a single ride from the first tap to its end: game clock, recording, checkpoints,
 * rewinding, scoring and a level that cannot load. A test builds its own GameRig, brings the game
 * to the start, sets the first tap and steps frames, because clock and recording stand still until
 * that tap. Crashes and finishes are not ridden: the test hands OnGameOverDetected a collider on
 * an object named Rock or Goal. Game time runs at 0.85 of a 60 Hz frame, about 0.0142 s each, and
 * the frame counts and tolerances follow from that.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/physics/Collider2D.h"
#include "game/bike/Bike.h"
#include "game/data/Catalogue.h"
#include "game/data/PlayerDataRecordings.h"
#include "game/level/TriggerInLevel.h"
#include "game/util/Utils.h"
#include "tests/game/ride/GameRig.h"

namespace Trelvex {
namespace {

using testing::GameRig;

std::filesystem::path assets() {
    return testing::gameAssets();
}

TEST(LevelRun, PauseBeforeTheFirstTapWaitsAndTheFirstStepIsInTheFirstRunningFrame) {
    GameRig rig;
    rig.startRide();
    rig.run().gamePaused = true;
    // The pause flag has no effect yet: the time scale stays at 0.85 and the clock at 0, because
    // the pause is applied only once the first tap has happened.
    rig.frames(10);
    EXPECT_FLOAT_EQ(rig.run().LevelTime, 0.0f);
    EXPECT_FLOAT_EQ(rig.world().time().timeScale(), 0.85f) << "no pause before the ride runs";
    EXPECT_FALSE(rig.run().newRecording->HasSteps());

    rig.main().setGameFirstTapHappened(true);
    rig.frames(1);
    EXPECT_FLOAT_EQ(rig.world().time().timeScale(), 0.0f) << "the pause takes effect now";
    EXPECT_TRUE(rig.run().gameWasPaused);
    EXPECT_FLOAT_EQ(rig.run().LevelTime, 0.0f);

    rig.run().gamePaused = false;
    rig.frames(2);  // the frame that lifts the pause still ran at scale 0
    EXPECT_FLOAT_EQ(rig.world().time().timeScale(), 0.85f);
    // Just one of the two frames moves the clock: 0 + 0.85 / 60 = about 0.01417 s. Unscaled time
    // would give 0.01667 s and miss the 1e-5 tolerance.
    EXPECT_NEAR(rig.run().LevelTime, 0.85f / 60.0f, 1e-5f) << "game time, scaled";
}

TEST(LevelRun, TheFirstRecordedStepIsInTheFirstRunningFrame) {
    GameRig rig;
    rig.startRide();
    rig.frames(3);
    EXPECT_FALSE(rig.run().newRecording->HasSteps()) << "nothing before the first tap";
    rig.main().setGameFirstTapHappened(true);
    rig.frames(1);
    // Held by reference, so the size checks further down see the steps appended after this line.
    const auto& steps = rig.run().newRecording->GetRecordingStepsForUpload();
    ASSERT_EQ(steps.size(), 1u);
    // Step times are in whole milliseconds and the clock is not, so the two can differ by up to
    // 0.0005 s; the rest of the tolerance is for float error.
    EXPECT_NEAR(steps[0].t, rig.run().LevelTime, 0.0006f);
    EXPECT_GT(rig.run().LevelTime, 0.0f);
    // 0.2 s of game time is 14.1 frames: the countdown falls below 0 in the 15th.
    rig.frames(14);
    EXPECT_EQ(steps.size(), 1u);
    rig.frames(1);
    EXPECT_EQ(steps.size(), 2u) << "then one every 0.2 s of game time";
}

TEST(LevelRun, ACheckpointRestartRestoresClockAndFuelAndCutsTheRecording) {
    GameRig rig;
    rig.startRide();
    rig.main().setGameFirstTapHappened(true);
    rig.main().bikeControls().bikeSpeedUp = true;
    rig.rideUntil([&] { return rig.run().checkpointsReached > 0; });
    ASSERT_EQ(rig.run().checkpointsReached, 1);
    // Clock and fuel are copied here because the ride goes on and changes both; the restart has to
    // bring back exactly these values.
    const float checkpointTime = rig.run().lastCheckpointTime;
    const float fuelThere = rig.run().lastCheckpointBikeState.boosterFuel;
    EXPECT_GT(fuelThere, 0.5f) << "the boost pickup before the checkpoint filled the tank";
    EXPECT_NEAR(rig.run().lastCheckpointPos->x, 110.0f, 0.01f);
    rig.frames(1);
    const size_t stepsAtCheckpoint = rig.run().newRecording->GetRecordingStepsForUpload().size();
    EXPECT_NEAR(rig.run().newRecording->GetRecordingStepsForUpload().back().t, rig.run().LevelTime,
                0.001f)
        << "the frame after the checkpoint takes a step";

    // Burn fuel and ride on, then restart from the checkpoint.
    rig.main().bikeControls().bikeBoost = true;
    // 60 frames are 0.85 s of game time, enough for about four more steps at one every 0.2 s.
    // Those are the steps the restart has to cut.
    rig.frames(60);
    EXPECT_LT(rig.run().bike()->BoosterFuel(), fuelThere);
    EXPECT_GT(rig.run().newRecording->GetRecordingStepsForUpload().size(), stepsAtCheckpoint);
    // Throttle and boost are released before the restart, so that held controls do not carry over
    // into the restored bike, whose fuel is compared exactly below.
    rig.main().bikeControls() = {};
    Bike* const sameBike = rig.run().bike();
    rig.main().ChangeStateTo(State::Reset);
    rig.rideToTheStart();
    EXPECT_EQ(rig.run().bike(), sameBike) << "the same bike and rider go on from the checkpoint";
    EXPECT_FLOAT_EQ(rig.run().LevelTime, checkpointTime);
    EXPECT_FLOAT_EQ(rig.run().bike()->BoosterFuel(), fuelThere);
    EXPECT_NEAR(rig.run().bike()->transform().position().x, 110.0f, 0.5f);
    EXPECT_FALSE(rig.run().gameFirstTapHappened) << "waits for the first tap again";
    // A step later than the checkpoint would belong to the abandoned stretch. The extra 0.001 s
    // allows for step times being rounded to milliseconds.
    for (const auto& s : rig.run().newRecording->GetRecordingStepsForUpload()) {
        EXPECT_LE(s.t, checkpointTime + 0.001f);
    }
}

TEST(LevelRun, RewindingBeforeTheBoostPickupBringsItBack) {
    GameRig rig;
    rig.startRide();
    EXPECT_GE(rig.run().rewinders().size(), 2u) << "the level's pickup and checkpoint";
    engine::GameObject* item = rig.world().find("/Level/BoostItem", true);
    ASSERT_NE(item, nullptr);
    rig.main().setGameFirstTapHappened(true);
    rig.main().bikeControls().bikeSpeedUp = true;
    rig.frames(20);
    // Taken after 20 frames of riding and before the pickup, so it is a moment the rewinders have
    // on record in which the item is still active.
    const int before = rig.run().rewindTime;
    // Collecting deactivates the item and does not destroy it, which is why the pointer stays
    // usable and a rewind can switch the item on again.
    rig.rideUntil([&] { return !item->activeSelf(); });
    ASSERT_FALSE(item->activeSelf()) << "collected on the way";
    EXPECT_GT(rig.run().bike()->BoosterFuel(), 0.5f);
    // Called directly, without a Reset, so the item's return can come only from the rewinders.
    rig.run().RestoreRewinders(before);
    EXPECT_TRUE(item->activeSelf()) << "back after a rewind to before the pickup";
}

TEST(LevelRun, ASecondCheckpointOverwritesTheFirst) {
    GameRig rig;
    rig.startRide();
    rig.main().setGameFirstTapHappened(true);
    rig.frames(5);
    engine::GameObject& a = rig.world().createObject("A");
    a.transform().setPosition({10.0f, 1.0f, 0.0f});
    auto& first_ = a.addComponent<TriggerInLevel>();
    engine::GameObject& b = rig.world().createObject("B");
    b.transform().setPosition({20.0f, 2.0f, 0.0f});
    auto& second_ = b.addComponent<TriggerInLevel>();
    // The checkpoints are reported by hand from bare objects, so their positions and the five
    // frames between them are known without riding there.
    rig.run().onCheckpointReached(first_);
    const float first = rig.run().lastCheckpointTime;
    rig.frames(5);
    rig.run().onCheckpointReached(second_);
    EXPECT_GT(rig.run().lastCheckpointTime, first);
    EXPECT_FLOAT_EQ(rig.run().lastCheckpointPos->x, 20.0f);
    // The rewind time is the checkpoint's clock in milliseconds, rounded to the nearest: 0.1417 s
    // gives 142, where a plain cast would cut it to 141.
    EXPECT_EQ(rig.run().lastCheckpointRewindTime,
              static_cast<int>(std::nearbyint(rig.run().lastCheckpointTime * 1000.0)));
    EXPECT_TRUE(rig.run().restartingFromCheckpoint);
}

TEST(LevelRun, ARestartAtTheCheckpointLeavesNothingOfTheAttemptThatWasLeftToRewindInto) {
    GameRig rig;
    rig.startRide();
    rig.main().setGameFirstTapHappened(true);
    rig.main().bikeControls().bikeSpeedUp = true;
    rig.frames(30);
    engine::GameObject& flag = rig.world().createObject("Flag");
    flag.transform().setPosition(rig.run().bike()->transform().position());
    rig.run().onCheckpointReached(flag.addComponent<TriggerInLevel>());
    const int checkpoint = rig.run().lastCheckpointRewindTime;
    rig.frames(60);
    engine::GameObject& rock = rig.world().createObject("Rock");
    rig.main().OnGameOverDetected(&rock.addComponent<engine::BoxCollider2D>());
    rig.frames(2);
    ASSERT_EQ(rig.main().state(), State::GameOver);
    const auto left = rig.run().rewindWindow();
    ASSERT_TRUE(left);
    // The 60 frames after the checkpoint are about 850 ms of game time, so the window must reach
    // well past it. Without this the later check that it was cut back would prove nothing.
    EXPECT_GT(left->second, checkpoint + 500);

    ASSERT_TRUE(rig.run().restartingFromCheckpoint);
    rig.main().ChangeStateTo(State::Reset);
    // Waits until Game is entered and no state change is pending, so the window is read before the
    // first tap lets new records in.
    rig.game->runUntil(
        [&] { return rig.main().state() == State::Game && !rig.main().stateChanged(); }, 120);
    ASSERT_EQ(rig.main().state(), State::Game);
    const auto window = rig.run().rewindWindow();
    ASSERT_TRUE(window);
    EXPECT_LE(window->second, checkpoint);
    rig.main().setGameFirstTapHappened(true);
    rig.frames(20);
    for (const auto& r : rig.run().rewinders()) {
        if (!r) {
            continue;
        }
        const auto records = r->GetAllRecords();
        ASSERT_TRUE(records);
        // Times must rise strictly. A record left from the old attempt would show here, since the
        // new ride starts again at the checkpoint and its first records would be earlier than the
        // leftover.
        for (std::size_t i = 1; i < records->size(); ++i) {
            ASSERT_LT((*records)[i - 1].TimeInMillisec, (*records)[i].TimeInMillisec);
        }
        EXPECT_LE(records->back().TimeInMillisec, rig.run().rewindTime);
    }
}

// The first report decides the outcome. The goal arriving in the same step must not turn the crash
// into a finish, so there is one crash, no save and no kept recording.
TEST(LevelRun, TwoGameOverReportsInOneStepCountOnce) {
    GameRig rig;
    rig.startRide();
    rig.main().setGameFirstTapHappened(true);
    rig.frames(3);
    engine::GameObject& rock = rig.world().createObject("Rock");
    auto& rockBox = rock.addComponent<engine::BoxCollider2D>();
    engine::GameObject& goal = rig.world().createObject("Goal");
    auto& goalBox = goal.addComponent<engine::BoxCollider2D>();
    rig.main().OnGameOverDetected(&rockBox);  // the detector
    rig.main().OnGameOverDetected(&goalBox);  // the rider, same step
    EXPECT_EQ(rig.main().state(), State::GameOver);
    rig.frames(2);
    EXPECT_EQ(rig.main().state(), State::GameOver);
    EXPECT_EQ(rig.data().crashes, 1);
    EXPECT_EQ(rig.savesSinceRideStart(), 0);
    EXPECT_FALSE(rig.data().GetRecording("Level-1-1"));
}

TEST(LevelRun, ReachingTheGoalScoresAndSavesOnce) {
    GameRig rig;
    rig.startRide();
    rig.main().setGameFirstTapHappened(true);
    rig.frames(30);
    engine::GameObject& goal = rig.world().createObject("Goal");
    auto& goalBox = goal.addComponent<engine::BoxCollider2D>();
    // Read before the goal is reported. Three more frames of a running clock would add about
    // 0.0425 s, far beyond the tolerance of half a millisecond that rounding needs.
    const float t = rig.run().LevelTime;
    rig.main().OnGameOverDetected(&goalBox);
    rig.frames(3);
    EXPECT_EQ(rig.main().state(), State::LevelFinished);
    EXPECT_NEAR(rig.run().LevelTime, t, 0.0005f) << "the clock stops with the goal, in whole ms";
    EXPECT_EQ(rig.savesSinceRideStart(), 1);
    const Recording* kept = rig.data().GetRecording("Level-1-1");
    ASSERT_NE(kept, nullptr);
    EXPECT_NEAR(kept->time, t, 0.0006f);
    // The steps are kept in a store of their own beside the player data, so both have to know the
    // ride.
    EXPECT_NE(rig.main().recordingSteps()->GetRecordingsObject("Level-1-1"), nullptr);
}

// 11.2596 s: cut to hundredths it reads 11.25, rounded to the recording's milliseconds 11.26.
// The results, the best time and the next ride's ghost must all read the same.
TEST(LevelRun, AFinishTimeReadsTheSameOnEveryScreen) {
    GameRig rig;
    rig.startRide();
    rig.main().setGameFirstTapHappened(true);
    rig.frames(3);
    // No frame runs between this line and the goal report, so the clock cannot move off the chosen
    // value.
    rig.run().LevelTime = 11.2596f;
    engine::GameObject& goal = rig.world().createObject("Goal");
    rig.main().OnGameOverDetected(&goal.addComponent<engine::BoxCollider2D>());
    rig.frames(2);
    ASSERT_EQ(rig.main().state(), State::LevelFinished);
    const std::string shown = Utils::formatRaceTime(rig.run().LevelTime);
    EXPECT_EQ(shown, "11.26");
    EXPECT_EQ(Utils::formatRaceTime(rig.data().GetLevel(1, 1, PlayerLevel::Type::Career)->pbt),
              shown);
    ASSERT_NE(rig.data().GetRecording("Level-1-1"), nullptr);
    EXPECT_EQ(Utils::formatRaceTime(rig.data().GetRecording("Level-1-1")->time), shown);
}

TEST(LevelRun, AnEventRideIsRecordedUnderTheEventAndImprovesItsLevel) {
    GameRig rig;
    rig.startUp();
    rig.main()._selectedHighscoreType = HighscoreType::Event;
    // The setup is changed as a copy and handed back through configure before the Reset, so the
    // run that follows is already an event ride.
    LevelRun::Setup setup = rig.run().setup();
    EventFinishInput event;
    event.eventUniqueId = "e7";
    event.eventType = "weekly";
    event.eventLevelId = "Level-1-1";
    setup.event = event;
    rig.run().configure(setup);
    rig.data().selectedLevelNr(-1);  // an event has no selected level of its own
    rig.main().ChangeStateTo(State::Reset);
    rig.rideToTheStart();
    // The id joins the event's unique id and its level id, which keeps the event's recording apart
    // from the plain "Level-1-1" one checked below.
    EXPECT_EQ(rig.run().newRecording->id, "Event-e7-Level-1-1");
    rig.main().setGameFirstTapHappened(true);
    rig.frames(30);
    engine::GameObject& goal = rig.world().createObject("Goal");
    rig.main().OnGameOverDetected(&goal.addComponent<engine::BoxCollider2D>());
    rig.frames(2);
    ASSERT_EQ(rig.main().state(), State::LevelFinished);
    EXPECT_TRUE(rig.run().eventResult().newEventBest);
    ASSERT_NE(rig.data().GetEvent("e7"), nullptr);
    EXPECT_TRUE(rig.data().GetEvent("e7")->pu) << "offline: the ride waits to go up";
    EXPECT_NE(rig.data().GetRecording("Event-e7-Level-1-1"), nullptr);
    EXPECT_NE(rig.data().GetRecording("Level-1-1"), nullptr) << "the level's own best too";
    // A single save covers the event's result, the event's recording and the level's own.
    EXPECT_EQ(rig.savesSinceRideStart(), 1);
}

TEST(LevelRun, ALevelWithoutItsRootShowsTheLoadErrorAndStays) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Test name and process id make the folder unique, so test processes running side by side do
    // not overwrite each other's altered assets.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        (std::string("trelvex-") + info->name() + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::copy(assets(), folder, std::filesystem::copy_options::recursive);
    // The stream is a temporary, closed at the end of this statement, so the complete file is on
    // disk before the rig reads it.
    std::ofstream(folder / "levels" / "Level-1-1.json", std::ios::trunc)
        << R"({"format": 1, "objects": [{"name": "NotTheLevel"}]})";
    {
        // The rig lives in an inner scope so that it is gone before its asset folder is deleted.
        GameRig rig({}, folder);
        rig.startUp();
        ASSERT_TRUE(rig.main().selectLevel("Level-1-1"));
        rig.main().ChangeStateTo(State::Reset);
        rig.frames(6);
        // Six frames are run and the state is still LoadLevel: the failed load neither goes on to
        // Game nor falls back to the menu.
        EXPECT_EQ(rig.main().state(), State::LoadLevel);
        ASSERT_NE(rig.main().dialogs().front(), nullptr);
        EXPECT_NE(rig.main().dialogs().front()->Text.find("level_load_failed"), std::string::npos);
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace Trelvex
