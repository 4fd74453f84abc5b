// The player's best rides reach the service: at the goal when online, and a ride finished
// offline once the game is online again, also after a restart. The global best times of the
// start go into the menu's cache and are saved with it.
#include <gtest/gtest.h>

#include "game/data/PlayerDataInitialDataCache.h"
#include "tests/game/online/OnlineRig.h"

namespace Trelvex::testing {
namespace {

using Uploads = OnlineGame;

// The driver name and time of every ride in the service's list of a level.
std::vector<std::pair<std::string, int>> rides(const ServiceTest::Json& list) {
    std::vector<std::pair<std::string, int>> out;
    for (const auto& h : list.value("highscores", ServiceTest::Json::array())) {
        out.emplace_back(h.value("drivername", ""), h.value("time", 0));
    }
    return out;
}

TEST_F(Uploads, ARideFinishedOfflineGoesUpAfterARestartOnlineAndOnlyOnce) {
    TempFolder folder;
    const std::string secret = service_->newDriver("Kai");
    // Someone else already holds a best time on level 1-2, for the start's download.
    const std::string other = service_->newDriver("Mira");
    ASSERT_FALSE(service_->upload(other, "Level-1-2", 31.5).contains("error"));

    float offlineTime = 0.0f;
    {
        auto rig = game(folder.path, false);
        rig->startRide("Level-1-1");
        rig->rideToTheEnd(1500);
        ASSERT_EQ(rig->main().state(), State::LevelFinished);
        const Recording* ride = rig->data().GetRecording("Level-1-1");
        ASSERT_NE(ride, nullptr);
        EXPECT_FALSE(ride->uploaded) << "offline, nothing could go up";
        offlineTime = ride->time;
        // The account was made on another device; the save now knows it.
        rig->data().clientUniqueId = secret;
        rig->data().clientPlayerName = "Kai";
        ASSERT_TRUE(rig->main().savePlayerData());
    }
    ASSERT_TRUE(rides(globalList("Level-1-1")).empty());
    {
        auto rig = game(folder.path);
        rig->startUp();
        ASSERT_TRUE(frameUntil(*rig, [&] {
            const Recording* r = rig->data().GetRecording("Level-1-1");
            return r != nullptr && r->uploaded && rig->main()._currentlyUploadingHighscoreIndex < 0;
        }));
        ASSERT_TRUE(settle(*rig));
        EXPECT_TRUE(rig->main().IsOnline);
        const auto list = rides(globalList("Level-1-1"));
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(list[0].first, "Kai");
        EXPECT_EQ(list[0].second, static_cast<int>(std::lround(offlineTime * 1000.0f)));
        // The global best times of the start, also on disk for the next start.
        ASSERT_NE(rig->main()._initialDataCache, nullptr);
        const OrderedJson* best =
            rig->main()._initialDataCache->GetGlobalHighscoreForLevel("Level-1-2");
        ASSERT_NE(best, nullptr);
        EXPECT_EQ((*best)["drivername"], "Mira");
        EXPECT_EQ((*best)["time"], 31500);
    }
    {
        // Uploaded stays uploaded: the next start sends nothing.
        auto rig = game(folder.path);
        rig->startUp();
        ASSERT_TRUE(settle(*rig));
        EXPECT_TRUE(rig->data().GetRecording("Level-1-1")->uploaded);
        ASSERT_NE(rig->main()._oldInitialDataCache, nullptr);
        EXPECT_NE(rig->main()._oldInitialDataCache->GetGlobalHighscoreForLevel("Level-1-2"),
                  nullptr)
            << "the cache of the last run was saved";
        EXPECT_EQ(rides(globalList("Level-1-1")).size(), 1u);
    }
}

TEST_F(Uploads, ANewBestAtTheGoalGoesUpAtOnceAndTheMessageSaysSo) {
    TempFolder folder;
    const std::string secret = service_->newDriver("Kai");
    {
        auto rig = game(folder.path, false);
        rig->startUp();
        rig->data().clientUniqueId = secret;
        rig->data().clientPlayerName = "Kai";
        ASSERT_TRUE(rig->main().savePlayerData());
    }
    auto rig = game(folder.path);
    rig->startUp();
    ASSERT_TRUE(settle(*rig));
    rig->startRide("Level-1-1");
    rig->rideToTheEnd(1500);
    ASSERT_EQ(rig->main().state(), State::LevelFinished);
    ASSERT_TRUE(frameUntil(*rig, [&] { return rig->data().GetRecording("Level-1-1")->uploaded; }));
    EXPECT_EQ(rig->main().shortMessageText(), rig->main().Localize("highscoreUploadSuccess"));
    EXPECT_EQ(rig->main().lastHighscoreRecordingId, "Level-1-1");
    const auto list = rides(globalList("Level-1-1"));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].first, "Kai");
}

TEST_F(Uploads, WithoutAServiceTheGameNeverWaitsNorComplains) {
    auto rig = game({}, false);
    rig->startRide("Level-1-1");
    rig->rideToTheEnd(1500);
    ASSERT_EQ(rig->main().state(), State::LevelFinished);
    EXPECT_EQ(rig->main().server(), nullptr);
    EXPECT_TRUE(rig->main().shortMessageText().empty()) << rig->main().shortMessageText();
    EXPECT_FALSE(rig->data().GetRecording("Level-1-1")->uploaded);
}

}  // namespace
}  // namespace Trelvex::testing

namespace Trelvex::testing {
namespace {

TEST_F(Uploads, ARideFinishedWhileTheServiceIsDownGoesUpWhenItIsBack) {
    TempFolder folder;
    const std::string secret = service_->newDriver("Kai");
    {
        auto rig = game(folder.path, false);
        rig->startUp();
        rig->data().clientUniqueId = secret;
        rig->data().clientPlayerName = "Kai";
        ASSERT_TRUE(rig->main().savePlayerData());
    }
    service_->stopHttp();  // refused connections from here on
    auto rig = game(folder.path);
    rig->startRide("Level-1-1");
    EXPECT_FALSE(rig->main().IsOnline);
    rig->rideToTheEnd(1500);
    ASSERT_EQ(rig->main().state(), State::LevelFinished);
    ASSERT_TRUE(frameUntil(*rig, [&] {
        return rig->main().shortMessageText() == rig->main().Localize("highscoreUploadFail");
    })) << rig->main().shortMessageText();
    EXPECT_FALSE(rig->data().GetRecording("Level-1-1")->uploaded) << "still pending";

    // The service comes back on its address; the next ping finds it and the walk sends the ride.
    service_->config.port = port_;
    ASSERT_EQ(service_->startHttp(), port_);
    ASSERT_TRUE(frameUntil(*rig, [&] { return rig->data().GetRecording("Level-1-1")->uploaded; }))
        << rig->main().shortMessageText();
    EXPECT_TRUE(rig->main().IsOnline);
    EXPECT_EQ(rides(globalList("Level-1-1")).size(), 1u);
}

}  // namespace
}  // namespace Trelvex::testing
