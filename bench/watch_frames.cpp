// Watching ten best rides at once, as the program runs it: headless with SDL's software renderer
// at 1280 x 720, the CPU time of a frame of the replay (ten ghosts with their riders and names,
// the camera on the leader, the watch screen) against a ride frame of the same level with its
// one ghost and an empty frame drawn by the same renderer, all in the same run.
#include "bench/support/CpuTime.h"
#include "bench/support/ReturningPlayer.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/platform/DataFolder.h"
#include "engine/platform/FileStorage.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderer.h"
#include "engine/runtime/SdlContext.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "game/core/GameWorld.h"
#include "game/core/LevelRun.h"
#include "game/data/PlayerData.h"
#include "game/ghosts/WatchReplay.h"
#include "game/input/ControlInput.h"
#include "game/server/ServerHighscoreCache.h"
#include "game/util/Localize.h"
#include "tests/game/ghosts/SlowerRide.h"

namespace {
constexpr int kFrames = 300;
}  // namespace

int main() {
    using namespace Trelvex;
    engine::SdlContext sdl(true);
    auto renderer = engine::SdlRenderer::createHeadless(1280, 720);
    if (!renderer) {
        std::fprintf(stderr, "no renderer\n");
        return 1;
    }
    bench::ReturningPlayer player;
    GameWorldSetup setup = player.setup(renderer.get());
    GameWorld game(std::move(setup));
    Main& main = game.main();
    main.controlInput().keysDriveTheBike = false;
    game.runUntil([&] { return main.state() == State::Menu && !main.stateChanged(); }, 100);

    // The baseline: an empty world, cleared and presented by the same renderer.
    engine::World empty;
    empty.createObject("Camera").addComponent<engine::Camera>();
    engine::RenderSystem emptyRender(empty, *renderer);
    const double emptyFrame = bench::cpuMillisPerFrame(kFrames, [&] {
        emptyRender.renderWorld();
        emptyRender.renderUi();
        emptyRender.present();
    });

    // A first ride to the goal: its recording is the shape of the ten, and the second ride's
    // frames (against that ghost) are the ride frame to compare with.
    const auto rideToTheGoal = [&](const std::function<void()>& measure) {
        main.selectLevel("Level-1-1");
        main.ChangeStateTo(State::Reset);
        game.runUntil([&] { return main.state() == State::Game && main.gameInitialized(); }, 60);
        main.setGameFirstTapHappened(true);
        for (int i = 0; i < 60; ++i) {
            main.bikeControls().bikeSpeedUp = true;
            game.runFrame();
        }
        if (measure) {
            measure();
        }
        for (int i = 0; i < 2000 && main.state() == State::Game; ++i) {
            main.bikeControls().bikeSpeedUp = true;
            game.runFrame();
        }
        main.resetProceedToMenu = true;
        main.ChangeStateTo(State::Reset);
        game.runUntil([&] { return main.state() == State::Menu && !main.stateChanged(); }, 60);
    };
    rideToTheGoal({});
    const Recording* own = main.playerData()->GetRecording("Level-1-1");
    if (own == nullptr || !own->HasSteps()) {
        std::fprintf(stderr, "the first ride did not finish\n");
        return 1;
    }
    const Recording ride = *own;
    double rideFrame = 0.0;
    rideToTheGoal([&] {
        rideFrame = bench::cpuMillisPerFrame(kFrames, [&] {
            main.bikeControls().bikeSpeedUp = true;
            game.runFrame();
        });
    });

    // Ten rides of it, each a little slower, watched all at once.
    auto& cache = main.highscoreCache();
    cache.ClearSelectedRecordings();
    for (int i = 0; i < 10; ++i) {
        const float slower = 1.0f + 0.05f * static_cast<float>(i);
        cache.SelectedRecordings.push_back(
            testing::slowerCopy(ride, slower, "Rider " + std::to_string(i + 1), 1 + i % 8));
    }
    // No commercial break in between: the replay's own frames.
    main._lastInterstitialDialogTime = game.world.time().realtimeSinceStartup();
    main.selectLevel("Level-1-1");
    main._selectedHighscoreType = HighscoreType::TimeGlobal;
    main.ChangeStateTo(State::Reset);
    game.runUntil([&] { return main.state() == State::Watch && !main.stateChanged(); }, 60);
    main.watchFirstTapHappened = true;
    for (int i = 0; i < 60; ++i) game.runFrame();
    const double watchFrame = bench::cpuMillisPerFrame(kFrames, [&] { game.runFrame(); });
    const size_t shown = 1 + main.watchReplay().others().size();

    std::printf("empty frame (baseline):            %.3f ms CPU\n", emptyFrame);
    std::printf("ride frame, one ghost (Level-1-1): %.3f ms CPU  (%.2fx the baseline)\n", rideFrame,
                rideFrame / emptyFrame);
    std::printf(
        "watch frame, %zu ghosts:            %.3f ms CPU  (%.2fx the baseline, %.2fx the ride "
        "frame; goal under 4 ms)\n",
        shown, watchFrame, watchFrame / emptyFrame, watchFrame / rideFrame);
    std::filesystem::remove_all(player.folder);
    return 0;
}
