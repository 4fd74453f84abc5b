/*
 * Feeds prepared replies to the server client and checks what reaches the callback, the request
 * and the log. Most tests follow one path: set a reply for an endpoint, send the request with an
 * Answer as its callback, drain, then read the typed record from the response. Two outcomes are
 * kept apart throughout: the request state tells whether the exchange worked, and the success flag
 * tells whether a usable record came out of it. The last two tests do without the fixture and
 * build their own response or server.
 */
#include <gtest/gtest.h>

#include "engine/platform/Log.h"
#include "game/server/Server.h"
#include "tests/game/server/ServiceFixture.h"

namespace {

using namespace Trelvex::Server;
using servertest::Answer;
using servertest::Reply;
using namespace std::chrono_literals;

class ServerReplies : public servertest::ServiceFixture {};

TEST_F(ServerReplies, TransportAndServiceOutcomesReachTheCallbackOnce) {
    // One reply and what must come of it. An error or message of nullopt means the callback must
    // get none at all, which differs from getting an empty text.
    struct Case {
        const char* what;
        Reply reply;
        RequestState state;
        std::optional<std::string> error;
        std::optional<std::string> message;
        bool success;
        const char* logged;  // a line that must be in the log, or "" for none at all
    };
    // The first row fails as a request, so the \"boom\" in its body is ignored in favour of the
    // client's own error text. The next three arrive with status 200 and therefore count as
    // SUCCESS, yet give no record: the service's own error is passed on, while a body that cannot
    // be read leaves error and message unset and shows up just in the log. The last row proves
    // that unknown members do not spoil a record.
    const std::vector<Case> cases = {
        {"HTTP 500",
         {500, R"({"error":"boom"})"},
         RequestState::ERROR,
         "REQUEST_FAILED",
         "The request finished but the response is faulty.",
         false,
         ""},
        {"service error envelope",
         {200, R"({"error":"noRank","errorMessage":"No ride in this event"})"},
         RequestState::SUCCESS,
         "noRank",
         "No ride in this event",
         false,
         "The server returned error data: noRank\n(No ride in this event)"},
        {"body that is not JSON",
         {200, "<html>gateway</html>"},
         RequestState::SUCCESS,
         std::nullopt,
         std::nullopt,
         false,
         "Server Response Error: "},
        {"record of the wrong shape",
         {200, R"({"rank":"first"})"},
         RequestState::SUCCESS,
         std::nullopt,
         std::nullopt,
         false,
         "Server Response Error: "},
        {"good record with unknown members",
         {200, R"({"eventUniqueId":"e1","rank":4,"time":47250,"extra":[1,2]})"},
         RequestState::SUCCESS,
         std::nullopt,
         std::nullopt,
         true,
         ""},
    };
    for (const Case& c : cases) {
        reply("event/rank", c.reply);
        // Created anew for each case, before the request goes out, so the check for an empty log
        // cannot trip over lines from the case before.
        engine::LogCapture log;
        Answer answer;
        auto request = server().EventRank("e1", "driver-private", answer.callback());
        drain();
        EXPECT_EQ(answer.calls, 1) << c.what;
        EXPECT_EQ(answer.state, c.state) << c.what;
        EXPECT_EQ(answer.error, c.error) << c.what;
        EXPECT_EQ(answer.message, c.message) << c.what;
        EXPECT_EQ(answer.success, c.success) << c.what;
        // The request's isSuccess follows the state alone. For the service error envelope it is
        // true although the answer's success flag is false.
        EXPECT_EQ(request->isSuccess(), c.state == RequestState::SUCCESS) << c.what;
        EXPECT_EQ(request->Error, c.state == RequestState::ERROR ? RequestError::REQUEST_FAILED
                                                                 : RequestError::NONE)
            << c.what;
        if (std::string(c.logged).empty()) {
            EXPECT_EQ(log.text(), "") << c.what;
        } else {
            EXPECT_TRUE(log.contains(c.logged)) << c.what << ": " << log.text();
        }
        // Only the last case gets here. Its time of 47250 is in milliseconds, so the float reads
        // 47250 / 1000 = 47.25 seconds.
        if (c.success) {
            auto* rank = request->Response->dataAs<EventRankData>();
            ASSERT_NE(rank, nullptr);
            EXPECT_EQ(rank->rank, 4);
            EXPECT_FLOAT_EQ(rank->GetTimeAsFloat(), 47.25f);
        }
    }
    // Ties the constant that callers compare with to the literal text used in the envelope case.
    EXPECT_EQ(std::string(RequestEventRank::ERROR_NO_RANK), "noRank");
}

TEST_F(ServerReplies, RecordsReadByExactNameWithMissingListsMeaningNoData) {
    // All-optional record: an empty object is a successful, empty record.
    reply("driver/new", {200, "{}"});
    Answer driver;
    // The request is kept because the record is read from its response after the drain.
    auto created = server().DriverNew("Rider", true, driver.callback());
    // A list field that is missing: a reply without data, and still a callback.
    reply("events", {200, R"({"active":true})"});
    Answer missingList;
    server().Events(missingList.callback());
    reply("global/highscores",
          {200, R"({"highscores":[{"levelId":"Level-1-1","publicUniqueId":"p1","drivername":"A",
                    "bike":"7","time":47250,"validated":1,"steps":"W10=","rank":3},
                   {"levelId":"Level-1-2","time":61000.0}]})"});
    Answer highscores;
    // The three requests are in flight together and a single drain completes them. Their order of
    // arrival does not matter, since each has its own Answer.
    auto global = server().GlobalHighscores(std::nullopt, 1, true, "time", highscores.callback());
    drain();

    EXPECT_TRUE(driver.success);
    // The record must exist even though the reply was an empty object; the missing id then reads
    // as an empty string.
    ASSERT_NE(created->Response->dataAs<DriverNewData>(), nullptr);
    EXPECT_EQ(created->Response->dataAs<DriverNewData>()->driverUniqueId, "");

    EXPECT_EQ(missingList.calls, 1);
    EXPECT_EQ(missingList.state, RequestState::SUCCESS);
    // The exchange worked, so the state is SUCCESS, but without its list there is no record: data
    // is null and no error is made up for it.
    EXPECT_FALSE(missingList.success);
    EXPECT_EQ(missingList.data, nullptr);
    EXPECT_FALSE(missingList.error.has_value());

    ASSERT_TRUE(highscores.success);
    const auto& list = global->Response->dataAs<GlobalHighscoresData>()->highscores;
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].bike, "7");
    EXPECT_FLOAT_EQ(list[0].GetTimeAsFloat(), 47.25f);
    // The steps stay in their encoded form here. The second entry has none, and that must read as
    // absent and not as an empty text.
    EXPECT_EQ(list[0].steps.value_or(""), "W10=");
    EXPECT_FALSE(list[1].steps.has_value());
    // The second time was written as 61000.0, so a number with a fraction part has to be accepted
    // as well as the whole number in the first entry.
    EXPECT_FLOAT_EQ(list[1].GetTimeAsFloat(), 61.0f);
}

