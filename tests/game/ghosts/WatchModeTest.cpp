// Watching best rides through the real controller: rides put into the highscore cache as the
// online flows would, the level loaded in watch mode, the replay run to its end and left.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/World.h"
#include "game/bike/Bike.h"
#include "game/ghosts/WatchReplay.h"
#include "game/level/Cameraman2D.h"
#include "game/server/ServerHighscoreCache.h"
#include "game/ui/UiRefsWatch.h"
#include "tests/game/ghosts/SlowerRide.h"
#include "tests/game/ride/GameRig.h"

namespace Trelvex::testing {
namespace {

// Builds a ride of eleven evenly spaced steps along a level line, with x = 2 + 10 * t. Every ride
// made here has the same speed, so a longer time means a farther end: 20 seconds ends at x = 202,
// 40 seconds at x = 402. Two rides with the same time have identical steps and differ only in the
// driver's name.
Recording straightRide(const std::string& driver, float time) {
    Recording r("Level-1-1");
    r.playerName = driver;
    r.time = time;
    r.InitUnlinkedRecordingSteps();
    // The bound is inclusive, so the last step falls at the ride's full time; for 20 seconds the
    // steps lie at 0, 2, 4 and so on up to 20.
    for (int i = 0; i <= 10; ++i) {
        const float t = time * static_cast<float>(i) / 10.0f;
        r.AddStep(t, 2.0f + t * 10.0f, 3.0f, 0.0f, false);
    }
    return r;
}

// Fill the highscore cache before calling watch(), because the rides are taken from it while the
// level loads. A test that needs the cache earlier calls startUp() itself.
struct WatchRig {
    GameRig rig;

