// The cost of one scrub frame of the rewind: every rewinder of a real ride (Level-1-1, the
// bike and rider, the level, the controller and the camera) restored at a new moment of a full
// four-second window, with the bodies then given their restored placements. Against the
// baseline of a running ride frame measured in the same run. Goal: under 1 ms, and no
// allocation while scrubbing (counted by replacing this program's global operator new).
#include "bench/support/CountingNew.h"
#include "bench/support/CpuTime.h"
#include "bench/support/ReturningPlayer.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/platform/DataFolder.h"
#include "engine/platform/FileStorage.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/World.h"
#include "game/core/GameWorld.h"
#include "game/core/LevelRun.h"
#include "game/input/ControlInput.h"
#include "game/util/Localize.h"

using bench::allocations;

namespace {

constexpr int kScrubFrames = 2000;
constexpr int kRideFrames = 300;

}  // namespace

int main() {
    using namespace Trelvex;
    bench::ReturningPlayer player;
    GameWorldSetup setup = player.setup();
    GameWorld game(std::move(setup));
    Main& main = game.main();
    main.controlInput().keysDriveTheBike = false;
    game.runUntil([&] { return main.state() == State::Menu && !main.stateChanged(); }, 100);
    main.selectLevel("Level-1-1");
    main.ChangeStateTo(State::Reset);
    game.runUntil([&] { return main.state() == State::Game && main.gameInitialized(); }, 60);
    main.setGameFirstTapHappened(true);
    for (int i = 0; i < 300; ++i) {  // 5 s: the window is full
        main.bikeControls().bikeSpeedUp = true;
        game.runFrame();
    }
    const long long rideAllocationsBefore = allocations.load();
    const double rideStart = bench::cpuMillis();
    for (int i = 0; i < kRideFrames; ++i) {
        main.bikeControls().bikeSpeedUp = true;
        game.runFrame();
    }
    const double rideFrame = (bench::cpuMillis() - rideStart) / kRideFrames;
    const long long rideAllocations = allocations.load() - rideAllocationsBefore;

    LevelRun& run = main.ride();
    const auto window = run.rewindWindow();
    if (!window) {
        std::fprintf(stderr, "no recorded window\n");
        return 1;
    }
    const int span = window->second - window->first;
    // Warm: one pass over the window.
    for (int t = window->first; t <= window->second; t += 50) run.RestoreRewinders(t);
    const long long allocationsBefore = allocations.load();
    const double start = bench::cpuMillis();
    for (int i = 0; i < kScrubFrames; ++i) {
        // Back and forth over the whole window, 5 ms of ride a frame as the scrub moves.
        const int step = (i * 5) % (2 * span);
        run.RestoreRewinders(window->first + (step < span ? span - step : step - span));
    }
    const double scrubFrame = (bench::cpuMillis() - start) / kScrubFrames;
    const long long scrubAllocations = allocations.load() - allocationsBefore;

    std::printf("rewinders of the ride: %zu, window %d ms\n", run.rewinders().size(), span);
    std::printf("ride frame (baseline):  %.4f ms CPU\n", rideFrame);
    std::printf("allocations while riding with a full window: %lld over %d frames (%.2f a frame)\n",
                rideAllocations, kRideFrames, static_cast<double>(rideAllocations) / kRideFrames);
    std::printf("scrub frame:            %.4f ms CPU  (%.2fx the ride frame; goal under 1 ms)\n",
                scrubFrame, scrubFrame / rideFrame);
    std::printf("allocations while scrubbing: %lld over %d frames (goal 0)\n", scrubAllocations,
                kScrubFrames);
    std::filesystem::remove_all(player.folder);
    return 0;
}
