// The game's entry point: parse the command line, bring up SDL, run the frame loop.
#include <SDL.h>

#include <cstdio>
#include <memory>

#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/runtime/SdlContext.h"
#include "engine/scene/World.h"
#include "options.h"

namespace {

// Until the renderer is wired a bare window stands in, so that the close button works.
struct PlaceholderWindow {
    SDL_Window* window = nullptr;
    explicit PlaceholderWindow(const Trelvex::AppOptions& o) {
        Uint32 flags = SDL_WINDOW_SHOWN;
        if (o.fullscreen)
            flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        window = SDL_CreateWindow("Trelvex Moto", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  o.windowWidth, o.windowHeight, flags);
    }
    ~PlaceholderWindow() {
        if (window)
            SDL_DestroyWindow(window);
    }
};

}  // namespace

int main(int argc, char** argv) {
    Trelvex::ParsedOptions parsed = Trelvex::parseAppOptions(argc, argv);
    if (parsed.exitCode)
        return *parsed.exitCode;
    const Trelvex::AppOptions& options = parsed.options;

    engine::SdlContext sdl(options.headless);
    if (!sdl.ok()) {
        std::fprintf(stderr, "trelvex: SDL could not start: %s\n", sdl.error().c_str());
        return 1;
    }
    const auto dataFolder = engine::resolveDataFolder(options.dataDir);
    engine::Log::info("Data folder: " + dataFolder.string());

    engine::World world;
    engine::FrameLoop loop(world);
    // Headless runs are tools and tests: frames of a fixed length, as fast as they go.
    if (options.headless)
        world.time().setFixedFrameLength(1.0 / 60.0);

    std::unique_ptr<PlaceholderWindow> window;
    if (!options.headless)
        window = std::make_unique<PlaceholderWindow>(options);

    // Without a renderer there is no vsync to pace the frames.
    if (!options.headless)
        loop.setTargetFrameRate(60);
    loop.run(options.frames);
    if (!options.screenshot.empty()) {
        std::fprintf(stderr, "trelvex: no renderer yet, %s not written\n",
                     options.screenshot.c_str());
    }
    return 0;
}
