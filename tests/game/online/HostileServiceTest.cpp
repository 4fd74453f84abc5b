// The game against a service that lies: prize lists that name the player hundreds of times
// and for events never ridden, confirmations and ranks about other events, account replies
// with control characters, and an event upload that fails. Coins come only from events ridden
// on this device, once, as the final rank says; one account is made per start; a failed event
// ride goes up once when the service is back.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "game/core/MainEventsRules.h"
#include "game/ui/UiRefsEvents.h"
#include "game/ui/UiRefsGame.h"
#include "game/ui/UiRefsGameEventLevelFinishedCtn.h"
#include "game/ui/UiRefsSingleplayer.h"
#include "game/ui/UiRefsSingleplayerLevelBtn.h"
#include "game/ui/UiRefsSingleplayerLevelDetails.h"
#include "tests/game/online/FaultProxy.h"
#include "tests/game/online/OnlineRig.h"

namespace Trelvex::testing {
namespace {

using Fault = FaultProxy::Fault;

class HostileService : public OnlineGame {
protected:
    std::unique_ptr<GameRig> gameBehind(const FaultProxy& proxy,
                                        const std::filesystem::path& folder) {
        return std::make_unique<GameRig>(folder, gameAssets(), [&](MainSetup& setup) {
            setup.settings.SERVER_API_URL = proxy.url();
            setup.settings.SERVER_API_KEY = ServiceTest::kKey;
            setup.serverOverallTimeout = std::chrono::milliseconds(3000);
        });
    }
    // A player with a driver at the service, 500 coins, and what `adjust` adds.
    void preparePlayer(const std::filesystem::path& folder,
                       const std::function<void(PlayerData&)>& adjust = {},
                       const std::string& name = "Kai") {
        auto rig = game(folder, false);
        rig->startUp();
        rig->data().clientUniqueId = service_->newDriver(name);
        rig->data().clientPlayerName = name;
        rig->data().coins = 500;
        if (adjust) {
            adjust(rig->data());
        }
        ASSERT_TRUE(rig->main().savePlayerData());
    }
    // Opens the events list and waits until every call it started has been answered.
    void openEvents(GameRig& rig) {
        rig.click("EventsBtn");
        ASSERT_TRUE(settle(rig));
        rig.click("EventsBackBtn");
    }
    static std::string fileText(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(HostileService, PrizesArePaidOnlyForAnEventRiddenHereOnceAndWhenTheReplyIsAboutIt) {
    TempFolder folder;
    preparePlayer(folder.path, [](PlayerData& data) {
        data.AddEvent("ridden", "daily", "Level-1-1", 3, "default", true, false, 40.0f);
    });
    // The player, 200 times: for the event ridden here and for a hundred never ridden.
    std::string winners = R"({"winningHighscores":[)";
    for (int i = 0; i < 200; ++i) {
        const std::string id = i % 2 == 0 ? "ridden" : "never" + std::to_string(i);
        winners += std::string(i > 0 ? "," : "") + R"({"eventUniqueId":")" + id +
                   R"(","eventType":"weekly","eventPrize":"default","driverName":"Kai",)"
                   R"("rank":1,"levelId":"Level-1-1","time":1000,"bike":"1"})";
    }
    winners += "]}";
    const auto confirmation = [](const std::string& id) {
        return R"({"eventUniqueId":")" + id +
               R"(","eventType":"weekly","eventPrize":"default","rank":1})";
    };
    FaultProxy proxy(port_);
    proxy.setFault("event/winners/unconfirmed", Fault::Body, winners);
    proxy.setFault("event/winner/confirm", Fault::Body, confirmation("never1"));
    auto rig = gameBehind(proxy, folder.path);
    rig->startUp();
    ASSERT_TRUE(settle(*rig));

    // A confirmation that names another event pays nothing.
    openEvents(*rig);
    EXPECT_EQ(proxy.calls("event/winner/confirm"), 1) << "one confirmation, for the ridden one";
    EXPECT_EQ(rig->data().coins, 500);
    EXPECT_FALSE(rig->data().GetEvent("ridden")->prr);

    // The right one pays the ridden event's prize (a daily's, whatever the reply calls it),
    // once, written down before the dialog shows it.
    proxy.setFault("event/winner/confirm", Fault::Body, confirmation("ridden"));
    openEvents(*rig);
    EXPECT_EQ(proxy.calls("event/winner/confirm"), 2);
    EXPECT_EQ(rig->data().coins, 500 + calcEventReward("daily", "default", 1));
    EXPECT_TRUE(rig->data().GetEvent("ridden")->prr);
    bool dialog = false;
    for (const DialogData& d : rig->main().dialogs().entries()) {
        dialog = dialog || d.Id == "EventWinDialog";
    }
    EXPECT_TRUE(dialog);
    EXPECT_NE(fileText(folder.path / "savegame.dat").find(R"("uid":"ridden","t":"daily")"),
              std::string::npos);
    EXPECT_NE(fileText(folder.path / "savegame.dat").find(R"("prr":true)"), std::string::npos);

    // Paid is paid: the same lists again ask and pay nothing more.
    openEvents(*rig);
    openEvents(*rig);
    EXPECT_EQ(proxy.calls("event/winner/confirm"), 2);
    EXPECT_EQ(rig->data().coins, 1000);
}