    // The level loaded in watch mode with the rides the cache holds.
    void watch(HighscoreType type = HighscoreType::TimeGlobal) {
        // Start-up is skipped when the game already stands in the menu, so rides a test has put
        // into the cache beforehand are kept.
        if (rig.main().state() != State::Menu) {
            rig.startUp();
        }
        // A failed ASSERT in this helper ends only the helper, not the calling test, which is why
        // callers check for State::Watch themselves.
        ASSERT_TRUE(rig.main().selectLevel("Level-1-1"));
        rig.main()._selectedHighscoreType = type;
        rig.main().ChangeStateTo(State::Reset);
        // Waiting for stateChanged() to clear as well lets the entry into Watch finish before the
        // test looks at the replay. Not reaching Watch is no failure here, since the test with
        // nothing to watch relies on that.
        rig.game->runUntil(
            [&] { return rig.main().state() == State::Watch && !rig.main().stateChanged(); }, 30);
    }
    // Sets the flag directly, so no touch has to pass through the input layer.
    void tap() { rig.main().watchFirstTapHappened = true; }
    const WatchReplay& replay() { return rig.main().watchReplay(); }
    UiRefsWatch& screen() { return *rig.main().watchScreen(); }
};

engine::Vec2 at(const GhostBike& g) {
    const engine::Vec3 p = g.transform().position();
    return {p.x, p.y};
}

// Takes watch mode through its whole course: choice of the leader, the wait for the first tap, the
// run to the slowest finish, the exit and the clean-up. The steps build on each other, as each
// phase is checked in the state the one before it left.
TEST(WatchMode, AllTenGlobalBestRidesEndAtTheirFinishAndTheMenuFollows) {
    WatchRig w;
    // One real ride to the goal gives the shape of the ten.
    w.rig.startRide();
    w.rig.rideToTheEnd(1500);
    ASSERT_EQ(w.rig.main().state(), State::LevelFinished);
    const Recording* own = w.rig.data().GetRecording("Level-1-1");
    ASSERT_NE(own, nullptr);
    ASSERT_TRUE(own->HasSteps());
    w.rig.click("InGameLevelFinishedResumeBtn");
    w.rig.game->runUntil([&] { return w.rig.main().state() == State::Menu; }, 30);

    auto& cache = w.rig.main().highscoreCache();
    cache.ClearSelectedRecordings();
    // Not in order of time, as the replies of the downloads arrive.
    const float slower[] = {1.12f, 1.0f, 1.27f, 1.03f, 1.45f, 1.09f, 1.18f, 1.06f, 1.36f, 1.21f};
    // Rider 1 has the factor 1.0 and so must lead, though second in the list. Bike numbers run
    // from 1 to 8 and start over, so riders 8 and 9 get bikes 1 and 2.
    for (int i = 0; i < 10; ++i) {
        cache.SelectedRecordings.push_back(
            slowerCopy(*own, slower[i], "Rider " + std::to_string(i), 1 + i % 8));
    }
    w.watch();
    ASSERT_EQ(w.rig.main().state(), State::Watch);
    ASSERT_TRUE(w.rig.main().watchInitialized);
    ASSERT_NE(w.replay().main(), nullptr);
    EXPECT_EQ(w.replay().main()->playerName, "Rider 1") << "the fastest leads";
    EXPECT_EQ(w.replay().others().size(), 9u);
    EXPECT_FLOAT_EQ(w.replay().mainGhost()->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(w.replay().extraGhosts()[0]->alpha(), GhostBike::GHOST_ALPHA);
    // The player's bike is put away; the camera follows the leading ghost.
    EXPECT_FALSE(w.rig.run().bike()->gameObject().activeSelf());
    Cameraman2D* camera = w.rig.main().cameraman();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->objectToTrack.get(), w.replay().mainGhost());

    // Nothing moves before the first tap.
    w.rig.frames(30);
    EXPECT_EQ(w.replay().clock(), 0.0f);
    EXPECT_TRUE(w.screen().ShowStartOverlay);
    const RecordingStep& first = *w.replay().main()->GetNextStep(0.0f);
    // Until the tap the ghost is held 0.1 below its first recorded height. At the finish it is
    // compared with the recorded height itself, without this offset.
    EXPECT_NEAR(at(*w.replay().mainGhost()).y, first.y - 0.1f, 1e-4);

    w.tap();
    // The replay has to outlast the slowest ride, here 1.45 times the real one. The leader can be
    // left out of the search, being the fastest.
    float slowest = 0.0f;
    for (const Recording& r : w.replay().others()) {
        slowest = std::max(slowest, r.time);
    }
    bool sawLeaderFollowed = false;
    w.rig.game->runUntil(
        [&] {
            // The first second is left out to give the camera time to reach the leader. The flag
            // latches, so one frame with the camera within 15 units is enough.
            if (w.replay().clock() > 1.0f && !sawLeaderFollowed) {
                // The camera is over the leader, not over where the player's bike waits.
                const engine::Vec3 cam = camera->GameCamera->transform().position();
                sawLeaderFollowed = std::fabs(cam.x - at(*w.replay().mainGhost()).x) < 15.0f;
            }
            // Half a second beyond the slowest finish, every ghost has run out of steps and must
            // be resting on its last one.
            return w.replay().clock() > slowest + 0.5f;
        },
        60 * 120);
    EXPECT_TRUE(sawLeaderFollowed);
    EXPECT_TRUE(w.screen().ShowEndOverlay);
    EXPECT_FLOAT_EQ(w.screen().Time, w.screen().TimeTotal) << "the time stops at the total";
    // Every ghost stands on its own last step: the goal.
    const auto lastOf = [](const Recording& r) { return r.GetRecordingStepsForUpload().back(); };
    const RecordingStep goal = lastOf(*w.replay().main());
    EXPECT_NEAR(at(*w.replay().mainGhost()).x, goal.x, 1e-3f);
    EXPECT_NEAR(at(*w.replay().mainGhost()).y, goal.y, 1e-3f);
    // Entry i of others() belongs to entry i of extraGhosts(); the checks depend on both keeping
    // the same order.
    for (size_t i = 0; i < w.replay().others().size(); ++i) {
        SCOPED_TRACE(i);
        const RecordingStep last = lastOf(w.replay().others()[i]);
        const GhostBike& ghost = *w.replay().extraGhosts()[i];
        // A ghost that finished early stays visible at the goal while slower ones are still
        // riding.
        EXPECT_TRUE(ghost.gameObject().activeSelf());
        EXPECT_NEAR(at(ghost).x, last.x, 1e-3f);
        EXPECT_NEAR(at(ghost).y, last.y, 1e-3f);
    }

    w.rig.click("WatchExitBtn");
    w.rig.game->runUntil([&] { return w.rig.main().state() == State::Menu; }, 30);
    EXPECT_EQ(w.rig.main().state(), State::Menu);
    // Leaving goes from Watch through Reset to Menu, so Reset is the state before the menu.
    EXPECT_EQ(w.rig.main().previousState(), State::Reset);
    EXPECT_FALSE(w.screen().isShown());
    EXPECT_FALSE(w.replay().mainGhost());
    // The replay has let go of its ghosts by now, so the bikes are checked through the run that
    // holds them.
    for (GhostBike* ghost : w.rig.run().ghostBikes()) {
        EXPECT_FALSE(ghost->gameObject().activeSelf());
    }
    EXPECT_EQ(camera->objectToTrack.get(), w.rig.run().rider());
    EXPECT_EQ(w.rig.main().screenToShowOnMenuEnter, MenuScreen::SinglePlayer);
}

// Checks the choice without a running game. The single ride counts only when the list is empty;
// otherwise the fastest of the list leads, rides tied with it are dropped, and the rest keep their
// list order. For example, 30.1, 30.1, 31.4 gives 30.1 as the main ride and only 31.4 beside it.
TEST(WatchMode, OneRideOrAListChoosesTheFastestAndDropsItsTwin) {
    struct Case {
        const char* what;
        std::vector<float> list;
        float mainTime;
        std::vector<float> others;
    };
    const Case cases[] = {
        {"one ride", {}, 40.0f, {}},
        {"a tie for the lead", {30.1f, 30.1f, 31.4f}, 30.1f, {31.4f}},
        {"fastest last", {35.0f, 33.0f, 31.0f}, 31.0f, {35.0f, 33.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Recording> list;
        for (size_t i = 0; i < c.list.size(); ++i) {
            list.push_back(straightRide("R" + std::to_string(i), c.list[i]));
        }
        // The single ride is passed in every case; at 40 seconds it is slower than all listed
        // ones, so a main time of 40 can only come from it.
        const auto choice = WatchReplay::choose(straightRide("single", 40.0f), list);
        ASSERT_TRUE(choice.main);
        EXPECT_FLOAT_EQ(choice.main->time, c.mainTime);
        if (!c.list.empty()) {
            // min_element returns the first of equal values, so in a tie the earlier entry, R0,
            // has to lead. It needs the guard above because an empty list has no smallest element.
            EXPECT_EQ(choice.main->playerName,
                      "R" + std::to_string(std::min_element(c.list.begin(), c.list.end()) -
                                           c.list.begin()));
        }
        ASSERT_EQ(choice.others.size(), c.others.size());
        for (size_t i = 0; i < c.others.size(); ++i) {
            EXPECT_FLOAT_EQ(choice.others[i].time, c.others[i]);
        }
    }
}

// A list is watched with its fastest ride opaque, also when only one ride is left in it (or
// only ties of the fastest); a single chosen ride is as faint as a ghost.
TEST(WatchMode, TheMainRideOfAListIsOpaqueHoweverShortTheList) {
    struct Case {
        const char* what;
        std::vector<float> list;
        float alpha;
    };
    const Case cases[] = {
        {"a single ride", {}, GhostBike::GHOST_ALPHA},
        {"a list of one", {20.0f}, 1.0f},
        {"a list of two tied", {20.0f, 20.0f}, 1.0f},
        {"a list of two", {20.0f, 21.0f}, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new rig for each case keeps the rides of one case out of the next one's cache.
        WatchRig w;
        w.rig.startUp();
        ServerHighscoreCache& cache = w.rig.main().highscoreCache();
        // The single ride is set in the list cases too, so the opaque ghost shows that a filled
        // list takes precedence over it.
        cache.SelectedRecording = straightRide("Kai", 20.0f);
        for (size_t i = 0; i < c.list.size(); ++i) {
            cache.SelectedRecordings.push_back(straightRide("R" + std::to_string(i), c.list[i]));
        }
        w.watch();
        ASSERT_EQ(w.rig.main().state(), State::Watch);
        EXPECT_FLOAT_EQ(w.replay().mainGhost()->alpha(), c.alpha);
    }
}

TEST(WatchMode, PauseFreezesTheReplayAndResumeGoesOn) {
    WatchRig w;
    w.rig.startUp();
    w.rig.main().highscoreCache().SelectedRecording = straightRide("Kai", 20.0f);
    w.watch();
    ASSERT_EQ(w.rig.main().state(), State::Watch);
    EXPECT_FLOAT_EQ(w.replay().mainGhost()->alpha(), GhostBike::GHOST_ALPHA);
    EXPECT_EQ(w.screen().DriverName, "Kai");
    w.tap();
    w.rig.frames(60);
    w.rig.click("WatchPauseBtn");
    // One frame passes after the click before the values to compare are taken, so they are read
    // with the pause in force.
    w.rig.frames(1);
    const float clock = w.replay().clock();
    const float shown = w.screen().Time;
    const engine::Vec2 pos = at(*w.replay().mainGhost());
    w.rig.frames(60);
    EXPECT_FLOAT_EQ(w.replay().clock(), clock);
    EXPECT_FLOAT_EQ(w.screen().Time, shown);
    EXPECT_FLOAT_EQ(at(*w.replay().mainGhost()).x, pos.x);
    EXPECT_TRUE(w.screen().ShowPauseOverlay);
    w.rig.click("WatchResumeBtn");
    w.rig.frames(30);
    EXPECT_GT(w.replay().clock(), clock);
    // The straight ride's x grows steadily with time and its end is far off, so any progress of
    // the clock must show in the position.
    EXPECT_GT(at(*w.replay().mainGhost()).x, pos.x);
    EXPECT_FALSE(w.screen().ShowPauseOverlay);
}

TEST(WatchMode, NothingToWatchGoesBackToTheMenuWithTheLevelsId) {
    WatchRig w;
    w.rig.startUp();
    // Both sources are emptied, the single ride and the list, since either one would be enough to
    // start a replay.
    w.rig.main().highscoreCache().SelectedRecording.reset();
    w.rig.main().highscoreCache().ClearSelectedRecordings();
    w.watch();
    w.rig.game->runUntil([&] { return w.rig.main().state() == State::Menu; }, 30);
    EXPECT_EQ(w.rig.main().state(), State::Menu);
    EXPECT_EQ(w.rig.main().shortMessageText(), "Error: data for ID 'Level-1-1' not found.");
    EXPECT_FALSE(w.rig.main().watchInitialized);
}

TEST(WatchMode, TheDriversNameKeepsItsSizeOnScreenAtEveryZoom) {
    WatchRig w;
    w.rig.startUp();
    w.rig.main().highscoreCache().SelectedRecording = straightRide("Kai", 20.0f);
    w.watch();
    ASSERT_EQ(w.rig.main().state(), State::Watch);
    engine::Camera* camera = w.rig.main().cameraman()->GameCamera;
    auto* name = w.replay().mainGhost()->PlayerNameLbl->getComponent<engine::TextRenderer>();
    ASSERT_NE(name, nullptr);
    float pixels[2] = {};
    int i = 0;
    for (const float zoom : {12.0f, 30.0f}) {
        // The lower limit of the zoom is moved along with the size, so the cameraman's own step
        // works toward the zoom under test.
        w.rig.main().cameraman()->minOrthographicSize = zoom;
        camera->orthographicSize = zoom;
        w.rig.frames(1);
        camera->orthographicSize = zoom;  // as drawn after the frame's own zoom step
        // The frame has already laid out the label with the size its zoom step left, so it is laid
        // out again for the exact size restored above.
        w.replay().mainGhost()->LateUpdate();
        pixels[i++] = name->fontSize * camera->pixelsPerUnit();
        EXPECT_EQ(name->text(), "Kai");
        EXPECT_GE(name->alpha(), GhostBike::NAME_MIN_ALPHA);
        // Upright over the ghost, however the ghost leans.
        EXPECT_NEAR(name->transform().eulerZ(), 0.0f, 1e-3);
    }
    // Without this lower bound, two labels of size zero would pass the comparison below.
    EXPECT_GT(pixels[0], 10.0f);
    EXPECT_NEAR(pixels[0], pixels[1], 0.5f);
}

// The total decides the format, not the current time: 5.5 seconds reads "0:05.50" in a replay of
// 71.2 seconds but "5.50" in one of 40. At 65.25 the full minute is split off, leaving 5.25, shown
// as "1:05.25".
TEST(WatchMode, TheTimeShowsMinutesFromTheStartOfAReplayOverAMinute) {
    GameRig rig;
    rig.startUp();
    UiRefsWatch& screen = *rig.main().watchScreen();
    struct Case {
        float time, total;
        const char* shown;
    };
    for (const Case c : {Case{5.5f, 71.2f, "0:05.50"}, Case{5.5f, 40.0f, "5.50"},
                         Case{65.25f, 71.2f, "1:05.25"}}) {
        SCOPED_TRACE(c.shown);
        screen.Time = c.time;
        screen.TimeTotal = c.total;
        // No replay is running to feed the screen, so the text is rebuilt by hand after the fields
        // are set.
        screen.refresh();
        EXPECT_EQ(screen.timeText(), c.shown);
    }
}

}  // namespace
}  // namespace Trelvex::testing
