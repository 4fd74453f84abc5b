// Two players on two data folders against one real service: A's best ride is offered to the
// slower B on the level details, B races A's ghost, wins the competition coins and then tops
// the global list of the level.
#include <gtest/gtest.h>

#include <cmath>

#include "game/ghosts/GhostPlacement.h"
#include "game/ghosts/WatchReplay.h"
#include "game/server/ServerHighscoreCache.h"
#include "game/ui/UiRefsSingleplayer.h"
#include "game/ui/UiRefsSingleplayerLevelBtn.h"
#include "game/ui/UiRefsSingleplayerLevelDetails.h"
#include "game/util/Utils.h"
#include "tests/game/online/OnlineRig.h"

namespace Trelvex::testing {
namespace {

using Competition = OnlineGame;

// A data folder whose save knows its driver (the account was made on an earlier start).
void giveDriver(const std::filesystem::path& folder, OnlineGame& test, const std::string& secret,
                const std::string& name) {
    // This game lives only for the length of the call, so the secret and the name reach later
    // games of the same folder solely through the save on disk.
    auto rig = std::make_unique<GameRig>(folder);
    rig->startUp();
    rig->data().clientUniqueId = secret;
    rig->data().clientPlayerName = name;
    ASSERT_TRUE(rig->main().savePlayerData());
    (void)test;
}

// Rides to the goal, holding back the throttle for the first frames after the start.
void rideWithDelay(GameRig& rig, int idleFrames) {
    int sinceTap = 0;
    // The cap of 2000 frames ends a ride that never reaches the goal. The function returns nothing
    // in that case or after a game over, so callers must check the state themselves.
    for (int i = 0; i < 2000; ++i) {
        if (rig.main().state() == State::Game && rig.main().gameInitialized()) {
            rig.main().setGameFirstTapHappened(true);
            // Only frames of an initialized game are counted, so loading does not use up the
            // delay. With idleFrames 40 the counter reads 0 to 39 without throttle and the 41st
            // frame is the first to accelerate; with 0 the throttle is on from the start.
            rig.main().bikeControls().bikeSpeedUp = sinceTap++ >= idleFrames;
        }
        rig.frames(1);
        if (rig.main().state() == State::LevelFinished || rig.main().state() == State::GameOver) {
            return;
        }
    }
}

// Must start where SingleplayerBtn can be clicked. Returns null when the level has no button or
// the details did not open, so callers assert on the result before using it.
UiRefsSingleplayerLevelDetails* openDetails(GameRig& rig, int region, int level) {
    rig.click("SingleplayerBtn");
    rig.frames(20);
    auto* list = rig.world().findObjectOfType<UiRefsSingleplayer>(true);
    if (list == nullptr || list->levelButton(region, level) == nullptr) {
        return nullptr;
    }
    engine::GameObject& button = list->levelButton(region, level)->engine::Component::gameObject();
    // Down and up on the same object make one click. The button is addressed through the list's
    // region and level instead of by a name.
    rig.main().OnButtonDownFrom(button);
    rig.main().OnButtonUpFrom(button);
    rig.frames(2);
    return list->isLevelDetailsShown() ? list->LevelDetails.get() : nullptr;
}

TEST_F(Competition, BRacesTheGhostOfTheFasterAWinsTheCoinsAndTopsTheGlobalList) {
    TempFolder root;  // one per test: the two players each get a folder in it
    const std::filesystem::path folderA = root.path / "a", folderB = root.path / "b";
    std::filesystem::create_directories(folderA);
    std::filesystem::create_directories(folderB);
    giveDriver(folderA, *this, service_->newDriver("Kai"), "Kai");
    giveDriver(folderB, *this, service_->newDriver("Mira"), "Mira");

    // A: a best time with a slow start, uploaded at the goal.
    Recording rideOfA;
    {
        // A's game ends with this block, before B's starts. The ride is copied out because the
        // recording belongs to the game's data, and it later serves as the reference for what B
        // receives.
        auto a = game(folderA);
        a->startUp();
        ASSERT_TRUE(settle(*a));
        ASSERT_TRUE(a->main().selectLevel("Level-1-1"));
        a->main().ChangeStateTo(State::Reset);
        rideWithDelay(*a, 40);
        ASSERT_EQ(a->main().state(), State::LevelFinished);
        // B can only be offered what the service already has, so the upload must be through before
        // A's game is closed.
        ASSERT_TRUE(frameUntil(*a, [&] { return a->data().GetRecording("Level-1-1")->uploaded; }));
        rideOfA = *a->data().GetRecording("Level-1-1");
    }

    // B: the details offer A, chosen at once as the hardest opponent.
    auto b = game(folderB);
    b->startUp();
    ASSERT_TRUE(settle(*b));
    UiRefsSingleplayerLevelDetails* details = openDetails(*b, 1, 1);
    ASSERT_NE(details, nullptr);
    EXPECT_TRUE(details->ShowCompetition);
    EXPECT_EQ(details->uiCtnState, UiRefsSingleplayerLevelDetails::UiCtnState::Normal);
    // A reward above zero is the sign that the offer has arrived; the opponent's line, the prize
    // and the start button are only checked after it.
    ASSERT_TRUE(frameUntil(*b, [&] { return details->CoinRewardForWin > 0; }))
        << details->timeCompetition.infoText << " / " << details->loadingText;
    ASSERT_EQ(details->timeCompetition.lines.size(), 1u);
    EXPECT_EQ(details->timeCompetition.lines[0].name, "Kai");
    EXPECT_NEAR(details->timeCompetition.lines[0].time, rideOfA.time, 0.0011f);
    EXPECT_EQ(details->CoinRewardForWin, 50);
    // Index 0 is the hardest opponent and pays 50 coins. After the win the selection is back at
    // -1, which stands for no opponent.
    EXPECT_EQ(b->data().selectedOpponentDifficulty, 0);
    EXPECT_TRUE(details->ShowStartLevelBtn);
    EXPECT_EQ(details->raceAgainstText(), formatText(b->main().Localize("raceAgainst"),
                                                     {"Kai", Utils::formatRaceTime(rideOfA.time)}));
    EXPECT_EQ(b->main()._selectedHighscoreType, HighscoreType::TimeCompetition);

    // B races A's ghost at full throttle: the ghost keeps to A's ride all the way.
    const int coinsBefore = b->data().coins;
    b->click("SinglePlayerStartLevelBtn");
    b->rideToTheStart();
    ASSERT_NE(b->run().ghost().recording(), nullptr);
    EXPECT_EQ(b->run().ghost().recording()->playerName, "Kai");
    float worst = 0.0f;
    int compared = 0;
    // The ride is driven here frame by frame, not by rideWithDelay, because the ghost has to be
    // compared after every frame. The loop ends as soon as the state leaves Game.
    for (int i = 0; i < 2000 && b->main().state() == State::Game; ++i) {
        b->main().setGameFirstTapHappened(true);
        b->main().bikeControls().bikeSpeedUp = true;
        b->frames(1);
        const Recording* ghost = b->run().ghost().recording();
        if (ghost == nullptr) {
            continue;
        }
        // Both poses are taken at the same ghost clock, one from the recording B received and one
        // from A's own copy. A difference therefore comes from the ride's way through the service,
        // not from timing.
        const auto raced = ghostPoseAt(*ghost, b->run().ghost().clock());
        const auto recorded = ghostPoseAt(rideOfA, b->run().ghost().clock());
        // Either recording may have no pose at this clock; such frames are left out and not
        // counted.
        if (raced && recorded) {
            worst = std::max(
                {worst, std::fabs(raced->x - recorded->x), std::fabs(raced->y - recorded->y)});
            ++compared;
        }
    }
    ASSERT_EQ(b->main().state(), State::LevelFinished);
    // Without this count the distance check could pass with nothing compared, since worst starts
    // at 0.
    EXPECT_GT(compared, 100);
    EXPECT_LE(worst, 0.01f);
    // This points into B's data and is read until the end of the test, so B's game has to stay
    // alive while A's second one runs.
    const Recording* rideOfB = b->data().GetRecording("Level-1-1");
    ASSERT_NE(rideOfB, nullptr);
    EXPECT_LT(rideOfB->time, rideOfA.time);
    EXPECT_TRUE(b->run().result().wonCompetition);
    EXPECT_EQ(b->data().coins - coinsBefore, 50) << "the hardest opponent's prize";
    EXPECT_EQ(b->data().selectedOpponentDifficulty, -1);

    // B's ride goes up and now leads the level.
    ASSERT_TRUE(frameUntil(*b, [&] { return b->data().GetRecording("Level-1-1")->uploaded; }));
    // The list is asked for outside both games. A reply without highscores becomes an empty array
    // and fails the size check below.
    const auto list = globalList("Level-1-1").value("highscores", ServiceTest::Json::array());
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].value("drivername", ""), "Mira");
    EXPECT_EQ(list[1].value("drivername", ""), "Kai");