TEST_F(HostileService, TheFinalRankDecidesAPrizeBelowTheTopGroup) {
    // Yesterday's daily event (the service lists it as finished) was ridden here, ranked 12th
    // when it was last looked at.
    std::string finished;
    {
        TempFolder probe;
        preparePlayer(probe.path, {}, "Probe");
        auto rig = game(probe.path);
        rig->startUp();
        ASSERT_TRUE(settle(*rig));
        rig->click("EventsBtn");
        auto* list = rig->world().findObjectOfType<UiRefsEvents>(true);
        ASSERT_TRUE(frameUntil(*rig, [&] { return !list->loadingShown(); }));
        ASSERT_TRUE(list->places[UiRefsEvents::FinishedDaily].shown);
        finished = list->places[UiRefsEvents::FinishedDaily].eventUniqueId;
    }
    TempFolder folder;
    preparePlayer(folder.path, [&](PlayerData& data) {
        data.AddEvent(finished, "daily", "Level-1-1", 12, "default", true, false, 40.0f);
    });
    const auto rank = [](const std::string& id, int r) {
        return R"({"eventUniqueId":")" + id + R"(","rank":)" + std::to_string(r) +
               R"(,"time":50000})";
    };
    FaultProxy proxy(port_);
    proxy.setFault("event/rank", Fault::Body, rank("another", 11));
    auto rig = gameBehind(proxy, folder.path);
    rig->startUp();
    ASSERT_TRUE(settle(*rig));

    openEvents(*rig);
    EXPECT_EQ(proxy.calls("event/rank"), 1) << "asked before paying";
    EXPECT_EQ(rig->data().coins, 500) << "a rank of another event pays nothing";
    EXPECT_EQ(rig->data().GetEvent(finished)->r, 12);

    proxy.setFault("event/rank", Fault::Body, rank(finished, 30));
    openEvents(*rig);
    const int thirtieth = calcEventReward("daily", "default", 30);
    ASSERT_NE(thirtieth, calcEventReward("daily", "default", 12));
    EXPECT_EQ(rig->data().coins, 500 + thirtieth) << "the final rank, not the stored one";
    EXPECT_EQ(rig->data().GetEvent(finished)->r, 30);
    EXPECT_TRUE(rig->data().GetEvent(finished)->prr);

    // Final rank 5: the top group, paid only through the winners list and its confirmation.
    rig.reset();
    TempFolder top;
    preparePlayer(
        top.path,
        [&](PlayerData& data) {
            data.AddEvent(finished, "daily", "Level-1-1", 12, "default", true, false, 40.0f);
        },
        "Mira");
    proxy.setFault("event/rank", Fault::Body, rank(finished, 5));
    auto topRig = gameBehind(proxy, top.path);
    topRig->startUp();
    ASSERT_TRUE(settle(*topRig));
    openEvents(*topRig);
    EXPECT_EQ(topRig->data().coins, 500);
    EXPECT_EQ(topRig->data().GetEvent(finished)->r, 5);
    EXPECT_FALSE(topRig->data().GetEvent(finished)->prr);
}

