// The game's own online client against a live service on 127.0.0.1 over HTTPS with a
// temporary SQLite file: every call the game makes, and each of the six error codes it tells
// apart.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "engine/platform/Encoding.h"
#include "game/ghosts/Recording.h"
#include "game/server/ReplyRecords.h"
#include "game/server/Server.h"
#include "tests/backend/ServiceFixture.h"

namespace {

using namespace ServiceTest;
namespace S = Trelvex::Server;

// What one callback saw.
struct Outcome {
    // A count instead of a flag, so that run() can tell one callback from several.
    int calls = 0;
    S::RequestState state = S::RequestState::NEW;
    std::optional<std::string> error;
    std::shared_ptr<S::ReplyData> data;
    // Gives null both when the reply carried no data and when the data is of another record type.
    // The pointer is valid as long as the Outcome lives; in a chained run(...).as<...>() that is
    // until the end of the full expression.
    template <class Record>
    Record* as() const {
        return dynamic_cast<Record*>(data.get());
    }
};

// Gives every test its own folder, service and client, while the certificate is made once for the
// whole suite. Tests talk to the service through run(), which turns the client's callback style
// into a plain return value.
class GameClient : public ::testing::Test {
protected:
    // Creates a self-signed certificate once, since generating a key for each test would be slow.
    // The folder is a static local, so the files stay until the program ends.
    static void SetUpTestSuite() {
        static TempFolder certs;
        cert_ = (certs.path / "cert.pem").string();
        key_ = (certs.path / "key.pem").string();
        std::string command =
            "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1 "
            "-addext subjectAltName=IP:127.0.0.1 -keyout " +
            key_ + " -out " + cert_ + " >/dev/null 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0) << "openssl is needed for these tests";
    }

    void SetUp() override {
        ServiceConfig config = testConfig(folder_.path);
        config.certFile = cert_;
        config.keyFile = key_;
        service_ = std::make_unique<Service>("sqlite", folder_.path, config);
        // The service starts first because the port is known only then and becomes part of the
        // client's URL.
        int port = service_->startHttp();
        S::ServerSettings settings;
        settings.url = "https://127.0.0.1:" + std::to_string(port) + "/api/";
        settings.apiKey = kKey;
        // A self-signed certificate is its own issuer, so the same file serves as the client's CA.
        settings.caFile = cert_;
        // Client and service share one clock, so moving it forward in a test changes the time for
        // both.
        server_ = std::make_unique<S::Server>(settings, &service_->clock);
    }

    void TearDown() override {
        // The client goes first because it holds a pointer to the clock inside the service.
        server_.reset();
        service_.reset();
    }

