// The game against the real service through a proxy that misbehaves: answers late past the
// client's time-out, cut in half, with a 500, with well-formed bodies of the wrong types, and
// with a "repaired save" that is none. Every flow ends with a clear failure on its own screen,
// nothing is sent twice, nothing of the player's is lost, the game plays on, and once the
// service answers properly again the next ping finds it and the pending ride goes up once.
#include <gtest/gtest.h>

#include "engine/platform/Encoding.h"
#include "engine/ui/InputField.h"
#include "game/core/DialogQueue.h"
#include "game/data/PlayerDataTransfer.h"
#include "game/ui/UiRefsBugReportCtn.h"
#include "game/ui/UiRefsEvents.h"
#include "game/ui/UiRefsGame.h"
#include "game/ui/UiRefsGameEventLevelFinishedCtn.h"
#include "game/ui/UiRefsManageAccountOverlay.h"
#include "tests/game/online/FaultProxy.h"
#include "tests/game/online/OnlineRig.h"

namespace Trelvex::testing {
namespace {

using Fault = FaultProxy::Fault;

class FaultyService : public OnlineGame {
protected:
    // A game whose calls all go through the proxy and give up after 300 ms.
    std::unique_ptr<GameRig> gameBehind(const FaultProxy& proxy,
                                        const std::filesystem::path& folder) {
        return std::make_unique<GameRig>(folder, gameAssets(), [&](MainSetup& setup) {
            setup.settings.SERVER_API_URL = proxy.url();
            setup.settings.SERVER_API_KEY = ServiceTest::kKey;
            setup.serverOverallTimeout = std::chrono::milliseconds(300);
        });
    }
    // A player with a driver and a ride of Level-1-1 finished offline, not yet uploaded.
    void preparePlayer(const std::filesystem::path& folder, const std::string& name) {
        auto rig = game(folder, false);
        rig->startRide("Level-1-1");
        rig->rideToTheEnd(1500);
        ASSERT_EQ(rig->main().state(), State::LevelFinished);
        rig->data().clientUniqueId = service_->newDriver(name);
        rig->data().clientPlayerName = name;
        rig->data().coins = 777;
        ASSERT_TRUE(rig->main().savePlayerData());
    }
    // Rides of the driver (by a name that begins with `name`: a late reply may have renamed
    // the driver at the service although the game saw the call fail).
    static int ridesOf(const ServiceTest::Json& list, const std::string& name) {
        int n = 0;
        for (const auto& h : list.value("highscores", ServiceTest::Json::array())) {
            n += h.value("drivername", "").rfind(name, 0) == 0 ? 1 : 0;
        }
        return n;
    }
};

TEST_F(FaultyService, EveryFlowFailsClearlyLosesNothingAndRecoversOnThePingRetry) {
    const struct {
        const char* name;
        Fault fault;
    } cases[] = {
        {"late", Fault::Late},
        {"cut", Fault::Cut},
        {"500", Fault::Status500},
        {"wrong types", Fault::WrongTypes},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string driver = "Rider" + std::to_string(n++);
        TempFolder folder;
        preparePlayer(folder.path, driver);
        FaultProxy proxy(port_);
        proxy.setFault(c.fault);
        auto rig = gameBehind(proxy, folder.path);
        rig->startUp();
        ASSERT_TRUE(settle(*rig)) << "the ping has failed";
        EXPECT_FALSE(rig->main().IsOnline);

        // The events list says what went wrong instead of loading forever.
        rig->click("EventsBtn");
        auto* list = rig->world().findObjectOfType<UiRefsEvents>(true);
        ASSERT_TRUE(frameUntil(*rig, [&] { return !list->loadingMessage().empty(); }));
        EXPECT_EQ(list->loadingMessage().rfind("ERROR ", 0), 0u) << list->loadingMessage();
        rig->click("EventsBackBtn");

        // A new driver name is refused with the generic error; the old one stays.
        rig->click("MainMenuManageAccountBtn");
        auto* account = rig->world().findObjectOfType<UiRefsManageAccountOverlay>(true);
        account->setNameInput(driver + " Two");
        rig->click("ChangeNameBtn");
        const std::string generic = rig->main().Localize("genericError");
        const std::string genericStart =
            generic.substr(0, generic.find("{0}"));  // before its "{0}"
        ASSERT_TRUE(frameUntil(*rig, [&] {
            return account->loadingText.rfind(genericStart, 0) == 0;
        })) << account->loadingText;
        rig->click("ManageAccountBackBtn");

        // Fetching a repair: an error on the desk, the data as it was.
        rig->click("BugReportBtn");
        auto* desk = rig->world().findObjectOfType<UiRefsBugReportCtn>(true);
        desk->SupportRequestIdInput->setText("vq20123456789abcdef0123456789abcdef");
        rig->click("BugReportCheckForBugfixBtn");
        ASSERT_TRUE(frameUntil(*rig, [&] { return desk->loadingText.rfind("Error: ", 0) == 0; }))
            << desk->loadingText;
        rig->click("BugReportMainBackBtn");
        ASSERT_TRUE(settle(*rig));

        // Failed calls are not sent again by themselves.
        EXPECT_EQ(proxy.calls("events"), 1);
        EXPECT_EQ(proxy.calls("driver/change/name"), 1);
        EXPECT_EQ(proxy.calls("support/request/fix/get"), 1);
        EXPECT_LE(proxy.calls("driver/highscore/new"), 1) << "the start's one try at most";

        // The game plays on.
        rig->startRide("Level-1-1");
        rig->rideToTheEnd(1500);
        ASSERT_EQ(rig->main().state(), State::LevelFinished);
        rig->click("InGameLevelFinishedResumeBtn");
        ASSERT_TRUE(frameUntil(*rig, [&] { return rig->main().state() == State::Menu; }));
        EXPECT_EQ(rig->data().coins, 777);
        EXPECT_EQ(rig->data().clientPlayerName, driver);
        EXPECT_FALSE(rig->data().GetRecording("Level-1-1")->uploaded);

        // The service is well again: the ping, repeated every 15 s, finds it; the ride goes up.
        proxy.setFault(Fault::None);
        ASSERT_TRUE(
            frameUntil(*rig, [&] { return rig->data().GetRecording("Level-1-1")->uploaded; }));
        ASSERT_TRUE(settle(*rig));
        EXPECT_TRUE(rig->main().IsOnline);
        EXPECT_GE(proxy.calls("ping"), 2);
        EXPECT_EQ(ridesOf(globalList("Level-1-1"), driver), 1);
    }
}

// Replies to the fetch of a repaired save that are no save game: refused on the desk, never
// the fatal dialog of a broken save, and the data in use and on disk untouched.
TEST_F(FaultyService, ARepairedSaveThatIsNoneIsRefusedAndChangesNothing) {
    TempFolder folder;
    preparePlayer(folder.path, "Kai");
    FaultProxy proxy(port_);
    auto rig = gameBehind(proxy, folder.path);
    rig->startUp();
    ASSERT_TRUE(settle(*rig));
    const std::string before = GetPlayerDataBase64(rig->data());
    const std::string notJson = engine::base64Encode("this is not a save game");
    const std::string tenMegabytes(10 * 1024 * 1024, 'A');
    for (const std::string& body :
         {std::string(R"({"saveGame":"%%% not base64 %%%"})"),
          R"({"saveGame":")" + notJson + R"("})", R"({"saveGame":")" + tenMegabytes + R"("})"}) {
        proxy.setFault("support/request/fix/get", Fault::Body, body);
        rig->click("BugReportBtn");
        auto* desk = rig->world().findObjectOfType<UiRefsBugReportCtn>(true);
        desk->SupportRequestIdInput->setText("vq20123456789abcdef0123456789abcdef");
        rig->click("BugReportCheckForBugfixBtn");
        ASSERT_TRUE(frameUntil(*rig, [&] { return desk->loadingText == "Error: invalidSaveGame"; }))
            << body.substr(0, 40) << ": " << desk->loadingText;
        for (const DialogData& dialog : rig->main().dialogs().entries()) {
            EXPECT_NE(dialog.Id, DialogQueue::FATAL_ERROR) << dialog.Text;
        }
        EXPECT_EQ(GetPlayerDataBase64(rig->data()), before);
        rig->click("BugReportMainBackBtn");
    }
    rig.reset();
    auto again = game(folder.path, false);
    again->startUp();
    EXPECT_EQ(again->data().coins, 777) << "the save on disk is the one before";
}

}  // namespace
}  // namespace Trelvex::testing

