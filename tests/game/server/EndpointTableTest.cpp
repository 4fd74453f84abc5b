/*
 * Checks the wire format of the service facade from one table: each row pairs a path with a call
 * and the body members that call must send. The test first fires the calls without waiting, then
 * drains the replies, and last compares the bodies the loopback service recorded with the table.
 * Because the requests overlap, recorded bodies are matched to rows by path and not by arrival
 * order.
 */
#include <gtest/gtest.h>

#include "game/core/Config.h"
#include "game/server/Server.h"
#include "tests/game/server/ServiceFixture.h"

namespace {

using namespace Trelvex::Server;
using Fields = std::vector<std::string>;

class EndpointTable : public servertest::ServiceFixture {};

// Every factory of the service facade, the path it posts to and the members its body carries
// after "version", "key" and "gameVersion", in order.
TEST_F(EndpointTable, EveryFactoryPostsItsPathWithItsMembersInOrder) {
    // The two rows that upload a ride capture this list by reference, so it has to stay alive
    // until the loop below has made the calls.
    const StepList steps{Trelvex::RecordingStep(0.2f, 1.0f, 2.0f, 90.0f, false)};
    // One endpoint. The call takes the server as an argument, so building the table sends nothing;
    // the request goes out when the loop invokes it. The fields leave out the three common
    // members, which are put in front during the comparison.
    struct Row {
        const char* path;
        std::function<std::shared_ptr<Request>(Server&)> call;
        Fields fields;
    };
    // The field names are the exact wire names and differ between endpoints, so do not unify them:
    // group/new sends uniqueDriverId where group/join sends driverUniqueId. The list may also be
    // shorter than the argument list, as in group/leave, whose password argument has no member in
    // the expected body. The callbacks are null because this test looks at what is sent, not at
    // the answers.
    const std::vector<Row> rows = {
        {"ping", [](Server& s) { return s.Ping(nullptr); }, {}},
        {"versions", [](Server& s) { return s.Versions(nullptr); }, {}},
        {"driver/new",
         [](Server& s) { return s.DriverNew("Rider", true, nullptr); },
         {"drivername", "force"}},
        {"driver/change/name",
         [](Server& s) { return s.DriverChangeName("priv", "New", nullptr); },
         {"driverUniqueId", "drivername"}},
        {"driver/find", [](Server& s) { return s.DriverFind("Rider", nullptr); }, {"drivername"}},
        {"driver/friend/add",
         [](Server& s) { return s.DriverFriendAdd("priv", "Pal", nullptr); },
         {"driverUniqueId", "friendDrivername"}},
        {"driver/friend/remove",
         [](Server& s) { return s.DriverFriendRemove("priv", "Pal", nullptr); },
         {"driverUniqueId", "friendDrivername"}},
        {"driver/friends",
         [](Server& s) { return s.DriverFriends("priv", nullptr); },
         {"driverUniqueId"}},
        {"driver/groups",
         [](Server& s) { return s.DriverGroups("priv", nullptr); },
         {"driverUniqueId"}},
        {"driver/friends/highscores",
         [](Server& s) {
             return s.DriverFriendsHighscores("priv", "Level-1-1", 5, true, "time", nullptr);
         },
         {"driverUniqueId", "levelId", "limit", "withSteps", "type"}},
        {"competition/highscores",
         [](Server& s) {
             return s.CompetitionHighscores(30.5f, "time", "Level-1-1", true, nullptr);
         },
         {"value", "type", "levelId", "withSteps"}},
        {"driver/highscore",
         [](Server& s) { return s.DriverHighscore("Rider", "Level-1-1", "time", nullptr); },
         {"drivername", "levelId", "type"}},
        {"group/highscores",
         [](Server& s) {
             return s.GroupHighscores("Crew", "Level-1-1", 3, false, "time", nullptr);
         },
         {"groupname", "levelId", "limit", "withSteps", "type"}},
        {"global/highscores",
         [](Server& s) { return s.GlobalHighscores("Level-1-1", 10, false, "time", nullptr); },
         {"levelId", "limit", "withSteps", "type"}},
        {"driver/highscore/new",
         [&steps](Server& s) {
             // The order of the C++ arguments matches the order of the members here: the ride time
             // 30.5 comes before the bike \"2\", and the five stunt values close the body after
             // the type.
             return s.DriverHighscoreNew("priv", "Rider", "Level-1-1", 30.5f, "2", steps, "time",
                                         10, 1.5f, 2.5f, 1, 2, nullptr);
         },
         {"driverUniqueId", "name", "levelId", "time", "bike", "steps", "type", "stuntScore",
          "stuntWheelyTime", "stuntAirTime", "stuntNumFrontFlips", "stuntNumBackFlips"}},
        {"group/new",
         [](Server& s) { return s.GroupNew("priv", "Crew", "pw", nullptr); },
         {"uniqueDriverId", "groupname", "password"}},
        {"group/join",
         [](Server& s) { return s.GroupJoin("priv", "Crew", "pw", nullptr); },
         {"driverUniqueId", "groupname", "password"}},
        {"group/leave",
         [](Server& s) { return s.GroupLeave("priv", "Crew", "pw", nullptr); },
         {"driverUniqueId", "groupname"}},
        {"group/add/driver",
         [](Server& s) { return s.GroupAddDriver("priv", "Pal", "Crew", "pw", nullptr); },
         {"driverUniqueId", "drivername", "groupname", "password"}},
        {"group/remove/driver",
         [](Server& s) { return s.GroupRemoveDriver("priv", "Pal", "Crew", "pw", nullptr); },
         {"driverUniqueId", "drivername", "groupname", "password"}},
        {"newsletter/new",
         [](Server& s) { return s.NewsletterNew("me@example.com", "menu", nullptr); },
         {"email", "source"}},
        {"support/request/new",
         [](Server& s) {
             // Six texts go in but five members are expected. The \"0.9\" has no entry in the
             // list, because gameVersion is already among the common members; the last check of
             // this test pins which value wins.
             return s.SupportRequestNew("me@example.com", "lost my save", "Phone 9",
                                        "c2F2ZQ==", "0.9", "OS 14", nullptr);
         },
         {"email", "details", "device", "saveGame", "osVersion"}},
        {"support/request/fix/get",
         [](Server& s) { return s.SupportRequestFixGet("sr-1", nullptr); },
         {"supportRequestId"}},
        {"event/highscore/new",
         [&steps](Server& s) {
             return s.EventHighscoreNew("ev", "priv", "Event-ev-Level-1-1", 30.5f, "2", steps,
                                        nullptr);
         },
         {"eventUniqueId", "driverUniqueId", "levelId", "time", "bike", "steps"}},
        {"event/highscore",
         [](Server& s) { return s.EventHighscore("ev", "pub", nullptr); },
         {"eventUniqueId", "driverPublicUniqueId"}},
        {"events", [](Server& s) { return s.Events(nullptr); }, {}},
        {"event/top", [](Server& s) { return s.EventTop("ev", nullptr); }, {"eventUniqueId"}},
        {"event/rank",
         [](Server& s) { return s.EventRank("ev", "priv", nullptr); },
         {"eventUniqueId", "driverUniqueId"}},
        {"event/winners/unconfirmed",
         [](Server& s) { return s.EventWinnersUnconfirmed(nullptr); },
         {}},
        {"event/winner/confirm",
         [](Server& s) { return s.EventWinnerConfirm("ev", "priv", nullptr); },
         {"eventUniqueId", "driverUniqueId"}},
    };
    // A guard on the table itself. Adding or removing a row must change this number too, so an
    // endpoint cannot drop out of the test unnoticed.
    ASSERT_EQ(rows.size(), 30u);

    for (const Row& row : rows) {
        auto request = row.call(server());
        // Replies are handled in drain(), so a request that was accepted is still loading at this
        // point. One whose parameters were refused would already have ended in an error.
        EXPECT_EQ(request->State, RequestState::LOADING) << row.path;
        EXPECT_EQ(request->url, settings().url + row.path);
    }
    // Waits for the outstanding requests; the recorded list is complete only after this.
    drain();

    std::map<std::string, std::string> bodyByPath;
    for (const auto& seen : service_.seen()) {
        // emplace reports false when the path is already present, so a row that posts twice, or
        // two rows that share a path, fail here instead of hiding one another.
        EXPECT_TRUE(bodyByPath.emplace(seen.path, seen.body).second) << seen.path;
    }
    // With the sizes equal and each row's path found below, no request can have gone to a path
    // outside the table.
    ASSERT_EQ(bodyByPath.size(), rows.size());
    for (const Row& row : rows) {
        // The service records the path with its leading /api/, while the rows hold just the part
        // that follows the base URL.
        const auto it = bodyByPath.find("/api/" + std::string(row.path));
        ASSERT_NE(it, bodyByPath.end()) << row.path;
        Fields expected{"version", "key", "gameVersion"};
        expected.insert(expected.end(), row.fields.begin(), row.fields.end());
        // The ordered parser is needed because the plain nlohmann::json type sorts members by
        // name, which would lose the order under test. For ping the expected list is just version,
        // key, gameVersion.
        EXPECT_EQ(keys(nlohmann::ordered_json::parse(it->second)), expected) << row.path;
    }
    // The support request's own game version does not replace the common one.
    EXPECT_EQ(nlohmann::json::parse(bodyByPath.at("/api/support/request/new"))["gameVersion"],
              std::string(Trelvex::Config::VERSION()));
}

}  // namespace