TEST_F(HostileService, OneAccountPerStartAndItsNameAndIdAreKeptClean) {
    struct Case {
        const char* what;
        std::string reply;  // empty: the service's own answer, late
        bool created;
        const char* name;
    };
    const Case cases[] = {
        {"the service's own, late", "", true, nullptr},
        {"a name with an override, ESC and NUL",
         R"({"driverUniqueId":"00112233445566778899aabbccddeeff",)"
         R"("drivername":"\u202eKai\u001b[2J\u0000\u200b"})",
         true, "Kai[2J"},
        {"an id that is no id", R"({"driverUniqueId":"x\u0000\u202e","drivername":"Kai"})", false,
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        {
            auto rig = game(folder.path, false);
            rig->startUp();
            for (int nr = 1; nr <= 4; ++nr) {
                rig->data().GetLevel(1, nr, PlayerLevel::Type::Career)->l = false;
            }
            ASSERT_TRUE(rig->main().savePlayerData());
        }
        FaultProxy proxy(port_);
        proxy.lateBy = std::chrono::milliseconds(800);
        if (c.reply.empty()) {
            proxy.setFault("driver/new", Fault::Late);
        } else {
            proxy.setFault("driver/new", Fault::Body, c.reply);
        }
        auto rig = gameBehind(proxy, folder.path);
        rig->startUp();
        // The menu entered, the ping answered, the application paused and back: the start's
        // one request, whatever asks again.
        rig->main().OnApplicationPause(true);
        rig->main().OnApplicationPause(false);
        ASSERT_TRUE(settle(*rig));
        rig->frames(30);
        ASSERT_TRUE(settle(*rig));
        EXPECT_EQ(proxy.calls("driver/new"), 1);
        EXPECT_EQ(rig->data().clientUniqueId.has_value(), c.created);
        if (c.name != nullptr) {
            EXPECT_EQ(rig->data().clientPlayerName.value_or(""), c.name);
        }
        const std::string saved = fileText(folder.path / "savegame.dat");
        EXPECT_EQ(saved.find("\\u001b"), std::string::npos);
        EXPECT_EQ(saved.find("\\u0000"), std::string::npos);
        EXPECT_EQ(saved.find("\xe2\x80\xae"), std::string::npos);
    }
}

// An event ride whose upload fails is kept as pending on its record and tried again while the
// game runs; when the events screen opens with the service well again, it goes up, once, and
// its rank is kept.
TEST_F(HostileService, AFailedEventUploadGoesUpOnceWhenTheServiceIsBack) {
    TempFolder folder;
    preparePlayer(folder.path);
    FaultProxy proxy(port_);
    proxy.setFault("event/highscore/new", Fault::Status500);
    std::string eventId;
    {
        auto rig = gameBehind(proxy, folder.path);
        rig->startUp();
        ASSERT_TRUE(settle(*rig));
        rig->click("EventsBtn");
        auto* list = rig->world().findObjectOfType<UiRefsEvents>(true);
        ASSERT_TRUE(frameUntil(*rig, [&] { return !list->loadingShown(); }));
        auto* button = list->parts[UiRefsEvents::CurrentDaily].Btn.get();
        eventId = list->places[UiRefsEvents::CurrentDaily].eventUniqueId;
        rig->main().OnButtonDownFrom(button->gameObject());
        rig->main().OnButtonUpFrom(button->gameObject());
        ASSERT_TRUE(settle(*rig));
        rig->click("StartEventBtn");
        rig->rideToTheStart();
        rig->rideToTheEnd(1500);
        ASSERT_EQ(rig->main().state(), State::LevelFinished);
        UiRefsGameEventLevelFinishedCtn& panel =
            *rig->world().findObjectOfType<UiRefsGame>(true)->eventLevelFinishedPanel();
        ASSERT_TRUE(frameUntil(*rig, [&] { return !panel.ErrorText.empty(); }));
        ASSERT_TRUE(settle(*rig));
        EXPECT_EQ(proxy.calls("event/highscore/new"), 1);
        ASSERT_NE(rig->data().GetEvent(eventId), nullptr);
        EXPECT_TRUE(rig->data().GetEvent(eventId)->pu) << "kept to go up later";
        EXPECT_EQ(rig->data().GetEvent(eventId)->r, -1);

        // Half a minute later it is tried again by itself (and fails again, still pending).
        rig->click("InGameEventLevelFinishedResumeBtn");
        ASSERT_TRUE(frameUntil(*rig, [&] { return proxy.calls("event/highscore/new") == 2; }));
        ASSERT_TRUE(settle(*rig));
        EXPECT_TRUE(rig->data().GetEvent(eventId)->pu);

        // The service well again: opening the events screen sends it, once; its rank is kept.
        proxy.setFault(Fault::None);
        openEvents(*rig);
        openEvents(*rig);
        EXPECT_EQ(proxy.calls("event/highscore/new"), 3);
        EXPECT_FALSE(rig->data().GetEvent(eventId)->pu);
        EXPECT_EQ(rig->data().GetEvent(eventId)->r, 1) << "the only rider of the event";
    }
    // Nothing is pending at the next start: nothing more goes up.
    auto rig = gameBehind(proxy, folder.path);
    rig->startUp();
    ASSERT_TRUE(settle(*rig));
    openEvents(*rig);
    EXPECT_EQ(proxy.calls("event/highscore/new"), 3);
    const PlayerEvent* record = rig->data().GetEvent(eventId);
    ASSERT_NE(record, nullptr);
    EXPECT_FALSE(record->pu);
    EXPECT_NE(fileText(folder.path / "savegame.dat").find(R"("r":1,)"), std::string::npos);
}

// The ride downloaded to race must be the one of the rider picked: a reply with another
// driver's or another level's ride is refused, and no coins are on offer.
TEST_F(HostileService, ACompetitionPaysOnlyForTheRiderPicked) {
    TempFolder root;
    const auto folderA = root.path / "a", folderB = root.path / "b";
    std::filesystem::create_directories(folderA);
    std::filesystem::create_directories(folderB);
    preparePlayer(folderA, {}, "Kai");
    preparePlayer(folderB, {}, "Mira");
    {
        auto a = game(folderA);
        a->startUp();
        ASSERT_TRUE(settle(*a));
        a->startRide("Level-1-1");
        int frame = 0;
        a->rideUntil(
            [&] {
                a->main().setGameFirstTapHappened(true);
                a->main().bikeControls().bikeSpeedUp = ++frame > 40;  // slow on purpose
                return false;
            },
            2000);
        ASSERT_EQ(a->main().state(), State::LevelFinished);
        ASSERT_TRUE(frameUntil(*a, [&] { return a->data().GetRecording("Level-1-1")->uploaded; }));
    }
    const ServiceTest::Json real = service_->call(
        "driver/highscore", {{"drivername", "Kai"}, {"levelId", "Level-1-1"}, {"type", "time"}});
    ASSERT_TRUE(real.contains("highscore")) << real.dump();
    {
        // B's own slower ride, so that the list offers Kai.
        auto b = game(folderB, false);
        b->startRide("Level-1-1");
        int frame = 0;
        b->rideUntil(
            [&] {
                b->main().setGameFirstTapHappened(true);
                b->main().bikeControls().bikeSpeedUp = ++frame > 120;
                return false;
            },
            3000);
        ASSERT_EQ(b->main().state(), State::LevelFinished);
    }
    for (const auto& [member, value] :
         {std::pair{"drivername", "Zed"}, std::pair{"levelId", "Level-1-2"}}) {
        SCOPED_TRACE(member);
        ServiceTest::Json forged = real;
        forged["highscore"][member] = value;
        FaultProxy proxy(port_);
        proxy.setFault("driver/highscore", Fault::Body, forged.dump());
        auto b = gameBehind(proxy, folderB);
        b->startUp();
        ASSERT_TRUE(settle(*b));
        ASSERT_TRUE(b->main().selectLevel("Level-1-1"));
        b->click("SingleplayerBtn");
        b->frames(20);
        auto* list = b->world().findObjectOfType<UiRefsSingleplayer>(true);
        ASSERT_NE(list, nullptr);
        ASSERT_NE(list->levelButton(1, 1), nullptr);
        engine::GameObject& button = list->levelButton(1, 1)->engine::Component::gameObject();
        b->main().OnButtonDownFrom(button);
        b->main().OnButtonUpFrom(button);
        ASSERT_TRUE(settle(*b));
        ASSERT_TRUE(list->isLevelDetailsShown());
        UiRefsSingleplayerLevelDetails& details = *list->LevelDetails;
        EXPECT_EQ(proxy.calls("driver/highscore"), 1) << details.loadingText;
        EXPECT_EQ(details.CoinRewardForWin, 0);
        EXPECT_EQ(details.loadingText, b->main().Localize("highscoreDataDownloadFailed"));
        EXPECT_EQ(b->data().selectedOpponentDifficulty, -1);
    }
}

}  // namespace
}  // namespace Trelvex::testing
