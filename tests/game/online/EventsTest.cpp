// An event through the whole game against the real service: two players race the current
// daily event, the faster one against the slower one's ghost; the ranks follow the times; once
// the event is over each collects the prize of the rank.
#include <gtest/gtest.h>

#include "game/core/MainEventsRules.h"
#include "game/ui/UiRefsEventDetails.h"
#include "game/ui/UiRefsEvents.h"
#include "game/ui/UiRefsGame.h"
#include "tests/game/online/OnlineRig.h"

namespace Trelvex::testing {
namespace {

using Events = OnlineGame;

void giveDriver(const std::filesystem::path& folder, const std::string& secret,
                const std::string& name) {
    auto rig = std::make_unique<GameRig>(folder);
    rig->startUp();
    rig->data().clientUniqueId = secret;
    rig->data().clientPlayerName = name;
    ASSERT_TRUE(rig->main().savePlayerData());
}

// Full throttle after `idleFrames` frames of the started clock.
void rideWithDelay(GameRig& rig, int idleFrames) {
    int sinceTap = 0;
    for (int i = 0; i < 2000; ++i) {
        if (rig.main().state() == State::Game && rig.main().gameInitialized()) {
            rig.main().setGameFirstTapHappened(true);
            rig.main().bikeControls().bikeSpeedUp = sinceTap++ >= idleFrames;
        }
        rig.frames(1);
        if (rig.main().state() == State::LevelFinished || rig.main().state() == State::GameOver) {
            return;
        }
    }
}

UiRefsEvents& openEvents(OnlineGame& test, GameRig& rig) {
    rig.click("EventsBtn");
    auto* list = rig.world().findObjectOfType<UiRefsEvents>(true);
    EXPECT_NE(list, nullptr);
    EXPECT_TRUE(list->isShown());
    EXPECT_TRUE(test.frameUntilFor(rig, [&] { return !list->loadingShown(); }))
        << list->loadingMessage();
    return *list;
}

// Opens the details of the list's place and waits for the rank.
UiRefsEventDetails& openDetails(OnlineGame& test, GameRig& rig, UiRefsEvents& list,
                                UiRefsEvents::Slot slot) {
    auto* button = list.parts[slot].Btn.get();
    EXPECT_NE(button, nullptr);
    rig.main().OnButtonDownFrom(button->gameObject());
    rig.main().OnButtonUpFrom(button->gameObject());
    auto* details = rig.world().findObjectOfType<UiRefsEventDetails>(true);
    EXPECT_TRUE(details->isShown());
    EXPECT_TRUE(test.frameUntilFor(rig, [&] { return !details->loadingShown(); }))
        << details->loadingError();
    return *details;
}

// The leader's ride cannot be had (the service went away): the details say why and offer the
// ride at once, without waiting for the fallback, on the player's own data.
TEST_F(Events, WithoutTheLeadersRideThePlayerRidesAtOnceOnLocalData) {
    TempFolder root;
    const auto folderA = root.path / "a", folderB = root.path / "b";
    std::filesystem::create_directories(folderA);
    std::filesystem::create_directories(folderB);
    giveDriver(folderA, service_->newDriver("Kai"), "Kai");
    giveDriver(folderB, service_->newDriver("Mira"), "Mira");
    {
        auto a = game(folderA);
        a->startUp();
        ASSERT_TRUE(settle(*a));
        UiRefsEvents& list = openEvents(*this, *a);
        openDetails(*this, *a, list, UiRefsEvents::CurrentDaily);
        a->click("StartEventBtn");
        a->rideToTheStart();
        rideWithDelay(*a, 0);
        ASSERT_EQ(a->main().state(), State::LevelFinished);
        ASSERT_TRUE(settle(*a));
    }
    auto b = game(folderB);
    b->startUp();
    ASSERT_TRUE(settle(*b));
    UiRefsEvents& list = openEvents(*this, *b);
    UiRefsEventDetails& details = openDetails(*this, *b, list, UiRefsEvents::CurrentDaily);
    ASSERT_TRUE(details.hasHighscores);
    service_.reset();
    b->click("StartEventBtn");
    ASSERT_TRUE(frameUntil(*b, [&] { return !details.loadingError().empty(); }));
    b->frames(1);
    engine::GameObject* start = b->world().findByName("StartEventWithLocalDataBtn", true);
    ASSERT_NE(start, nullptr);
    EXPECT_TRUE(start->activeInHierarchy()) << details.loadingError();
    b->click("StartEventWithLocalDataBtn");
    b->frames(10);  // far less than the fallback's wait
    EXPECT_NE(b->main().state(), State::Menu);
    EXPECT_FALSE(details.isShown());
    b->rideToTheStart();
    EXPECT_EQ(b->main()._selectedHighscoreType, HighscoreType::Event);
    EXPECT_EQ(b->run().ghost().recording(), nullptr) << "no leader's ghost";
}

TEST_F(Events, TwoRidersRaceTheDailyEventAndCollectTheirPrizesWhenItIsOver) {
    TempFolder root;
    const auto folderA = root.path / "a", folderB = root.path / "b";
    std::filesystem::create_directories(folderA);
    std::filesystem::create_directories(folderB);
    giveDriver(folderA, service_->newDriver("Kai"), "Kai");
    giveDriver(folderB, service_->newDriver("Mira"), "Mira");

    // A rides the daily event first, slowly: nobody to race yet.
    std::string eventId;
    {
        auto a = game(folderA);
        a->startUp();
        ASSERT_TRUE(settle(*a));
        UiRefsEvents& list = openEvents(*this, *a);
        ASSERT_TRUE(list.places[UiRefsEvents::CurrentDaily].shown);
        ASSERT_TRUE(list.places[UiRefsEvents::CurrentWeekly].shown);
        EXPECT_TRUE(list.places[UiRefsEvents::FinishedDaily].shown) << "yesterday's";
        EXPECT_NE(list.places[UiRefsEvents::FinishedDaily].eventUniqueId,
                  list.places[UiRefsEvents::CurrentDaily].eventUniqueId);
        eventId = list.places[UiRefsEvents::CurrentDaily].eventUniqueId;
        UiRefsEventDetails& details = openDetails(*this, *a, list, UiRefsEvents::CurrentDaily);
        EXPECT_TRUE(details.running);
        EXPECT_FALSE(details.hasHighscores);
        EXPECT_EQ(details.rank, 0);
        EXPECT_EQ(details.prizes[0], "<sprite=1> 500");
        a->click("StartEventBtn");
        a->rideToTheStart();
        EXPECT_EQ(a->main()._selectedHighscoreType, HighscoreType::Event);
        EXPECT_EQ(a->run().levelId(), "Level-1-1");
        rideWithDelay(*a, 40);
        ASSERT_EQ(a->main().state(), State::LevelFinished);
        ASSERT_TRUE(frameUntil(*a, [&] {
            const PlayerEvent* e = a->data().GetEvent(eventId);
            return e != nullptr && e->r > 0;
        }));
        EXPECT_EQ(a->data().GetEvent(eventId)->r, 1);
    }
    // B races A's ghost, wins, and ranks first; A drops to second.
    {
        auto b = game(folderB);
        b->startUp();
        ASSERT_TRUE(settle(*b));
        UiRefsEvents& list = openEvents(*this, *b);
        UiRefsEventDetails& details = openDetails(*this, *b, list, UiRefsEvents::CurrentDaily);
        ASSERT_TRUE(details.hasHighscores);
        EXPECT_EQ(details.top[0].name, "Kai");
        b->click("StartEventBtn");
        // The leader's ride comes down first.
        ASSERT_TRUE(frameUntil(*b, [&] { return b->main().state() == State::Game; }));
        b->rideToTheStart();
        ASSERT_NE(b->run().ghost().recording(), nullptr) << "the leader's ghost";
        EXPECT_EQ(b->run().ghost().recording()->playerName, "Kai");
        b->rideToTheEnd(1500);
        ASSERT_EQ(b->main().state(), State::LevelFinished);
        ASSERT_TRUE(frameUntil(*b, [&] {
            const PlayerEvent* e = b->data().GetEvent(eventId);
            return e != nullptr && e->r > 0;
        }));
        EXPECT_EQ(b->data().GetEvent(eventId)->r, 1);
        const UiRefsGame* screen = b->world().findObjectOfType<UiRefsGame>(true);
        ASSERT_TRUE(frameUntil(*b, [&] { return screen->EventRank == 1; }));
        EXPECT_TRUE(screen->EventLevelFinished) << "the event panel shows the rank";
        EXPECT_TRUE(screen->EventLoadingMsg.empty()) << screen->EventLoadingMsg;
    }
    // The day ends: the event is listed as finished and each collects the prize of the rank.
    service_->clock.advance(86'400'000);
    for (const auto& [folder, coins] : {std::pair{folderB, 500}, std::pair{folderA, 400}}) {
        auto rig = game(folder);
        rig->startUp();
        ASSERT_TRUE(settle(*rig));
        const int before = rig->data().coins;
        UiRefsEvents& list = openEvents(*this, *rig);
        ASSERT_TRUE(list.places[UiRefsEvents::FinishedDaily].shown);
        EXPECT_EQ(list.places[UiRefsEvents::FinishedDaily].eventUniqueId, eventId);
        ASSERT_TRUE(settle(*rig));
        EXPECT_EQ(rig->data().coins - before, coins) << folder;
        const PlayerEvent* record = rig->data().GetEvent(eventId);
        ASSERT_NE(record, nullptr);
        EXPECT_TRUE(record->prr);
        EXPECT_EQ(rig->data().GetRecording("Event-" + eventId + "-Level-1-1"), nullptr)
            << "a paid event's ride is deleted";
        // A second list pays nothing more.
        openEvents(*this, *rig);
        ASSERT_TRUE(settle(*rig));
        EXPECT_EQ(rig->data().coins - before, coins);
    }
}

}  // namespace
}  // namespace Trelvex::testing