    // Sends through the given factory call and runs frames until its callback ran.
    Outcome run(const std::function<void(S::Server&, S::OnServerResponse)>& call) {
        Outcome outcome;
        call(*server_, [&outcome](S::Request& request, S::Response& response) {
            ++outcome.calls;
            outcome.state = request.State;
            outcome.error = response.Error;
            // The shared pointer keeps the record alive after the response is gone. For an error
            // reply it stays null.
            outcome.data = response.isSuccess() ? response.Data : nullptr;
        });
        // A lost reply ends the wait after ten seconds, and the count check below then reports it.
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (outcome.calls == 0 && std::chrono::steady_clock::now() < end) {
            server_->drainCompletions();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_EQ(outcome.calls, 1);
        // SUCCESS is expected for error codes too: a refusal such as "noRank" is still a completed
        // request. Tests that expect a refusal therefore look at error, and a broken connection
        // fails here.
        EXPECT_EQ(outcome.state, S::RequestState::SUCCESS) << outcome.error.value_or("");
        return outcome;
    }

    // A ride the checks accept: a step every 0.2 s at 15 units/s, the last one at the finish.
    static S::StepList ride(float seconds) {
        S::StepList steps;
        float x = 0;
        // The margin of 0.001 keeps rounding from adding a regular step on top of the finish. For
        // 12 seconds the loop ends after i = 59 at 11.8 s, and the step below adds 12.0 s at x =
        // 177, which makes 60 steps.
        for (int i = 1; i * 0.2f < seconds - 0.001f; ++i) {
            steps.emplace_back(i * 0.2f, x, 1.5f, 10.0f, false);
            x += 3.0f;
        }
        steps.emplace_back(seconds, x, 1.5f, 12.0f, true);
        return steps;
    }

    // Returns the private id that later calls need to act as this driver, or an empty string after
    // recording a failure.
    std::string newDriver(const std::string& name) {
        Outcome created = run([&](S::Server& s, auto cb) { s.DriverNew(name, true, cb); });
        auto* data = created.as<S::DriverNewData>();
        EXPECT_TRUE(data);
        return data ? data->driverUniqueId : "";
    }

    // The assertion leaves only this helper, so the calling test goes on after a failed upload.
    // Bike "4" and the steps from ride() are what the highscore test expects to read back.
    void uploadRide(const std::string& driver, const std::string& levelId, float seconds) {
        Outcome up = run([&](S::Server& s, auto cb) {
            s.DriverHighscoreNew(driver, "", levelId, seconds, "4", ride(seconds), "time", 0, 0, 0,
                                 0, 0, cb);
        });
        ASSERT_TRUE(up.as<S::DriverHighscoreNewData>()) << up.error.value_or("");
    }

    static inline std::string cert_;
    static inline std::string key_;
    // Members are destroyed in reverse order, so the folder outlasts the service that keeps its
    // database there, and the service outlasts the client.
    TempFolder folder_;
    std::unique_ptr<Service> service_;
    std::unique_ptr<S::Server> server_;
};

TEST_F(GameClient, StartUpPingVersionsAndTheDriverAccount) {
    EXPECT_TRUE(run([](S::Server& s, auto cb) { s.Ping(cb); }).as<S::PingData>()->ping);
    EXPECT_EQ(
        run([](S::Server& s, auto cb) { s.Versions(cb); }).as<S::VersionsData>()->androidVersion,
        "1.5.0");

    // Without a name the service has to make one up.
    Outcome nameless = run([](S::Server& s, auto cb) { s.DriverNew(std::nullopt, true, cb); });
    ASSERT_TRUE(nameless.as<S::DriverNewData>());
    EXPECT_FALSE(nameless.as<S::DriverNewData>()->drivername.empty());

    std::string kim = newDriver("Kim");
    // "kim" differs from the existing "Kim" only in case and still counts as taken. The call
    // succeeds, but with a different name.
    Outcome taken = run([](S::Server& s, auto cb) { s.DriverNew(std::string("kim"), true, cb); });
    EXPECT_NE(taken.as<S::DriverNewData>()->drivername, "kim");

    // The blanks around the name are removed before it is stored.
    Outcome renamed =
        run([&](S::Server& s, auto cb) { s.DriverChangeName(kim, " Kimberly ", cb); });
    ASSERT_TRUE(renamed.as<S::DriverChangeNameData>());
    EXPECT_EQ(renamed.as<S::DriverChangeNameData>()->drivername, "Kimberly");
    newDriver("Otto");
    // A rename to a taken name is refused, unlike the creation above, which settles on another
    // name. Again only the case differs.
    Outcome clash = run([&](S::Server& s, auto cb) { s.DriverChangeName(kim, "OTTO", cb); });
    EXPECT_EQ(clash.error, "drivernameAlreadyTaken");
}

TEST_F(GameClient, HighscoresTopListsAndTimeCompetitions) {
    std::string anna = newDriver("Anna");
    std::string bert = newDriver("Bert");
    std::string cleo = newDriver("Cleo");
    uploadRide(anna, "Level-1-4", 31.5f);
    uploadRide(bert, "Level-1-4", 33.25f);
    uploadRide(cleo, "Level-1-4", 36.0f);
    uploadRide(cleo, "CrazyLevel-1-3", 12.0f);

    Outcome top = run([](S::Server& s, auto cb) {
        s.GlobalHighscores(std::string("Level-1-4"), 10, false, "time", cb);
    });
    auto* list = top.as<S::GlobalHighscoresData>();
    ASSERT_TRUE(list);
    ASSERT_EQ(list->highscores.size(), 3u);
    EXPECT_EQ(list->highscores[0].drivername, "Anna");
    EXPECT_FLOAT_EQ(list->highscores[1].GetTimeAsFloat(), 33.25f);
    EXPECT_FALSE(list->highscores[0].steps.has_value());

    // Without a level the limit of 1 applies to each level: one entry for Level-1-4 and one for
    // CrazyLevel-1-3 make two.
    Outcome best =
        run([](S::Server& s, auto cb) { s.GlobalHighscores(std::nullopt, 1, false, "time", cb); });
    ASSERT_TRUE(best.as<S::GlobalHighscoresData>());
    EXPECT_EQ(best.as<S::GlobalHighscoresData>()->highscores.size(), 2u);

    // 40 s is slower than all three rides of 31.5, 33.25 and 36 s, so each of them is a rival.
    Outcome three = run([](S::Server& s, auto cb) {
        s.CompetitionHighscores(40.0f, "time", "Level-1-4", false, cb);
    });
    auto* rivals = three.as<S::CompetitionHighscoresData>();
    ASSERT_TRUE(rivals);
    ASSERT_EQ(rivals->highscores.size(), 3u);
    EXPECT_EQ(rivals->highscores[0].drivername, "Anna");  // entry 0 is the hardest

    Outcome ghost =
        run([](S::Server& s, auto cb) { s.DriverHighscore("Bert", "Level-1-4", "time", cb); });
    auto* one = ghost.as<S::DriverHighscoreData>();
    ASSERT_TRUE(one);
    ASSERT_TRUE(one->highscore.steps);
    auto steps = Trelvex::decodeRecordingStepsFromWire(*one->highscore.steps);
    ASSERT_TRUE(steps);
    // Compares the downloaded ride step by step with a newly built one. This works because ride()
    // gives the same floats for the same duration, and it shows that nothing was lost on the way
    // through upload, database and download.
    EXPECT_EQ(*steps, ride(33.25f));
    EXPECT_EQ(one->highscore.bike, "4");

    // Two different answers when nobody is faster: 31.5 s equals the best stored time, while 30 s
    // beats it.
    EXPECT_EQ(run([](S::Server& s, auto cb) {
                  s.CompetitionHighscores(31.5f, "time", "Level-1-4", false, cb);
              }).error,
              "isGlobalHighscore");
    EXPECT_EQ(run([](S::Server& s, auto cb) {
                  s.CompetitionHighscores(30.0f, "time", "Level-1-4", false, cb);
              }).error,
              "noBetterHighscores");
    EXPECT_EQ(run([](S::Server& s, auto cb) {
                  s.DriverHighscore("Nobody", "Level-1-4", "time", cb);
              }).error,
              "noHighscore");
}

TEST_F(GameClient, EventsFromListToPrize) {
    Outcome listed = run([](S::Server& s, auto cb) { s.Events(cb); });
    auto* events = listed.as<S::EventsData>();
    ASSERT_TRUE(events);
    ASSERT_EQ(events->events.size(), 4u);
    // A copy, so the event can be used in all later calls without regard to the reply it came
    // from.
    S::Data::EventData daily = events->events[0];
    EXPECT_EQ(daily.type, "daily");
    EXPECT_TRUE(daily.HasTimeLeft(service_->clock));

    std::string kai = newDriver("Kai");
    std::string mira = newDriver("Mira");
    // Asked before any ride is uploaded, so the driver is known but has no place in the event yet.
    EXPECT_EQ(run([&](S::Server& s, auto cb) { s.EventRank(daily.uniqueId, kai, cb); }).error,
              "noRank");
    Outcome up = run([&](S::Server& s, auto cb) {
        s.EventHighscoreNew(daily.uniqueId, kai, daily.levelId, 28.5f, "2", ride(28.5f), cb);
    });
    ASSERT_TRUE(up.as<S::EventHighscoreNewData>());
    EXPECT_EQ(up.as<S::EventHighscoreNewData>()->rank, 1);
    // Half a second slower than Kai's 28.5 s, which puts Mira in second place in the checks below.
    run([&](S::Server& s, auto cb) {
        s.EventHighscoreNew(daily.uniqueId, mira, daily.levelId, 29.0f, "1", ride(29.0f), cb);
    });

    Outcome rank = run([&](S::Server& s, auto cb) { s.EventRank(daily.uniqueId, mira, cb); });
    ASSERT_TRUE(rank.as<S::EventRankData>());
    EXPECT_EQ(rank.as<S::EventRankData>()->rank, 2);
    EXPECT_FLOAT_EQ(rank.as<S::EventRankData>()->GetTimeAsFloat(), 29.0f);

    Outcome top = run([&](S::Server& s, auto cb) { s.EventTop(daily.uniqueId, cb); });
    auto* leaders = top.as<S::EventTopData>();
    ASSERT_TRUE(leaders);
    ASSERT_EQ(leaders->highscores.size(), 2u);
    // The list entry supplies the public id with which the full highscore, including its steps, is
    // then fetched.
    Outcome leader = run([&](S::Server& s, auto cb) {
        s.EventHighscore(daily.uniqueId, leaders->highscores[0].publicUniqueId, cb);
    });
    ASSERT_TRUE(leader.as<S::EventHighscoreData>());
    EXPECT_EQ(leader.as<S::EventHighscoreData>()->highscore.drivername, "Kai");
    EXPECT_TRUE(leader.as<S::EventHighscoreData>()->highscore.steps.has_value());

    // The argument is in milliseconds: 14 * 3600 * 1000 = 50,400,000, or 14 hours.
    service_->clock.advance(14 * 3600 * 1000);  // the daily event ends at midnight
    // At 20 s this ride would take first place, so only the end of the event can be the reason for
    // the refusal.
    Outcome late = run([&](S::Server& s, auto cb) {
        s.EventHighscoreNew(daily.uniqueId, mira, daily.levelId, 20.0f, "1", ride(20.0f), cb);
    });
    EXPECT_EQ(late.error, "eventNotActive");

    Outcome winners = run([](S::Server& s, auto cb) { s.EventWinnersUnconfirmed(cb); });
    auto* won = winners.as<S::EventWinnersUnconfirmedData>();
    ASSERT_TRUE(won);
    // Both drivers won something, and Kai is still first, so the late ride left the ranking
    // unchanged.
    ASSERT_EQ(won->winningHighscores.size(), 2u);
    EXPECT_EQ(won->winningHighscores[0].driverName, "Kai");
    Outcome confirmed =
        run([&](S::Server& s, auto cb) { s.EventWinnerConfirm(daily.uniqueId, kai, cb); });
    ASSERT_TRUE(confirmed.as<S::EventWinnerConfirmData>());
    EXPECT_EQ(confirmed.as<S::EventWinnerConfirmData>()->rank, 1);
    EXPECT_EQ(confirmed.as<S::EventWinnerConfirmData>()->eventType, "daily");
    // A prize can be confirmed only once; the repeated call gets an error instead of the prize
    // data.
    EXPECT_EQ(
        run([&](S::Server& s, auto cb) { s.EventWinnerConfirm(daily.uniqueId, kai, cb); }).error,
        "alreadyConfirmed");
}

TEST_F(GameClient, SupportDeskAndNewsletter) {
    std::string save = engine::base64Encode(R"({"pbt":[],"coins":12})");
    Outcome created = run([&](S::Server& s, auto cb) {
        s.SupportRequestNew("kai@example.org", "Lost my bikes after the update", "Pixel 7", save,
                            "0.1.0", "Android 14", cb);
    });
    auto* request = created.as<S::SupportRequestNewData>();
    ASSERT_TRUE(request);
    std::string id = request->supportRequestId;
    // The request exists but has no repaired save yet, and the service answers this with the
    // invalid id code.
    EXPECT_EQ(run([&](S::Server& s, auto cb) { s.SupportRequestFixGet(id, cb); }).error,
              "invalidSupportRequestId");
    std::string repaired = engine::base64Encode(R"({"pbt":[],"coins":5000})");
    // Called directly on the service object, not over HTTP. The id carries "vq2" in front here,
    // while the client asks with the id exactly as it received it.
    service_->api->attachFixedSave("vq2" + id, repaired);
    Outcome fixed = run([&](S::Server& s, auto cb) { s.SupportRequestFixGet(id, cb); });
    ASSERT_TRUE(fixed.as<S::SupportRequestFixGetData>());
    EXPECT_EQ(fixed.as<S::SupportRequestFixGetData>()->saveGame, repaired);

    Outcome signedUp = run(
        [](S::Server& s, auto cb) { s.NewsletterNew("kai@example.org", "Google Play Store", cb); });
    ASSERT_TRUE(signedUp.as<S::NewsletterNewData>());
    EXPECT_FALSE(signedUp.as<S::NewsletterNewData>()->newsletterRegistrationId.empty());
    EXPECT_EQ(
        run([](S::Server& s, auto cb) { s.NewsletterNew("nope", "Google Play Store", cb); }).error,
        "invalidEmail");
}

TEST_F(GameClient, AWrongKeyIsRefusedAndSeenAsAServiceCode) {
    S::ServerSettings settings;
    // The address is taken from the running client before that client is replaced below, so only
    // the key differs.
    settings.url = server_->Url;
    settings.apiKey = "wrongkey000000000001";
    settings.caFile = cert_;
    server_ = std::make_unique<S::Server>(settings, &service_->clock);
    // run() also checks that the request itself completed, so the wrong key must come back as a
    // code from the service and not as a connection error.
    EXPECT_EQ(run([](S::Server& s, auto cb) { s.Ping(cb); }).error, "invalidApiKey");
}

}  // namespace
