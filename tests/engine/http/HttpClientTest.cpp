/*
 * Exercises an asynchronous HTTP client end to end against real sockets on the loopback interface.
 * Requests are posted from the test thread, carried out in the background, and handed back when
 * that same thread calls poll(), so the tests pump poll() until a completion shows up or a time
 * limit passes. A completion carries either a response or an error along with its state, and the
 * tests check which of the two is present as well as the state. Several tests depend on delays
 * being ordered, for example a server that answers later than the client's time-out, so those
 * durations have to be changed together.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <any>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include "engine/platform/http/HttpClient.h"
#include "engine/platform/http/UrlPolicy.h"
#include "tests/engine/http/LoopbackServer.h"

namespace {

using engine::HttpClient;
using engine::HttpResult;
using engine::HttpState;
using namespace std::chrono_literals;

// Copies of what the handler was given, plus the thread it ran on, so that the assertions can run
// after the handler has returned.
struct Outcome {
    engine::HttpRequest request;
    HttpResult result;
    std::thread::id thread;
};

// Posts and waits for exactly one completion.
Outcome postAndWait(HttpClient& client, const std::string& url, const std::string& body = "{}") {
    // The handler writes to this local by reference, which works because poll() delivers the
    // completion while this function is still running.
    std::vector<Outcome> outcomes;
    client.post(url, body, "application/json", [&](const auto& request, const HttpResult& result) {
        outcomes.push_back({request, result, std::this_thread::get_id()});
    });
    EXPECT_TRUE(testsupport::pollUntil([&] { client.poll(); }, [&] { return !outcomes.empty(); }));
    // When nothing arrives in time, the failure is already recorded above and a default Outcome
    // lets the caller carry on instead of reading front() of an empty vector.
    return outcomes.empty() ? Outcome{} : outcomes.front();
}

TEST(HttpClient, ManyRequestsInFlightCompleteOnlyInsidePollOnTheCallingThread) {
    // Shared by handlers that run on different server threads, hence atomic.
    std::atomic<int> waiting{0};
    testsupport::LoopbackServer server([&](const httplib::Request& req, httplib::Response& res) {
        // Hold every reply until all requests are on the server, so they are truly concurrent.
        ++waiting;
        // The wait gives up after roughly 2 s (2000 sleeps of 1 ms), so a client that sends fewer
        // than 8 requests at once is slowed down but not left hanging. The server's pool of 32
        // threads is large enough for 8 blocked handlers.
        for (int i = 0; i < 2000 && waiting.load() < 8; ++i) {
            std::this_thread::sleep_for(1ms);
        }
        res.status = 201;
        res.set_content("echo:" + req.body, "text/plain");
    });
    HttpClient client;
    std::vector<Outcome> outcomes;
    // The prepare step may run on several threads at once, so its list needs a lock. The outcomes
    // list needs none, as its handlers run on the test thread inside poll().
    std::mutex prepareMutex;
    std::vector<std::thread::id> prepareThreads;
    auto prepare = [&](const engine::HttpResponse& response) -> std::any {
        std::lock_guard lock(prepareMutex);
        prepareThreads.push_back(std::this_thread::get_id());
        // The std::any holds a size_t, and the any_cast further down must name exactly that type
        // or it throws.
        return response.body.size();
    };
    for (int i = 0; i < 8; ++i) {
        client.post(
            server.baseUrl() + "echo", "body-" + std::to_string(i), "application/json",
            [&](const auto& request, const HttpResult& result) {
                outcomes.push_back({request, result, std::this_thread::get_id()});
            },
            prepare);
    }
    // No poll() has run yet, so all 8 still count as pending, however far their replies have come.
    EXPECT_EQ(client.pending(), 8u);
    // Leaves time for replies to arrive, so that a handler started from a background thread would
    // be caught by the next check.
    std::this_thread::sleep_for(100ms);
    EXPECT_TRUE(outcomes.empty()) << "no handler may run outside poll()";
    ASSERT_TRUE(
        testsupport::pollUntil([&] { client.poll(); }, [&] { return outcomes.size() == 8; }));
    EXPECT_EQ(client.pending(), 0u);
    for (const Outcome& o : outcomes) {
        EXPECT_EQ(o.thread, std::this_thread::get_id());
        EXPECT_EQ(o.result.state, HttpState::Finished);
        ASSERT_TRUE(o.result.response.has_value());
        EXPECT_EQ(o.result.response->statusCode, 201);
        EXPECT_EQ(o.result.response->statusText, "Created");
        // Completions may come in any order, so a reply is matched with its own request and not
        // with an index: body-3 must come back as echo:body-3.
        EXPECT_EQ(o.result.response->body, "echo:" + o.request.body);
        ASSERT_TRUE(o.result.prepared.has_value());
        EXPECT_EQ(std::any_cast<size_t>(o.result.prepared), o.result.response->body.size());
    }
    // The prepare step is the background thread's work, not the frame's.
    ASSERT_EQ(prepareThreads.size(), 8u);
    for (std::thread::id id : prepareThreads) {
        EXPECT_NE(id, std::this_thread::get_id());
    }
    EXPECT_EQ(server.seen().at(0).contentType, "application/json");
}

TEST(HttpClient, TimeOutsAreToldApartByPhaseAndReportedOnce) {
    engine::HttpSettings settings;
    // The connect limit is the shorter one, so the silent port runs into it at 200 ms, before the
    // overall 400 ms. The slow server connects quickly and can then only hit the overall limit.
    settings.connectTimeout = 200ms;
    settings.overallTimeout = 400ms;
    HttpClient client(settings);

    // The TLS handshake is part of connecting: a port that never answers it is a connection
    // time-out even though TCP itself connected.
    testsupport::SilentPort silent;
    const Outcome connect =
        postAndWait(client, "https://127.0.0.1:" + std::to_string(silent.port()) + "/x");
    EXPECT_EQ(connect.result.state, HttpState::ConnectionTimedOut);
    EXPECT_FALSE(connect.result.response.has_value());

    testsupport::LoopbackServer slow([](const httplib::Request&, httplib::Response& res) {
        // Twice the overall limit, so the client has given up well before this reply is sent.
        std::this_thread::sleep_for(800ms);
        res.set_content("{}", "application/json");
    });
    // Counted here and not through postAndWait, because polling has to go on after the first
    // completion.
    int completions = 0;
    HttpResult last;
    client.post(slow.baseUrl() + "slow", "{}", "application/json",
                [&](const auto&, const HttpResult& result) {
                    ++completions;
                    last = result;
                });
    ASSERT_TRUE(testsupport::pollUntil([&] { client.poll(); }, [&] { return completions > 0; }));
    EXPECT_EQ(last.state, HttpState::TimedOut);
    ASSERT_TRUE(last.error.has_value());
    EXPECT_FALSE(last.error->message.empty());
    // The late reply must not produce a second completion.
    testsupport::pollUntil([&] { client.poll(); }, [] { return false; }, 700ms);
    // The condition of the preceding pollUntil never holds, so it polls for its full 700 ms. Added
    // to the 400 ms time-out, that passes the 800 ms at which the server replies.
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(client.pending(), 0u);
}

TEST(HttpClient, AbortedRequestCompletesOnceAsAborted) {
    testsupport::LoopbackServer slow([](const httplib::Request&, httplib::Response& res) {
        std::this_thread::sleep_for(300ms);
        res.set_content("late", "text/plain");
    });
    HttpClient client;
    std::vector<HttpState> states;
    const uint64_t id =
        client.post(slow.baseUrl() + "a", "{}", "application/json",
                    [&](const auto&, const HttpResult& r) { states.push_back(r.state); });
    // Long enough for the request to get under way, yet well short of the 300 ms reply, so the
    // abort hits a request in flight.
    std::this_thread::sleep_for(50ms);
    client.abort(id);
    ASSERT_TRUE(testsupport::pollUntil([&] { client.poll(); }, [&] { return !states.empty(); }));
    testsupport::pollUntil([&] { client.poll(); }, [] { return false; }, 400ms);
    // Comparing the whole list checks the state and the count together; the extra 400 ms of
    // polling has outlasted the late reply.
    EXPECT_EQ(states, std::vector<HttpState>{HttpState::Aborted});
}

TEST(UrlPolicy, PlainHttpOnlyToThisMachine) {
    struct Case {
        const char* url;
        bool allowed;
    };
    for (const Case& c :
         {Case{"https://service.example.com/api/ping", true},
          Case{"https://127.0.0.1:8443/api/", true}, Case{"http://127.0.0.1:8080/api/ping", true},
          Case{"http://[::1]:8080/api/ping", true}, Case{"http://localhost/api/", true},
          Case{"HTTP://LocalHost:9/api/", true}, Case{"http://service.example.com/api/ping", false},
          Case{"http://127.0.0.1.example.com/api/", false}, Case{"http://10.0.0.1/api/", false},
          Case{"ftp://127.0.0.1/api/", false}, Case{"file:///etc/passwd", false},
          Case{"not a url", false}}) {
        // refuseUrl returns a reason when it refuses, so an empty result means the URL is allowed.
        EXPECT_EQ(!engine::refuseUrl(c.url).has_value(), c.allowed) << c.url;
    }
    // A refused URL never reaches the network and still completes through poll().
    HttpClient client;
    const Outcome refused = postAndWait(client, "http://service.example.com/api/ping");
    EXPECT_EQ(refused.result.state, HttpState::Error);
    ASSERT_TRUE(refused.result.error.has_value());
    EXPECT_NE(refused.result.error->detail.find("Plain http"), std::string::npos);
}

TEST(HttpClient, SelfSignedServiceIsTrustedOnlyThroughTheCaSetting) {
    testsupport::TempFolder folder("https-ca");
    const testsupport::TlsFiles tls = testsupport::writeSelfSignedCertificate(folder.path);
    testsupport::LoopbackServer server(
        [](const httplib::Request&, httplib::Response& res) {
            res.set_content("{\"ping\":true}", "application/json");
        },
        tls);

    // With default settings nothing vouches for the self-signed certificate, so the request ends
    // as an error without a response.
    HttpClient strict;
    const Outcome refused = postAndWait(strict, server.baseUrl() + "ping");
    EXPECT_EQ(refused.result.state, HttpState::Error);
    EXPECT_FALSE(refused.result.response.has_value());

    engine::HttpSettings trusting;
    // A self-signed certificate is its own issuer, so the server's certificate file also serves as
    // the CA file.
    trusting.caFile = tls.cert.string();
    HttpClient client(trusting);
    const Outcome accepted = postAndWait(client, server.baseUrl() + "ping");
    EXPECT_EQ(accepted.result.state, HttpState::Finished);
    ASSERT_TRUE(accepted.result.response.has_value());
    EXPECT_EQ(accepted.result.response->body, "{\"ping\":true}");

    // The certificate is for 127.0.0.1 only: the host check stays on with the CA setting.
    const Outcome wrongHost =
        postAndWait(client, "https://localhost:" + std::to_string(server.port()) + "/ping");
    EXPECT_EQ(wrongHost.result.state, HttpState::Error);

    // An unreadable CA file does not make the constructor throw; it surfaces as an error on the
    // request, with the file name in the detail.
    engine::HttpSettings missing;
    missing.caFile = (folder.path / "absent.pem").string();
    HttpClient broken(missing);
    const Outcome unreadable = postAndWait(broken, server.baseUrl() + "ping");
    EXPECT_EQ(unreadable.result.state, HttpState::Error);
    ASSERT_TRUE(unreadable.result.error.has_value());
    EXPECT_NE(unreadable.result.error->detail.find("absent.pem"), std::string::npos);
}

// A CA setting that names something other than a certificate file (a device that never ends,
// a FIFO nobody writes, a folder, a file far larger than any bundle) is refused at once,
// without reading it, and every request says why; the process does not grow.
TEST(HttpClient, ACaSettingThatIsNoFileIsRefusedWithoutReadingIt) {
    testsupport::TempFolder folder("https-ca-odd");
    const std::filesystem::path fifo = folder.path / "ca.fifo";
    // Opening a FIFO for reading normally blocks until a writer appears, and none ever does here.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::filesystem::path huge = folder.path / "huge.pem";
    {
        std::ofstream out(huge, std::ios::binary);
        // Seeking to 64 MiB and writing one byte gives a file of 67108865 bytes without writing
        // the rest. The enclosing block closes the stream, so the full size is on disk before a
        // client looks at it.
        out.seekp(64 * 1024 * 1024);
        out.put('x');
    }
    const struct {
        std::string path;
        const char* why;
    } cases[] = {
        {"/dev/urandom", "not a regular file"}, {"/dev/zero", "not a regular file"},
        {fifo.string(), "not a regular file"},  {folder.path.string(), "not a regular file"},
        {huge.string(), "larger than"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        engine::HttpSettings settings;
        settings.caFile = c.path;
        // Started before the client is constructed, so the limit covers work done in the
        // constructor as well as in the request.
        const auto start = std::chrono::steady_clock::now();
        HttpClient client(settings);
        const Outcome outcome = postAndWait(client, "https://127.0.0.1:9/ping");
        EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
        EXPECT_EQ(outcome.result.state, HttpState::Error);
        ASSERT_TRUE(outcome.result.error.has_value());
        // The flag tells a request turned down by the client itself from one that failed on the
        // network, which matters because the URL points at a port where no test server was
        // started.
        EXPECT_TRUE(outcome.result.error->refused);
        EXPECT_NE(outcome.result.error->detail.find(c.why), std::string::npos)
            << outcome.result.error->detail;
    }
}

}  // namespace
