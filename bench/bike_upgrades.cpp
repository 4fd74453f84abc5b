// What the store's upgrades are worth on the road: the whole game rides the practice scene
// with bike 1, throttle held from the first tap, once with no upgrades and once with all four
// parts at 20 steps, and prints the ride clock at marks along the course and the distance
// covered after 10 s. The same scripted ride in the same run, so the difference is the
// upgrades' doing (each step adds a tenth of a rating point: a few per cent in all).
#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/platform/DataFolder.h"
#include "engine/platform/FileStorage.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/GameObject.h"
#include "game/bike/Bike.h"
#include "game/core/GameWorld.h"
#include "game/core/LevelRun.h"
#include "game/data/PlayerData.h"
#include "game/input/ControlInput.h"

namespace {

struct RideResult {
    bool finished = false;
    float time = 0.0f;          // ride clock, game seconds
    float distanceAt10 = 0.0f;  // metres along x after 10 s of ride clock
    float endX = 0.0f;
    std::array<float, 5> markTimes{};  // ride clock when the bike passed each of kMarks
};

constexpr int kMaxFrames = 60 * 150;
// Along the course: the flat start, up the 30 degree slope, the 40 degree slope, the run-up of
// the ramp.
constexpr std::array<float, 5> kMarks = {60.0f, 200.0f, 320.0f, 440.0f, 534.0f};

RideResult ride(int upgrades) {
    using namespace Trelvex;
    const std::filesystem::path folder = engine::makeTemporaryDataFolder("trelvex-bench");
    RideResult result;
    {
        engine::FileStorage files(folder);
        engine::Preferences preferences(files);
        preferences.setInt("terms-accepted", 1);
        GameWorldSetup setup;
        setup.contentFolder = std::filesystem::path(TRELVEX_SOURCE_DIR) / "assets";
        setup.frameLength = 1.0 / 60.0;
        setup.main.storage = &files;
        setup.main.preferences = &preferences;
        GameWorld game(std::move(setup));
        Main& main = game.main();
        main.controlInput().keysDriveTheBike = false;
        game.runUntil([&] { return main.state() == State::Menu && !main.stateChanged(); }, 100);
        PlayerBike* bike = main.playerData()->GetBike(1);
        bike->u0 = bike->u1 = bike->u2 = bike->u3 = upgrades;
        main.playerData()->sbi = 1;
        main.setDeveloperScene("practice");
        main.ChangeStateTo(State::Reset);
        game.runUntil([&] { return main.state() == State::Game && main.gameInitialized(); }, 120);
        main.setGameFirstTapHappened(true);
        const Bike* b = main.ride().bike();
        const float startX = b != nullptr ? b->gameObject().transform().position().x : 0.0f;
        for (int i = 0; i < kMaxFrames && main.state() == State::Game; ++i) {
            main.bikeControls().bikeSpeedUp = true;
            game.runFrame();
            b = main.ride().bike();
            const float x = b != nullptr ? b->gameObject().transform().position().x : startX;
            if (result.distanceAt10 == 0.0f && main.ride().LevelTime >= 10.0f) {
                result.distanceAt10 = x - startX;
            }
            for (size_t m = 0; m < kMarks.size(); ++m) {
                if (result.markTimes[m] == 0.0f && x >= kMarks[m]) {
                    result.markTimes[m] = main.ride().LevelTime;
                }
            }
            result.endX = x;
        }
        result.finished = main.state() == State::LevelFinished;
        result.time = main.ride().LevelTime;
    }
    std::filesystem::remove_all(folder);
    return result;
}

void print(const char* name, const RideResult& r) {
    std::printf("%-34s", name);
    for (float t : r.markTimes) std::printf(" %6.2f", t);
    std::printf("  %s at %6.2f s (x %.0f), %6.1f m after 10 s\n", r.finished ? "goal" : "ended",
                r.time, r.endX, r.distanceAt10);
}

}  // namespace

int main() {
    const RideResult stock = ride(0);
    const RideResult tuned = ride(20);
    std::printf("ride clock (s) when passing x =     ");
    for (float m : kMarks) std::printf(" %5.0fm", m);
    std::printf("\n");
    print("bike 1, no upgrades (baseline):", stock);
    print("bike 1, all four parts at 20:", tuned);
    // Up to the ramp the ride is the bike's alone; past it, where a throttle held blindly lands
    // each bike differently (or not at all), the times say more about the landing.
    const float a = stock.markTimes[3];
    const float b = tuned.markTimes[3];
    if (a > 0.0f && b > 0.0f) {
        std::printf("to %.0f m: %.2f s stock, %.2f s upgraded (%.2fx the time)\n", kMarks[3], a, b,
                    b / a);
    }
    if (stock.distanceAt10 > 0.0f) {
        std::printf("distance after 10 s: %.1f m stock, %.1f m upgraded (%.3fx)\n",
                    stock.distanceAt10, tuned.distanceAt10,
                    tuned.distanceAt10 / stock.distanceAt10);
    }
    return 0;
}
