#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/SceneFileCache.h"
#include "tools/levelsource/HeadlessRide.h"
#include "tools/levelsource/RideWorld.h"

namespace Trelvex::levelsource {
namespace {

namespace fs = std::filesystem;

const fs::path kAssets = fs::path(TRELVEX_SOURCE_DIR) / "assets";
constexpr float kMaxSeconds = 60.0f;

std::vector<std::string> everyScene() {
    std::vector<std::string> out;
    for (const auto& entry : fs::directory_iterator(kAssets / "levels")) {
        if (entry.path().extension() == ".json") {
            out.push_back(entry.path().stem().string());
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

long thousandths(float seconds) {
    return std::lround(seconds * 1000.0f);
}

struct Ride {
    RideOutcome::Kind kind;
    long ms;
};

// The ride a player gets (a fresh player, the level picked as from the menu, the finish
// scored and saved), the throttle held from the first tap or from before it.
Ride playersRide(const std::string& scene, float heldBeforeStart) {
    RideWorldSetup setup;
    setup.content = kAssets;
    setup.levelId = scene;
    RideWorld world(std::move(setup));
    if (!world.toStart()) {
        return {RideOutcome::Kind::LoadFailed, 0};
    }
    BikeControls throttle;
    throttle.bikeSpeedUp = true;
    world.start(throttle, heldBeforeStart);
    const RideEnd end = world.ride([&](float) { return throttle; }, kMaxSeconds);
    const RideOutcome::Kind kind = end.kind == RideEnd::Kind::Finished ? RideOutcome::Kind::Finished
                                   : end.kind == RideEnd::Kind::Crashed
                                       ? RideOutcome::Kind::Crashed
                                       : RideOutcome::Kind::Timeout;
    return {kind, thousandths(end.time)};
}

class RideAgreement : public ::testing::TestWithParam<int> {};

// The checker's verdicts hold for players only when its rides are theirs: whatever the
// checker leaves out to be fast (scoring, saving, particles, rewind records, a fresh game
// for every ride) must not move a ride by a millisecond. Every scene, ridden both ways, from
// the tap and with a charged start; the checker rides each twice, the second after a restart
// as its bot does.
TEST_P(RideAgreement, TheCheckersThrottleRidesAreThePlayersToTheMillisecond) {
    const std::vector<std::string> scenes = everyScene();
    ASSERT_GT(scenes.size(), 80u);
    const auto sceneFiles = std::make_shared<engine::SceneFileCache>();
    constexpr int kGroups = 4;
    for (size_t i = static_cast<size_t>(GetParam()); i < scenes.size(); i += kGroups) {
        const std::string& scene = scenes[i];
        HeadlessRide checker(kAssets, scene, sceneFiles);
        const std::vector<BikeControls> throttle(1, [] {
            BikeControls c;
            c.bikeSpeedUp = true;
            return c;
        }());
        for (const float held : {0.0f, RideWorld::kFullChargeSeconds}) {
            const Ride player = playersRide(scene, held);
            checker.setHeldBeforeStart(held);
            for (int round = 0; round < 2; ++round) {
                const RideOutcome ride = checker.ride(throttle, 0.1f, kMaxSeconds);
                EXPECT_EQ(ride.kind, player.kind)
                    << scene << ", held " << held << " s, checker's ride " << round + 1;
                EXPECT_EQ(thousandths(ride.time), player.ms)
                    << scene << ", held " << held << " s, checker's ride " << round + 1;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryScene, RideAgreement, ::testing::Range(0, 4));

// A player's save (levels 1-1 to 1-4 finished, one tire step on bike 1) rides that player's
// bike, and a bike given to the checker rides as the same bike bought and upgraded in the
// store does; the save itself is never changed.
TEST(RideAgreementOfBikes, ThePlayersSaveAndTheSameBikeGivenRideAlike) {
    const fs::path save = fs::path(TRELVEX_SOURCE_DIR) / "tests/tools/fixtures/one-tire-step";
    const auto before = fs::last_write_time(save / "savegame.dat");
    const std::vector<BikeControls> throttle(1, [] {
        BikeControls c;
        c.bikeSpeedUp = true;
        return c;
    }());
    auto rideOf = [&](const fs::path& from, std::optional<RiderBike> bike) {
        HeadlessRide ride(kAssets, "Level-1-5", nullptr, from, bike);
        return ride.ride(throttle, 0.1f, kMaxSeconds);
    };
    const RideOutcome saved = rideOf(save, std::nullopt);
    const RideOutcome given = rideOf({}, RiderBike{1, {1, 0, 0, 0}});
    const RideOutcome stock = rideOf({}, std::nullopt);
    EXPECT_EQ(saved.kind, given.kind);
    EXPECT_EQ(thousandths(saved.time), thousandths(given.time));
    // One tire step is a bike of its own: the ride differs from the stock bike's.
    EXPECT_NE(thousandths(saved.time), thousandths(stock.time));
    EXPECT_EQ(fs::last_write_time(save / "savegame.dat"), before);
}

}  // namespace
}  // namespace Trelvex::levelsource
