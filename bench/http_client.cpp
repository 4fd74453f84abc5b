// Throughput of the online client against a loopback service, and the main-thread cost of a
// completion: the raw HTTP client's delivery is the baseline, the full request (reply parsed
// into its record, callback run) is what the game pays per reply between frames.
#include "bench/support/CpuTime.h"

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>

#include "engine/platform/Log.h"
#include "engine/platform/http/HttpClient.h"
#include "game/server/Server.h"
#include "tests/engine/http/LoopbackServer.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRequests = 1000;

// CPU time of the calling thread, so that a busy machine does not bill its other work to the
// main thread.
double threadCpuMicros() {
    return bench::threadCpuMillis() * 1000.0;
}

// About 2 KB: sixteen highscores of a level, without steps.
std::string replyBody() {
    std::string body = R"({"highscores":[)";
    for (int i = 0; i < 16; ++i) {
        if (i > 0) {
            body += ",";
        }
        body += R"({"levelId":"Level-1-)" + std::to_string(i + 1) +
                R"(","publicUniqueId":"pub-0000000000)" + std::to_string(1000 + i) +
                R"(","drivername":"Driver number )" + std::to_string(i) +
                R"(","bike":"3","time":)" + std::to_string(45000 + 137 * i) + R"(,"validated":1})";
    }
    return body + "]}";
}

struct Figures {
    double seconds = 0;
    double mainThreadMicros = 0;  // CPU time inside the between-frames drain call
    double sendMicros = 0;        // CPU time starting requests
    int completed = 0;
};

// Keeps `inFlight` requests outstanding until kRequests have completed, draining like a frame
// loop that never sleeps.
Figures run(int inFlight, const std::function<void(std::function<void()>)>& start,
            const std::function<size_t()>& drain) {
    Figures f;
    int started = 0;
    const auto begin = Clock::now();
    auto onDone = [&f] { ++f.completed; };
    while (f.completed < kRequests) {
        const double sendStart = threadCpuMicros();
        while (started < kRequests && started - f.completed < inFlight) {
            start(onDone);
            ++started;
        }
        const double drainStart = threadCpuMicros();
        f.sendMicros += drainStart - sendStart;
        drain();
        f.mainThreadMicros += threadCpuMicros() - drainStart;
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    f.seconds = std::chrono::duration<double>(Clock::now() - begin).count();
    return f;
}

void print(const char* name, const Figures& f) {
    std::printf("%-34s %8.0f req/s   main thread: %6.2f us/completion, %6.2f us/send\n", name,
                f.completed / f.seconds, f.mainThreadMicros / f.completed,
                f.sendMicros / f.completed);
}

}  // namespace

int main() {
    engine::Log::setEnabled(false);
    const std::string body = replyBody();
    testsupport::LoopbackServer service([&body](const httplib::Request&, httplib::Response& res) {
        res.set_content(body, "application/json");
    });
    const std::string url = service.baseUrl() + "api/";
    std::printf("%d requests to %s, reply of %zu bytes\n", kRequests, url.c_str(), body.size());

    engine::HttpClient raw;
    auto rawStart = [&](std::function<void()> done) {
        raw.post(url + "global/highscores", R"({"version":"1.*"})", "application/json",
                 [done](const engine::HttpRequest&, const engine::HttpResult&) { done(); });
    };
    auto rawDrain = [&] { return raw.poll(); };

    Trelvex::Server::ServerSettings settings;
    settings.url = url;
    settings.apiKey = "benchbenchbenchbench";
    Trelvex::Server::Server server(settings);
    int withData = 0;
    auto fullStart = [&](std::function<void()> done) {
        server.GlobalHighscores(
            "Level-1-1", 12, false, "time",
            [done, &withData](Trelvex::Server::Request&, Trelvex::Server::Response& response) {
                withData += response.isSuccess() ? 1 : 0;
                done();
            });
    };
    auto fullDrain = [&] { return server.drainCompletions(); };

    run(16, rawStart, rawDrain);  // warm-up: connections and caches
    const Figures rawSerial = run(1, rawStart, rawDrain);
    const Figures rawParallel = run(16, rawStart, rawDrain);
    const Figures fullSerial = run(1, fullStart, fullDrain);
    withData = 0;
    const Figures fullParallel = run(16, fullStart, fullDrain);

    print("HttpClient, 1 in flight", rawSerial);
    print("HttpClient, 16 in flight", rawParallel);
    print("Server request, 1 in flight", fullSerial);
    print("Server request, 16 in flight", fullParallel);
    std::printf("16 vs 1 in flight: %.2fx requests per second\n",
                (fullParallel.completed / fullParallel.seconds) /
                    (fullSerial.completed / fullSerial.seconds));
    std::printf(
        "main-thread cost per completion, full vs raw delivery: %.2fx (goal: under 50 us "
        "per 2 KB reply: %s)\n",
        fullParallel.mainThreadMicros / rawParallel.mainThreadMicros,
        fullParallel.mainThreadMicros / fullParallel.completed < 50.0 ? "met" : "missed");
    std::printf("replies read into their record: %d of %d\n", withData, fullParallel.completed);
    return withData == fullParallel.completed ? 0 : 1;
}