namespace Trelvex::testing {
namespace {

// An event ride whose upload fails: the event panel says why and offers the way on; the ride
// stays the player's event best on the device.
TEST_F(FaultyService, AFailedEventUploadIsSaidOnTheEventPanel) {
    TempFolder folder;
    {
        auto rig = game(folder.path, false);
        rig->startUp();
        rig->data().clientUniqueId = service_->newDriver("Kai");
        rig->data().clientPlayerName = "Kai";
        ASSERT_TRUE(rig->main().savePlayerData());
    }
    FaultProxy proxy(port_);
    proxy.setFault("event/highscore/new", Fault::Status500);
    auto rig = gameBehind(proxy, folder.path);
    rig->startUp();
    ASSERT_TRUE(settle(*rig));
    rig->click("EventsBtn");
    auto* list = rig->world().findObjectOfType<UiRefsEvents>(true);
    ASSERT_TRUE(frameUntil(*rig, [&] { return !list->loadingShown(); }));
    auto* button = list->parts[UiRefsEvents::CurrentDaily].Btn.get();
    const std::string eventId = list->places[UiRefsEvents::CurrentDaily].eventUniqueId;
    rig->main().OnButtonDownFrom(button->gameObject());
    rig->main().OnButtonUpFrom(button->gameObject());
    ASSERT_TRUE(settle(*rig));
    rig->click("StartEventBtn");
    rig->rideToTheStart();
    rig->rideToTheEnd(1500);
    ASSERT_EQ(rig->main().state(), State::LevelFinished);

    UiRefsGameEventLevelFinishedCtn& panel =
        *rig->world().findObjectOfType<UiRefsGame>(true)->eventLevelFinishedPanel();
    const std::string faulty = "The request finished but the response is faulty.";
    ASSERT_TRUE(frameUntil(*rig, [&] { return panel.ErrorText == faulty; })) << panel.LoadingMsg;
    EXPECT_EQ(panel.LoadingMsg, "ERROR: " + faulty);
    EXPECT_EQ(panel.Rank, -1);
    EXPECT_EQ(proxy.calls("event/highscore/new"), 1);
    const PlayerEvent* record = rig->data().GetEvent(eventId);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->r, -1) << "no rank without the service's word";
    EXPECT_LT(record->pbt, 999.0f) << "the ride is kept as the event best";
    rig->click("InGameEventLevelFinishedResumeBtn");
    ASSERT_TRUE(frameUntil(*rig, [&] { return rig->main().state() == State::Menu; }));
}

}  // namespace
}  // namespace Trelvex::testing