// The service sends a remaining span, not a date, so the client turns it into an absolute time on
// its own clock when the reply is handled. The fixture's clock moves only when advanced, which
// makes the sums exact: 3600 s become 3,600,000 ms after the current time.
TEST_F(ServerReplies, EventEndTimesCountFromTheMomentOfTheReply) {
    reply("events", {200, R"({"events":[
        {"uniqueId":"d1","type":"daily","levelId":"Level-1-3","requirements":"none",
         "prize":"default","expiresInSec":3600,"topTimeLimit":42500},
        {"uniqueId":"w1","type":"weekly","levelId":"Level-2-1","expiresInSec":0}]})"});
    Answer answer;
    auto request = server().Events(answer.callback());
    drain();
    ASSERT_TRUE(answer.success);
    auto& events = request->Response->dataAs<EventsData>()->events;
    ASSERT_EQ(events.size(), 2u);
    const auto& daily = events[0];
    EXPECT_EQ(daily.type, Data::EventData::TYPE_DAILY);
    EXPECT_EQ(daily._expireTime, clock_.unixMillis() + 3'600'000);
    EXPECT_FLOAT_EQ(daily.GetTopTimeLimitFloat(), 42.5f);
    clock_.advance(3'599'000);
    // 3,600,000 - 3,599,000 leaves 1000 ms. After the next step of 2000 ms the rest is -1000 ms:
    // the value goes below zero and is not clamped.
    EXPECT_EQ(daily.TimeLeft(clock_), 1000ms);
    EXPECT_TRUE(daily.HasTimeLeft(clock_));
    clock_.advance(2000);
    EXPECT_EQ(daily.TimeLeft(clock_), -1000ms);
    EXPECT_FALSE(daily.HasTimeLeft(clock_));
    // A span of 0 seconds ends at the moment of the reply, so no time is left.
    EXPECT_FALSE(events[1].HasTimeLeft(clock_));

    reply("events", {200, R"({"events":[]})"});
    Answer empty;
    auto none = server().Events(empty.callback());
    drain();
    // An empty list is valid data, unlike the missing list in the test above, which yields no
    // record.
    EXPECT_TRUE(empty.success);
    EXPECT_TRUE(none->Response->dataAs<EventsData>()->events.empty());
}

