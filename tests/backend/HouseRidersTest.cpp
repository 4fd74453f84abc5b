// House riders: loaded from the level checker's recording files, listed with their flag among
// the players by time, and never holding an event place or prize.
#include <fstream>

#include "backend/src/service/Seed.h"
#include "engine/platform/Encoding.h"
#include "tests/backend/ServiceFixture.h"

namespace {

using namespace ServiceTest;
using Trelvex::Service::seedHouseRiders;
using Trelvex::Service::SeedReport;

// A recording file as trelvex-levelcheck --recordings writes it.
void writeRecording(const std::filesystem::path& folder, const std::string& file,
                    const std::string& levelId, double seconds) {
    RideShape shape;
    shape.seconds = seconds;
    const auto steps = engine::base64Decode(stepsText(shape));
    ASSERT_TRUE(steps);
    std::filesystem::create_directories(folder);
    std::ofstream(folder / file) << R"({"recording":{"id":")" << levelId
                                 << R"(","playerName":null,"bikeNr":3,"time":)" << seconds
                                 << R"(},"recordingSteps":{"id":")" << levelId << R"(","steps":)"
                                 << *steps << "}}\n";
}

class HouseRiders : public EngineTest {
protected:
    SeedReport seed(Service& s, const std::filesystem::path& from,
                    const std::vector<std::string>& events = {}) {
        return seedHouseRiders(*s.storage, from, s.config.ride, events, s.clock.unixMillis());
    }
    // The three paces of one level.
    void writePaces(const std::filesystem::path& to, const std::string& level, double best) {
        writeRecording(to, level + ".bot.json", level, best);
        writeRecording(to, level + ".two.bot.json", level, best + 3);
        writeRecording(to, level + ".one.bot.json", level, best + 6);
    }
};

TEST_P(HouseRiders, SeedingTwiceLeavesTheSameRidersFlaggedInEveryList) {
    auto s = makeService();
    const auto rides = folder.path / "seed";
    writePaces(rides, "Level-1-1", 20.0);
    writeRecording(rides, "practice.bot.json", "practice", 20.0);  // no catalogue level
    std::string kai = s->newDriver("Kai");
    s->upload(kai, "Level-1-1", 24.5);

    for (int round = 0; round < 2; ++round) {
        SeedReport report = seed(*s, rides);
        EXPECT_TRUE(report.problems.empty()) << report.problems.front();
        EXPECT_EQ(report.rides, 3);
        EXPECT_EQ(report.skipped.size(), 1u);
        s->clock.advance(s->config.topListCacheMs + 1);

        Json list = s->call("global/highscores",
                            {{"levelId", "Level-1-1"}, {"withSteps", "false"}, {"type", "time"}});
        ASSERT_EQ(list["highscores"].size(), 4u) << list.dump();
        // A player ranks among them by time; only the house riders carry the flag.
        const char* names[] = {"Bot Ace", "Bot Pro", "Kai", "Bot Rookie"};
        for (size_t i = 0; i < 4; ++i) {
            const Json& h = list["highscores"][i];
            EXPECT_EQ(h["drivername"], names[i]);
            EXPECT_EQ(h["house"], names[i] == std::string("Kai") ? 0 : 1);
        }
        EXPECT_EQ(list["highscores"][0]["time"], 20000);
        EXPECT_EQ(list["highscores"][0]["bike"], "3");
    }

    // A newcomer asks with the one-star time: a rider of every pace, the hardest first, and
    // each ride comes with its steps to race as the ghost.
    Json offer = s->call(
        "competition/highscores",
        {{"value", "26.5"}, {"type", "time"}, {"levelId", "Level-1-1"}, {"withSteps", "false"}});
    ASSERT_EQ(offer["highscores"].size(), 3u) << offer.dump();
    EXPECT_EQ(offer["highscores"][0]["drivername"], "Bot Pro");
    EXPECT_EQ(offer["highscores"][2]["drivername"], "Bot Rookie");
    EXPECT_EQ(offer["highscores"][2]["house"], 1);
    Json ride = s->call("driver/highscore",
                        {{"drivername", "Bot Rookie"}, {"levelId", "Level-1-1"}, {"type", "time"}});
    EXPECT_EQ(ride["highscore"]["time"], 26000);
    EXPECT_FALSE(ride["highscore"]["steps"].get<std::string>().empty());
}

