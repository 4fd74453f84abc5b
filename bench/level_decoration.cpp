// Cost of the cosmetic level pieces in a ride frame: the whole game through its controller,
// drawn headless at 1280 x 720, the bike riding with the throttle held into a field of 200
// bending grass tufts and 50 trees, all in view, against the same ride without them. Prints
// milliseconds of CPU per frame for both and the pieces' share.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/platform/Log.h"
#include "engine/render/SdlRenderer.h"
#include "game/core/GameWorld.h"
#include "game/core/LevelRun.h"
#include "game/input/ControlInput.h"
#include "tools/levelsource/LevelSource.h"

namespace {

using namespace Trelvex;
namespace fs = std::filesystem;

constexpr int kFrames = 300;

// A content folder with the game's assets and one level of our own.
fs::path contentWith(const std::string& source) {
    const fs::path assets = fs::path(TRELVEX_SOURCE_DIR) / "assets";
    const fs::path folder = fs::temp_directory_path() / "trelvex-bench-decoration";
    fs::remove_all(folder);
    fs::create_directories(folder / "levels");
    for (const auto& entry : fs::directory_iterator(assets)) {
        if (entry.path().filename() != "levels") {
            fs::create_directory_symlink(entry.path(), folder / entry.path().filename());
        }
    }
    const fs::path file = folder / "bench.level";
    std::ofstream(file) << source;
    const auto doc = levelsource::compileLevel(file, nullptr);
    std::ofstream(folder / "levels" / "bench.json") << doc.dump();
    return folder;
}

// `drawn`: with the headless renderer, whose software rasteriser stands in for a graphics card;
// without it the figure is the game's own work (physics, pieces, tweens, screens).
double millisPerFrame(const std::string& source, bool drawn) {
    auto renderer = drawn ? engine::SdlRenderer::createHeadless(1280, 720) : nullptr;
    if (drawn && !renderer) {
        return -1.0;
    }
    GameWorldSetup setup;
    setup.contentFolder = contentWith(source);
    setup.frameLength = 1.0 / 60.0;
    setup.renderer = renderer.get();
    GameWorld game(std::move(setup));
    Main& main = game.main();
    main.setDeveloperScene("bench");
    main.controlInput().keysDriveTheBike = false;
    game.runUntil([&] { return main.state() == State::Game && main.gameInitialized(); }, 120);
    main.setGameFirstTapHappened(true);
    main.bikeControls().bikeSpeedUp = true;
    game.runUntil([] { return false; }, 30);  // warm-up
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kFrames; ++i) {
        main.bikeControls().bikeSpeedUp = true;
        game.runFrame();
    }
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::milli>(end - start).count() / kFrames;
}

}  // namespace

int main() {
    engine::Log::setEnabled(false);
    const std::string course =
        "level bench\norigin 0,-0.95\nsky #9FD3F2\nterrain -60,0\n  to 400,0\nend\n"
        "start at=0.668,2.15\ngoal 380,0\n";
    const std::string field = course + "grass -15 40 count=200 fire=true\ntrees -15 40 count=50\n";
    std::printf("ride frame, %d frames, throttle held into the field (about 57 units in view):\n",
                kFrames);
    for (const bool drawn : {false, true}) {
        const double plain = millisPerFrame(course, drawn);
        const double decorated = millisPerFrame(field, drawn);
        if (plain < 0 || decorated < 0) {
            std::fprintf(stderr, "no headless renderer\n");
            return 1;
        }
        std::printf("  %s:\n", drawn ? "drawn headless at 1280 x 720 (software rasteriser)"
                                     : "game work, nothing drawn");
        std::printf("    ground and bike only:           %.3f ms\n", plain);
        std::printf("    with 200 grass tufts, 50 trees: %.3f ms (%.2fx; the pieces %.3f ms)\n",
                    decorated, decorated / plain, decorated - plain);
    }
    return 0;
}