TEST_F(ServerReplies, ReplyAfterTheTimeOutIsReportedAsATimeOutOnce) {
    // A copy with a short limit for a separate server; the fixture's own server keeps its
    // settings. The reply is held for 500 ms against a limit of 200 ms, so the time-out comes
    // first.
    auto settings = this->settings();
    settings.overallTimeout = 200ms;
    Server impatient(settings, &clock_);
    reply("ping", {200, R"({"ping":true})", 500ms});
    engine::LogCapture log;
    Answer answer;
    impatient.Ping(answer.callback());
    drain(impatient);
    EXPECT_EQ(answer.state, RequestState::ERROR);
    EXPECT_EQ(answer.error.value_or(""), "REQUEST_FAILED");
    EXPECT_EQ(answer.message.value_or(""), "Processing the request Timed Out!");
    EXPECT_TRUE(
        log.contains("Request failed: Processing the request Timed Out!\nThe server did "
                     "not respond (probably no internet connection).\nException: "))
        << log.text();
    // Let the late reply arrive; nothing more may reach the callback.
    testsupport::pollUntil([&] { impatient.drainCompletions(); }, [] { return false; }, 450ms);
    // The poll condition is never true, so the wait runs its full 450 ms. Added to the 200 ms
    // limit that passes the 500 ms mark at which the late reply is due.
    EXPECT_EQ(answer.calls, 1);
}

TEST_F(ServerReplies, UnreachableServiceLogsTheNoResponseWarning) {
    auto settings = this->settings();
    // A port with no listener makes the connection itself fail, a different path from the time-out
    // above though both end in ERROR.
    settings.url = "http://127.0.0.1:" + std::to_string(testsupport::unusedPort()) + "/api/";
    Server offline(settings, &clock_);
    engine::LogCapture log;
    Answer answer;
    offline.Ping(answer.callback());
    drain(offline);
    EXPECT_EQ(answer.calls, 1);
    EXPECT_EQ(answer.state, RequestState::ERROR);
    // Only the start of the message is compared, because the rest comes from the transport and may
    // differ between systems.
    EXPECT_TRUE(answer.message.value_or("").starts_with("Request Finished with Error! "))
        << answer.message.value_or("");
    EXPECT_TRUE(log.contains("Request failed: Request Finished with Error! "));
    EXPECT_TRUE(log.contains(
        "\nThe server did not respond (probably no internet connection).\nException: "))
        << log.text();
}

TEST(ServerResponse, TheBaseReplyCannotReadARecord) {
    engine::LogCapture log;
    Response plain;
    // The status is 200 and the body valid JSON, so the refusal comes from the base class, which
    // has no record type to read into.
    EXPECT_FALSE(plain.handleResponse({}, engine::HttpResponse{200, "OK", "{}"}));
    EXPECT_FALSE(plain.isSuccess());
    EXPECT_TRUE(log.contains(
        "Server Response Error: doHandleResponse() has to be implemented in a derived class."));
}

TEST(ServerHttps, SelfSignedServiceNeedsTheCaSetting) {
    testsupport::TempFolder folder("server-https");
    // The same certificate serves as the service's identity and, in the second pass, as the CA
    // file the client accepts.
    const auto tls = testsupport::writeSelfSignedCertificate(folder.path);
    testsupport::LoopbackServer service(
        [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"ping":true})", "application/json");
        },
        tls);
    ServerSettings settings;
    settings.url = service.baseUrl() + "api/";
    settings.apiKey = servertest::kApiKey;
    for (bool withCa : {false, true}) {
        settings.caFile = withCa ? tls.cert.string() : "";
        // The settings are handed over at construction, so each pass needs a new server to pick up
        // the changed CA file.
        Server server(settings);
        Answer answer;
        auto ping = server.Ping(answer.callback());
        // Without the fixture's drain() the test has to pump the completions itself until the
        // callback has run.
        ASSERT_TRUE(testsupport::pollUntil([&] { server.drainCompletions(); },
                                           [&] { return answer.calls > 0; }));
        if (withCa) {
            ASSERT_TRUE(answer.success);
            EXPECT_TRUE(ping->Response->dataAs<PingData>()->ping);
        } else {
            EXPECT_EQ(answer.state, RequestState::ERROR);
            EXPECT_TRUE(answer.message.value_or("").starts_with("Request Finished with Error! "));
        }
    }
}

}  // namespace