    // A sees the global list with B on top.
    auto a = game(folderA);
    a->startUp();
    ASSERT_TRUE(settle(*a));
    UiRefsSingleplayerLevelDetails* detailsA = openDetails(*a, 1, 1);
    ASSERT_NE(detailsA, nullptr);
    a->click("GlobalTimeHighscoreBtn");
    ASSERT_TRUE(frameUntil(*a, [&] { return !detailsA->globalTime.lines.empty(); }))
        << detailsA->globalTime.infoText;
    EXPECT_EQ(a->main()._selectedHighscoreType, HighscoreType::TimeGlobal);
    EXPECT_FALSE(detailsA->ShowStartLevelBtn) << "the global tab only watches";
    ASSERT_EQ(detailsA->globalTime.lines.size(), 2u);
    EXPECT_EQ(detailsA->globalTime.lines[0].name, "Mira");
    EXPECT_NEAR(detailsA->globalTime.lines[0].time, rideOfB->time, 0.0011f);
    // Back on the race tab A is offered B.
    a->click("TimeRaceBtn");
    // A led alone before; now that B is faster there is someone to race, and the reward again
    // signals that the offer is there.
    ASSERT_TRUE(frameUntil(*a, [&] { return detailsA->CoinRewardForWin > 0; }));
    EXPECT_EQ(detailsA->timeCompetition.lines[0].name, "Mira");

