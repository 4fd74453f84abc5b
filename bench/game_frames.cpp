// The whole game as the program runs it, headless with SDL's software renderer at 1280 x 720:
// the time from the start of the program to the first frame of the menu (with the full level
// and bike catalogue and a first start's save files), and the CPU time of a menu frame and of
// a ride frame, against a frame of an empty world drawn by the same renderer in the same run.
// Menu and ride are measured once the loading screen's transition has gone.
#include "bench/support/CpuTime.h"
#include "bench/support/ReturningPlayer.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>

#include "engine/platform/DataFolder.h"
#include "engine/platform/FileStorage.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderer.h"
#include "engine/runtime/SdlContext.h"
#include "engine/scene/World.h"
#include "game/core/GameWorld.h"
#include "game/core/LevelRun.h"
#include "game/input/ControlInput.h"
#include "game/util/Localize.h"

namespace {

const auto kProgramStart = std::chrono::steady_clock::now();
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
    const auto buildStart = std::chrono::steady_clock::now();
    GameWorld game(std::move(setup));
    const double buildMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - buildStart)
            .count();
    Main& main = game.main();
    main.controlInput().keysDriveTheBike = false;
    int startFrames = 0;
    while (!(main.state() == State::Menu && !main.stateChanged()) && startFrames < 100) {
        game.runFrame();
        ++startFrames;
    }
    game.runFrame();  // the first frame of the menu
    const double toMenu =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kProgramStart)
            .count();

    // The baseline: an empty world, cleared and presented by the same renderer.
    engine::World empty;
    empty.createObject("Camera").addComponent<engine::Camera>();
    engine::RenderSystem emptyRender(empty, *renderer);
    const double emptyFrame = bench::cpuMillisPerFrame(kFrames, [&] {
        emptyRender.renderWorld();
        emptyRender.renderUi();
        emptyRender.present();
    });

    // The loading screen's transition off the menu is over after 2.2 s.
    for (int i = 0; i < 180; ++i) game.runFrame();
    const double menuFrame = bench::cpuMillisPerFrame(kFrames, [&] { game.runFrame(); });

    main.selectLevel("Level-1-1");
    main.ChangeStateTo(State::Reset);
    game.runUntil([&] { return main.state() == State::Game && main.gameInitialized(); }, 60);
    main.setGameFirstTapHappened(true);
    for (int i = 0; i < 150; ++i) {
        main.bikeControls().bikeSpeedUp = true;
        game.runFrame();
    }
    const double rideFrame = bench::cpuMillisPerFrame(kFrames, [&] {
        main.bikeControls().bikeSpeedUp = true;
        game.runFrame();
    });

    std::printf(
        "program start to the first menu frame: %.1f ms (%d frames of start-up; goal "
        "under 500 ms)\n",
        toMenu, startFrames);
    std::printf("  of which building the game world (screens, catalogue): %.1f ms\n", buildMs);
    std::printf("empty frame (baseline):  %.3f ms CPU\n", emptyFrame);
    std::printf("menu frame:              %.3f ms CPU  (%.2fx the baseline; goal under 4 ms)\n",
                menuFrame, menuFrame / emptyFrame);
    std::printf("ride frame (Level-1-1):  %.3f ms CPU  (%.2fx the baseline; goal under 4 ms)\n",
                rideFrame, rideFrame / emptyFrame);
    std::filesystem::remove_all(player.folder);
    return 0;
}