TEST_P(HouseRiders, AFolderWithABadFileStoresNothing) {
    auto s = makeService();
    const auto rides = folder.path / "seed";
    writePaces(rides, "Level-1-1", 20.0);
    std::ofstream(rides / "Level-1-2.bot.json") << "{\"recording\": 12}";
    SeedReport report = seed(*s, rides);
    ASSERT_EQ(report.problems.size(), 1u);
    EXPECT_NE(report.problems[0].find("Level-1-2.bot.json"), std::string::npos);
    EXPECT_EQ(report.rides, 0);
    EXPECT_TRUE(
        s->call("global/highscores",
                {{"levelId", "Level-1-1"}, {"withSteps", "false"}, {"type", "time"}})["highscores"]
            .empty());
    // A player who holds a house rider's name keeps it; the seed says so and stores nothing.
    std::filesystem::remove(rides / "Level-1-2.bot.json");
    s->newDriver("Bot Pro");
    report = seed(*s, rides);
    ASSERT_EQ(report.problems.size(), 1u);
    EXPECT_NE(report.problems[0].find("Bot Pro"), std::string::npos);
    EXPECT_EQ(report.rides, 0);
}

TEST_P(HouseRiders, RaceInEventsButNeverTakeAPlaceOrAPrize) {
    auto s = makeService();
    Json list = s->call("events", {});
    Json daily = list["events"][0];
    const std::string level = daily["levelId"];
    const auto rides = folder.path / "seed";
    writePaces(rides, level, 20.0);
    // The events already announced get the house riders from the seed itself.
    ASSERT_TRUE(seed(*s, rides, {daily["uniqueId"]}).problems.empty());

    std::string kaiPublic;
    std::string kai = s->newDriver("Kai", &kaiPublic);
    RideShape shape;
    shape.seconds = 30.0;
    Json up = s->call("event/highscore/new", {{"eventUniqueId", daily["uniqueId"]},
                                              {"driverUniqueId", kai},
                                              {"levelId", level},
                                              {"time", secondsText(30.0)},
                                              {"bike", "2"},
                                              {"steps", stepsText(shape)}});
    // Slower than all three house riders, and still first among the players.
    EXPECT_EQ(up["rank"], 1) << up.dump();
    Json top = s->call("event/top", {{"eventUniqueId", daily["uniqueId"]}});
    ASSERT_EQ(top["highscores"].size(), 4u) << top.dump();
    EXPECT_EQ(top["highscores"][0]["drivername"], "Bot Ace");
    EXPECT_EQ(top["highscores"][0]["house"], 1);
    EXPECT_EQ(top["highscores"][3]["drivername"], "Kai");
    EXPECT_EQ(s->call("event/rank",
                      {{"eventUniqueId", daily["uniqueId"]}, {"driverUniqueId", kai}})["rank"],
              1);

    s->clock.advance(14 * 3600 * 1000);  // midnight: the daily event is over
    Json winners = s->call("event/winners/unconfirmed", {})["winningHighscores"];
    ASSERT_EQ(winners.size(), 1u) << winners.dump();
    EXPECT_EQ(winners[0]["driverName"], "Kai");
    EXPECT_EQ(winners[0]["rank"], 1);
    Json confirmed = s->call("event/winner/confirm",
                             {{"eventUniqueId", daily["uniqueId"]}, {"driverUniqueId", kai}});
    EXPECT_EQ(confirmed["rank"], 1) << confirmed.dump();
    EXPECT_TRUE(s->call("event/winners/unconfirmed", {})["winningHighscores"].empty());
}

INSTANTIATE_TEST_SUITE_P(Storage, HouseRiders, ::testing::Values("sqlite", "postgres"), engineName);

}  // namespace
