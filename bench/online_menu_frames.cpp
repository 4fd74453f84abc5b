// The menu while the online service is slow: the game headless at 1280 x 720 against a
// loopback service that holds every reply for a while. Menu frames with no service at all are
// the baseline; then frames with 50 calls in flight, and the frames in which all their replies
// arrive at once. Printed: the mean CPU per frame and the slowest frame in wall time (the
// frames must stay short while requests wait: nothing on the main thread waits for the
// network).
#include "bench/support/CpuTime.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <thread>

#include "engine/platform/DataFolder.h"
#include "engine/platform/FileStorage.h"
#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/render/SdlRenderer.h"
#include "engine/runtime/SdlContext.h"
#include "game/core/GameWorld.h"
#include "game/input/ControlInput.h"
#include "game/server/Server.h"
#include "game/util/Localize.h"
#include "tests/engine/http/LoopbackServer.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kFrames = 300;
constexpr int kInFlight = 50;
// Any real key: the service here is a stand-in that answers every call alike.
constexpr const char* kKey = "benchkey000000000001";

struct FrameFigures {
    double cpuMeanMs = 0.0;  // main thread
    double wallMaxMs = 0.0;
};

FrameFigures measure(Trelvex::GameWorld& game, int frames) {
    FrameFigures f;
    const double cpuStart = bench::threadCpuMillis();
    for (int i = 0; i < frames; ++i) {
        const auto start = Clock::now();
        game.runFrame();
        f.wallMaxMs = std::max(
            f.wallMaxMs, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    f.cpuMeanMs = (bench::threadCpuMillis() - cpuStart) / frames;
    return f;
}

std::unique_ptr<Trelvex::GameWorld> menuGame(engine::SdlRenderer& renderer,
                                             engine::FileStorage& files,
                                             engine::Preferences& preferences,
                                             const std::string& url) {
    using namespace Trelvex;
    GameWorldSetup setup;
    setup.contentFolder = std::filesystem::path(TRELVEX_SOURCE_DIR) / "assets";
    setup.frameLength = 1.0 / 60.0;
    setup.renderer = &renderer;
    setup.main.storage = &files;
    setup.main.preferences = &preferences;
    setup.main.settings.SERVER_API_URL = url;
    setup.main.settings.SERVER_API_KEY = url.empty() ? "" : kKey;
    std::string error;
    if (auto texts = Localization::loadFile(setup.contentFolder / "loc" / "en.json", &error)) {
        setup.main.texts = std::move(*texts);
    }
    auto game = std::make_unique<GameWorld>(std::move(setup));
    game->main().controlInput().keysDriveTheBike = false;
    game->runUntil([&] { return game->main().state() == State::Menu; }, 100);
    // The loading screen's transition off the menu is over after 2.2 s.
    for (int i = 0; i < 180; ++i) game->runFrame();
    return game;
}

}  // namespace

int main() {
    using namespace Trelvex;
    engine::Log::setEnabled(false);
    engine::SdlContext sdl(true);
    auto renderer = engine::SdlRenderer::createHeadless(1280, 720);
    if (!renderer) {
        std::fprintf(stderr, "no renderer\n");
        return 1;
    }
    std::atomic<bool> release{false};
    testsupport::LoopbackServer service([&](const httplib::Request&, httplib::Response& res) {
        // Held until released, or 20 s at most (the client gives up after 30 s).
        const auto until = Clock::now() + std::chrono::seconds(20);
        while (!release && Clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        res.set_content(R"({"ping":true,"events":[]})", "application/json");
    });

    const std::filesystem::path folder = engine::makeTemporaryDataFolder("trelvex-bench");
    engine::FileStorage files(folder);
    engine::Preferences preferences(files);
    preferences.setInt("terms-accepted", 1);

    FrameFigures offline;
    {
        auto game = menuGame(*renderer, files, preferences, "");
        offline = measure(*game, kFrames);
    }
    auto game = menuGame(*renderer, files, preferences, service.baseUrl() + "api/");
    Server::Server* server = game->main().server();
    int answered = 0;
    for (int i = 0; i < kInFlight; ++i) {
        server->Events([&](Server::Request&, Server::Response&) { ++answered; });
    }
    game->runFrame();
    const size_t waiting = server->pendingRequests();
    const FrameFigures held = measure(*game, kFrames);
    release = true;
    FrameFigures delivery;
    const auto deliveryStart = Clock::now();
    while (server->pendingRequests() > 0 &&
           Clock::now() - deliveryStart < std::chrono::seconds(10)) {
        const FrameFigures one = measure(*game, 1);
        delivery.wallMaxMs = std::max(delivery.wallMaxMs, one.wallMaxMs);
        delivery.cpuMeanMs = std::max(delivery.cpuMeanMs, one.cpuMeanMs);
    }

    std::printf("menu frame, no service (baseline):    %.3f ms CPU mean, slowest %.2f ms wall\n",
                offline.cpuMeanMs, offline.wallMaxMs);
    std::printf(
        "menu frame, %zu calls held in flight: %.3f ms CPU mean (%.2fx), slowest %.2f ms "
        "wall (goal: under 20 ms)\n",
        waiting, held.cpuMeanMs, held.cpuMeanMs / offline.cpuMeanMs, held.wallMaxMs);
    std::printf("frames delivering the %d replies:     slowest %.3f ms CPU, %.2f ms wall\n",
                answered, delivery.cpuMeanMs, delivery.wallMaxMs);
    game.reset();
    std::filesystem::remove_all(folder);
    return 0;
}
