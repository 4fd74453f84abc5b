#pragma once
// The whole game (GameRig) against the real trelvex-service on 127.0.0.1 over plain HTTP, with
// a fresh SQLite database: what the players' games do online, checked at the service.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "game/server/Server.h"
#include "tests/backend/ServiceFixture.h"
#include "tests/game/ride/GameRig.h"

namespace Trelvex::testing {

class OnlineGame : public ::testing::Test {
public:
    void SetUp() override {
        ServiceTest::ServiceConfig config = ServiceTest::testConfig(serviceFolder_.path);
        // Every event on the first level, which a bike at full throttle finishes.
        config.eventLevelPool = {"Level-1-1"};
        service_ = std::make_unique<ServiceTest::Service>("sqlite", serviceFolder_.path, config);
        port_ = service_->startHttp();
    }
    void TearDown() override { service_.reset(); }

    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/api/"; }

    // A game on the data folder, online when asked.
    std::unique_ptr<GameRig> game(const std::filesystem::path& folder, bool online = true) {
        return std::make_unique<GameRig>(folder, gameAssets(), [&](MainSetup& setup) {
            if (online) {
                setup.settings.SERVER_API_URL = url();
                setup.settings.SERVER_API_KEY = ServiceTest::kKey;
            }
        });
    }

    // Frames (each a real millisecond apart, the service being real) until done or 10 s.
    static bool frameUntil(GameRig& rig, const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) {
                return false;
            }
            rig.frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    bool frameUntilFor(GameRig& rig, const std::function<bool()>& done) {
        return frameUntil(rig, done);
    }
    // Frames until no request is in flight any more.
    static bool settle(GameRig& rig) {
        return frameUntil(rig, [&] {
            return rig.main().server() != nullptr && rig.main().server()->pendingRequests() == 0;
        });
    }

    // The service's global list of a level.
    ServiceTest::Json globalList(const std::string& levelId) {
        return service_->call(
            "global/highscores",
            {{"levelId", levelId}, {"limit", "10"}, {"withSteps", "false"}, {"type", "time"}});
    }

    ServiceTest::TempFolder serviceFolder_;
    std::unique_ptr<ServiceTest::Service> service_;
    int port_ = 0;
};

}  // namespace Trelvex::testing