    // A watches B's winning ride from the global list, to its finish, and is back on the list.
    a->click("GlobalTimeHighscoreBtn");
    ASSERT_TRUE(frameUntil(*a, [&] { return !detailsA->globalTime.lines.empty(); }));
    EXPECT_TRUE(detailsA->globalTime.ShowWatchButtons);
    a->click("TimeRaceGlobalWatch0Btn");
    ASSERT_TRUE(frameUntil(*a, [&] {
        // The state alone is not enough: stateChanged must be false too, so that the change to
        // Watch has been dealt with before the replay is read.
        return a->main().state() == State::Watch && !a->main().stateChanged();
    })) << detailsA->globalTime.infoText;
    const Recording* watched = a->main().watchReplay().main();
    ASSERT_NE(watched, nullptr);
    EXPECT_EQ(watched->playerName, "Mira");
    EXPECT_NEAR(watched->time, rideOfB->time, 0.0011f);
    ASSERT_EQ(watched->GetRecordingStepsForUpload().size(),
              rideOfB->GetRecordingStepsForUpload().size());
    EXPECT_TRUE(a->main().watchReplay().others().empty());
    // Stands in for the viewer's tap; the wait below relies on the replay clock running.
    a->main().watchFirstTapHappened = true;
    // Once the clock is past the ride's time the ghost must rest on the last recorded step, which
    // is what the position checks compare.
    ASSERT_TRUE(frameUntil(*a, [&] { return a->main().watchReplay().clock() > watched->time; }));
    const RecordingStep finish = rideOfB->GetRecordingStepsForUpload().back();
    const engine::Vec3 ghostAt = a->main().watchReplay().mainGhost()->transform().position();
    EXPECT_NEAR(ghostAt.x, finish.x, 1e-3);
    EXPECT_NEAR(ghostAt.y, finish.y, 1e-3);
    a->click("WatchExitBtn");
    ASSERT_TRUE(frameUntil(*a, [&] { return a->main().state() == State::Menu; }));
    EXPECT_EQ(a->main().screenToShowOnMenuEnter, MenuScreen::SinglePlayer);
}

// With a single ride on the level its owner leads, so there is no opponent, no reward and no
// selected difficulty, yet the level can still be started against the own best.
TEST_F(Competition, TheLeaderIsToldSoAndRacesThemself) {
    TempFolder folder;
    giveDriver(folder.path, *this, service_->newDriver("Kai"), "Kai");
    auto rig = game(folder.path);
    rig->startRide("Level-1-1");
    rig->rideToTheEnd(1500);
    ASSERT_TRUE(frameUntil(*rig, [&] { return rig->data().GetRecording("Level-1-1")->uploaded; }));
    rig->main().ChangeStateTo(State::Reset);
    // openDetails begins at the main menu, so the finished ride has to be left through a reset
    // that goes on to the menu.
    rig->main().resetProceedToMenu = true;
    rig->startUp();
    UiRefsSingleplayerLevelDetails* details = openDetails(*rig, 1, 1);
    ASSERT_NE(details, nullptr);
    // An empty text and the loading text are both passing states; waiting for neither of them
    // leaves the final message to compare.
    ASSERT_TRUE(frameUntil(*rig, [&] {
        return !details->timeCompetition.infoText.empty() &&
               details->timeCompetition.infoText != rig->main().Localize("loading");
    }));
    EXPECT_EQ(details->timeCompetition.infoText,
              rig->main().Localize("youAreTheGlobalLevelLeader"));
    EXPECT_EQ(rig->main()._selectedHighscoreType, HighscoreType::TimeLocal);
    EXPECT_TRUE(details->ShowStartLevelBtn);
    EXPECT_EQ(details->CoinRewardForWin, 0);
    EXPECT_EQ(rig->data().selectedOpponentDifficulty, -1);
}

// No wait is needed anywhere here: the reduced layout and the local race must be in place as soon
// as the details open.
TEST_F(Competition, OfflineTheDetailsRaceTheOwnBestWithoutAWord) {
    auto rig = game({}, false);
    rig->startUp();
    UiRefsSingleplayerLevelDetails* details = openDetails(*rig, 1, 1);
    ASSERT_NE(details, nullptr);
    EXPECT_FALSE(details->ShowCompetition);
    EXPECT_EQ(details->uiCtnState, UiRefsSingleplayerLevelDetails::UiCtnState::Reduced);
    EXPECT_EQ(rig->main()._selectedHighscoreType, HighscoreType::TimeLocal);
    rig->click("TimeRaceBtn");  // not on screen: nothing happens
    EXPECT_EQ(rig->main()._selectedHighscoreType, HighscoreType::TimeLocal);
    EXPECT_TRUE(details->ShowStartLevelBtn);
}

}  // namespace
}  // namespace Trelvex::testing
