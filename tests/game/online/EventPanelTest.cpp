// The panel at the goal of an event ride, against the real service: the upload's message and
// then the rank, a slower ride that only shows the stored rank, and an event that closed while
// the player was riding, said in words with a way on.
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "game/ui/UiRefsEventDetails.h"
#include "game/ui/UiRefsEvents.h"
#include "game/ui/UiRefsGame.h"
#include "game/ui/UiRefsGameEventLevelFinishedCtn.h"
#include "game/ui/UiRefsGameTimes.h"
#include "tests/game/online/OnlineRig.h"

namespace Trelvex::testing {
namespace {

class EventPanel : public OnlineGame {
protected:
    // Full throttle after `idleFrames` frames of the started clock, to the goal.
    static void ride(GameRig& rig, int idleFrames) {
        int sinceTap = 0;
        for (int i = 0; i < 2000; ++i) {
            if (rig.main().state() == State::Game && rig.main().gameInitialized()) {
                rig.main().setGameFirstTapHappened(true);
                rig.main().bikeControls().bikeSpeedUp = sinceTap++ >= idleFrames;
            }
            rig.frames(1);
            if (rig.main().state() == State::LevelFinished ||
                rig.main().state() == State::GameOver) {
                return;
            }
        }
    }
    static bool buttonShown(GameRig& rig, const char* name) {
        const engine::GameObject* button = rig.world().findByName(name, true);
        return button != nullptr && button->activeInHierarchy();
    }
};

TEST_F(EventPanel, ShowsTheUploadThenTheRankAndSaysWhenTheEventHasClosed) {
    TempFolder folder;
    {
        auto rig = game(folder.path, false);
        rig->startUp();
        rig->data().clientUniqueId = service_->newDriver("Kai");
        rig->data().clientPlayerName = "Kai";
        ASSERT_TRUE(rig->main().savePlayerData());
    }
    auto rig = game(folder.path);
    rig->startUp();
    ASSERT_TRUE(settle(*rig));
    rig->click("EventsBtn");
    auto* list = rig->world().findObjectOfType<UiRefsEvents>(true);
    ASSERT_TRUE(frameUntil(*rig, [&] { return !list->loadingShown(); }));
    auto* button = list->parts[UiRefsEvents::CurrentDaily].Btn.get();
    ASSERT_NE(button, nullptr);
    rig->main().OnButtonDownFrom(button->gameObject());
    rig->main().OnButtonUpFrom(button->gameObject());
    auto* details = rig->world().findObjectOfType<UiRefsEventDetails>(true);
    ASSERT_TRUE(frameUntil(*rig, [&] { return !details->loadingShown(); }));
    rig->click("StartEventBtn");
    rig->rideToTheStart();
    UiRefsGame& screen = *rig->world().findObjectOfType<UiRefsGame>(true);
    UiRefsGameEventLevelFinishedCtn& panel = *screen.eventLevelFinishedPanel();
    EXPECT_TRUE(hasRaceTime(screen.BestEventTime)) << "the event's target time";

    // The first ride: uploaded, the buttons wait for the rank.
    ride(*rig, 40);
    ASSERT_EQ(rig->main().state(), State::LevelFinished);
    rig->frames(1);
    EXPECT_FALSE(screen.LevelFinished) << "not the level's own panel";
    ASSERT_TRUE(panel.isShown());
    EXPECT_EQ(panel.LoadingMsg, rig->main().Localize("EventUploading"));
    EXPECT_FALSE(buttonShown(*rig, "InGameEventLevelFinishedResumeBtn"));
    ASSERT_TRUE(frameUntil(*rig, [&] { return panel.Rank == 1; })) << panel.LoadingMsg;
    EXPECT_TRUE(panel.LoadingMsg.empty());
    EXPECT_TRUE(buttonShown(*rig, "EventRankLbl"));
    EXPECT_TRUE(buttonShown(*rig, "InGameEventLevelFinishedRestartBtn"));
    EXPECT_TRUE(buttonShown(*rig, "InGameEventLevelFinishedResumeBtn"));

    // Slower: nothing to upload, the stored rank at once, compared with the own event ride.
    rig->click("InGameEventLevelFinishedRestartBtn");
    rig->rideToTheStart();
    ride(*rig, 90);
    ASSERT_EQ(rig->main().state(), State::LevelFinished);
    EXPECT_EQ(rig->main().server()->pendingRequests(), 0);
    rig->frames(1);
    EXPECT_EQ(panel.Rank, 1);
    EXPECT_TRUE(panel.LoadingMsg.empty());
    ASSERT_TRUE(panel.OldBestTime.has_value()) << "the ghost was the own event ride";
    EXPECT_GT(panel.CurrentTime, *panel.OldBestTime);

    // The day ends during the next, faster ride: refused, said in words, and the way on shows.
    rig->click("InGameEventLevelFinishedRestartBtn");
    rig->rideToTheStart();
    service_->clock.advance(86'400'000);
    ride(*rig, 0);
    ASSERT_EQ(rig->main().state(), State::LevelFinished);
    const std::string tooLate = rig->main().Localize("EventEndedYouAreTooLate");
    ASSERT_TRUE(frameUntil(*rig, [&] { return panel.ErrorText == tooLate; }))
        << panel.LoadingMsg << " / " << panel.ErrorText;
    EXPECT_EQ(panel.LoadingMsg, tooLate);
    EXPECT_EQ(panel.Rank, -1);
    EXPECT_FALSE(buttonShown(*rig, "InGameEventLevelFinishedRestartBtn"));
    EXPECT_TRUE(buttonShown(*rig, "InGameEventLevelFinishedResumeBtn"));
    rig->click("InGameEventLevelFinishedResumeBtn");
    ASSERT_TRUE(frameUntil(*rig, [&] { return rig->main().state() == State::Menu; }));
}

}  // namespace
}  // namespace Trelvex::testing
