// Cost of the cosmetic level pieces in a ride frame: the whole game through its controller, a
// returning player riding with the throttle held, drawn headless at 1280 x 720, through a
// field of bending grass tufts and trees dense enough that about 200 tufts and 50 trees stand
// in the camera's view in every measured frame (it counts them), against the same ride without
// them. Prints milliseconds of CPU per frame for both (the best of three rides each) and the
// pieces' share, with and without drawing. `--screenshots DIR` writes a few frames of the decorated
// ride to look at.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/support/CpuTime.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/FileStorage.h"
#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderer.h"
#include "game/core/GameWorld.h"
#include "game/core/LevelRun.h"
#include "game/input/ControlInput.h"
#include "game/level/AmbientMotion.h"
#include "game/level/Cameraman2D.h"
#include "game/util/Localize.h"
#include "tools/levelsource/LevelSource.h"

namespace {

using namespace Trelvex;
namespace fs = std::filesystem;

constexpr int kWarmUp = 30;
constexpr int kFrames = 300;
constexpr int kAttempts = 3;
// The measured frames ride from about x = 10 to x = 95 with about 60 units in view; the field
// runs from before the start to past the end of that stretch at the wanted density.
constexpr double kFieldFrom = -40.0, kFieldTo = 140.0;
constexpr double kViewWidth = 56.0;
constexpr int kGrassInView = 200, kTreesInView = 50;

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

struct Figures {
    double ms = -1.0;
    int fewestGrass = 0, fewestTrees = 0;  // in view, over the measured frames
};

template <typename Plant>
int inView(const engine::World& world, const engine::Rect& view) {
    int n = 0;
    for (const Plant* plant : world.findObjectsOfType<Plant>()) {
        const engine::Vec3 p = plant->transform().position();
        n += p.x >= view.x && p.x <= view.xMax() ? 1 : 0;
    }
    return n;
}

// `drawn`: with the headless renderer, whose software rasteriser stands in for a graphics card;
// without it the figure is the game's own work (physics, pieces, tweens, screens).
Figures measure(const std::string& source, bool drawn, const std::string& screenshots) {
    auto renderer = drawn ? engine::SdlRenderer::createHeadless(1280, 720) : nullptr;
    if (drawn && !renderer) {
        return {};
    }
    const fs::path data = engine::makeTemporaryDataFolder("trelvex-bench-decoration-data");
    engine::FileStorage files(data);
    engine::Preferences preferences(files);
    preferences.setInt("terms-accepted", 1);  // a returning player: no terms over the ride
    GameWorldSetup setup;
    setup.contentFolder = contentWith(source);
    setup.frameLength = 1.0 / 60.0;
    setup.renderer = renderer.get();
    setup.main.storage = &files;
    setup.main.preferences = &preferences;
    std::string error;
    if (auto texts = Localization::loadFile(setup.contentFolder / "loc" / "en.json", &error)) {
        setup.main.texts = std::move(*texts);
    }
    Figures f;
    {
        GameWorld game(std::move(setup));
        Main& main = game.main();
        main.setDeveloperScene("bench");
        main.controlInput().keysDriveTheBike = false;
        game.runUntil([&] { return main.state() == State::Game && main.gameInitialized(); }, 120);
        main.setGameFirstTapHappened(true);
        const engine::Camera* camera =
            main.cameraman() != nullptr ? main.cameraman()->GameCamera : nullptr;
        f.fewestGrass = f.fewestTrees = 1 << 30;
        double cpu = 0.0;
        for (int frame = 0; frame < kWarmUp + kFrames; ++frame) {
            main.bikeControls().bikeSpeedUp = true;
            if (!screenshots.empty() && game.render && frame % 100 == kWarmUp) {
                game.render->requestScreenshot(
                    (fs::path(screenshots) / ("decoration-" + std::to_string(frame) + ".png"))
                        .string());
            }
            const double start = bench::cpuMillis();
            game.runFrame();
            if (frame < kWarmUp) {
                continue;
            }
            cpu += bench::cpuMillis() - start;
            // Counted outside the measured time: a walk over every object of the world.
            if (camera != nullptr) {
                const engine::Rect view = camera->visibleWorldRect();
                f.fewestGrass = std::min(f.fewestGrass, inView<MovingGrass>(game.world, view));
                f.fewestTrees = std::min(f.fewestTrees, inView<MovingTree>(game.world, view));
            }
        }
        f.ms = cpu / kFrames;
    }
    fs::remove_all(data);
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    engine::Log::setEnabled(false);
    std::string screenshots;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string(argv[i]) == "--screenshots") {
            screenshots = argv[i + 1];
        }
    }
    const std::string course =
        "level bench\norigin 0,-0.95\nsky #9FD3F2\nterrain -60,0\n  to 400,0\nend\n"
        "start at=0.668,2.15\ngoal 380,0\n";
    const double span = kFieldTo - kFieldFrom;
    const int grass = static_cast<int>(kGrassInView * span / kViewWidth);
    const int trees = static_cast<int>(kTreesInView * span / kViewWidth);
    const std::string field = course + "grass " + std::to_string(kFieldFrom) + " " +
                              std::to_string(kFieldTo) + " count=" + std::to_string(grass) +
                              " fire=true\ntrees " + std::to_string(kFieldFrom) + " " +
                              std::to_string(kFieldTo) + " count=" + std::to_string(trees) + "\n";
    std::printf(
        "ride frame, %d frames of CPU time, throttle held through a field of %d grass "
        "tufts and %d trees:\n",
        kFrames, grass, trees);
    for (const bool drawn : {false, true}) {
        // The best of a few rides each, in turns: the machine may be busy with other work.
        Figures plain, decorated;
        for (int attempt = 0; attempt < kAttempts; ++attempt) {
            const Figures p = measure(course, drawn, "");
            const Figures d = measure(field, drawn, drawn && attempt == 0 ? screenshots : "");
            if (attempt == 0 || p.ms < plain.ms)
                plain = p;
            if (attempt == 0 || d.ms < decorated.ms)
                decorated = d;
        }
        if (plain.ms < 0 || decorated.ms < 0) {
            std::fprintf(stderr, "no headless renderer\n");
            return 1;
        }
        std::printf("  %s:\n", drawn ? "drawn headless at 1280 x 720 (software rasteriser)"
                                     : "game work, nothing drawn");
        std::printf("    ground and bike only:    %.3f ms\n", plain.ms);
        std::printf(
            "    with the field:          %.3f ms (%.2fx; the pieces %.3f ms; at least %d "
            "tufts and %d trees in view)\n",
            decorated.ms, decorated.ms / plain.ms, decorated.ms - plain.ms, decorated.fewestGrass,
            decorated.fewestTrees);
    }
    return 0;
}
