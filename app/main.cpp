// The game's entry point: parse the command line, bring up SDL, the renderer, audio and
// input, build the game world around the controller and run the frame loop. Everything the
// game does happens in game/; this file only connects the platform to it.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AssetsFolder.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/DeviceMotion.h"
#include "engine/platform/FileStorage.h"
#include "engine/platform/Log.h"
#include "engine/platform/MainLoop.h"
#include "engine/platform/Preferences.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderer.h"
#include "engine/runtime/SdlContext.h"
#include "game/core/Config.h"
#include "game/core/ConfigSettings.h"
#include "game/core/GameWorld.h"
#include "game/core/ScriptedPresses.h"
#include "options.h"

namespace {

// The frame loop's input, plus the application's trips to and from the background, which
// the controller hears about as pause notifications.
class AppInput final : public engine::IInputSystem {
public:
    explicit AppInput(engine::InputSystem& input) : input_(input) {}
    void setController(Trelvex::Main* main) { main_ = main; }

    void beginFrame(double realTime) override { input_.beginFrame(realTime); }
    void handleEvent(const SDL_Event& event) override {
        input_.handleEvent(event);
        if (main_ == nullptr)
            return;
        if (event.type == SDL_APP_WILLENTERBACKGROUND)
            main_->OnApplicationPause(true);
        if (event.type == SDL_APP_DIDENTERFOREGROUND)
            main_->OnApplicationPause(false);
        if (event.type == SDL_WINDOWEVENT) {
            if (event.window.event == SDL_WINDOWEVENT_MINIMIZED)
                main_->OnApplicationPause(true);
            if (event.window.event == SDL_WINDOWEVENT_RESTORED)
                main_->OnApplicationPause(false);
            // A browser tab put behind another one is hidden, not minimized. (The window is
            // also shown once as it opens: that is no return.)
            if (event.window.event == SDL_WINDOWEVENT_HIDDEN) {
                hidden_ = true;
                main_->OnApplicationPause(true);
            }
            if (event.window.event == SDL_WINDOWEVENT_SHOWN && hidden_) {
                hidden_ = false;
                main_->OnApplicationPause(false);
            }
        }
    }

private:
    engine::InputSystem& input_;
    Trelvex::Main* main_ = nullptr;
    bool hidden_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    Trelvex::ParsedOptions parsed = Trelvex::parseAppOptions(argc, argv);
    if (parsed.exitCode)
        return *parsed.exitCode;
    const Trelvex::AppOptions& options = parsed.options;

    // Everything that can be refused is refused before a window opens.
    std::filesystem::path dataFolder;
    if (options.dataDir.empty() && options.headless) {
        // Headless runs are tools and tests: they never touch the player's own saves.
        dataFolder = engine::makeTemporaryDataFolder("trelvex-headless");
        if (dataFolder.empty()) {
            std::fprintf(stderr, "trelvex: no temporary data folder could be made\n");
            return 2;
        }
        std::fprintf(stderr, "trelvex: headless run without --data-dir: saves go to %s\n",
                     dataFolder.c_str());
    } else {
        dataFolder = options.dataDir.empty() ? engine::resolveDataFolder({})
                                             : std::filesystem::path(options.dataDir);
    }
    if (const auto problem = engine::dataFolderProblem(dataFolder)) {
        std::fprintf(stderr, "trelvex: the data folder %s cannot be used: %s\n", dataFolder.c_str(),
                     problem->c_str());
        return 2;
    }
    std::optional<engine::InputScript> script;
    if (!options.inputScript.empty()) {
        std::string error;
        script = engine::InputScript::load(options.inputScript, error);
        if (!script) {
            std::fprintf(stderr, "trelvex: %s\n", error.c_str());
            return 2;
        }
    }

    engine::SdlContext sdl(options.headless);
    if (!sdl.ok()) {
        std::fprintf(stderr, "trelvex: SDL could not start: %s\n", sdl.error().c_str());
        return 1;
    }
    engine::Log::info("Data folder: " + dataFolder.string());

    std::string error;
    std::unique_ptr<engine::SdlRenderer> renderer =
        options.headless ? engine::SdlRenderer::createHeadless(options.windowWidth,
                                                               options.windowHeight, {}, &error)
                         : engine::SdlRenderer::createWindow({.width = options.windowWidth,
                                                              .height = options.windowHeight,
                                                              .fullscreen = options.fullscreen},
                                                             &error);
    if (!renderer) {
        std::fprintf(stderr, "trelvex: no renderer: %s\n", error.c_str());
        return 1;
    }

    // Made before the world, so that they outlive the objects that use them.
    // Headless runs stay silent; the mixer still runs so clips end and delays elapse.
    engine::AudioSystem audio({.enabled = !options.noSound && !options.headless});
    engine::InputSystem input;
    if (!options.headless) {
        input.openDevices();
        engine::followDeviceMotion(input.state());
    }
    input.setScreenSize(renderer->width(), renderer->height());
    AppInput appInput(input);

    engine::FileStorage files(dataFolder);
    engine::Preferences preferences(files);

    Trelvex::GameWorldSetup setup;
    setup.contentFolder = Trelvex::assetsFolder();
    // Headless runs: frames of a fixed length, as fast as they go.
    setup.frameLength = options.headless || options.fixedFrames ? 1.0 / 60.0 : 0.0;
    setup.renderer = renderer.get();
    setup.input = &appInput;
    std::vector<std::string> problems;
    setup.main.settings = Trelvex::ConfigSettings::load(
        dataFolder, [](const char* name) { return std::getenv(name); }, &problems);
    for (const auto& p : problems) engine::Log::warning("settings: " + p);
    const auto locFile = Trelvex::assetsFolder() / "loc" / "en.json";
    if (auto texts = Trelvex::Localization::loadFile(locFile, &error)) {
        setup.main.texts = std::move(*texts);
    } else {
        std::fprintf(stderr, "trelvex: no localisation table: %s\n", error.c_str());
        return 1;
    }
    int exitCode = 0;
    std::function<void()> quit;
    if (engine::playerCanQuit()) {
        setup.main.quit = [&quit] {
            if (quit)
                quit();
        };
    }
    setup.main.openUrl = [](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; };
    if (!options.headless) {
        setup.main.setFullscreen = [&renderer](bool fullscreen) {
            renderer->setFullscreen(fullscreen);
        };
    }
    setup.main.mixer = &audio.mixer();
    setup.main.input = &input.state();
    setup.main.storage = &files;
    setup.main.preferences = &preferences;
    // The game's own house adverts, with their breaks announced by the countdown dialog.
    setup.main.commercialBreaks = true;
    if (options.seed)
        setup.main.seed = *options.seed;

    // The boot scene comes first; it has the main scene built, and the controller is wired
    // to the platform once it exists.
    setup.boot = true;
    setup.onMainCreated = [&](Trelvex::Main& main) {
        appInput.setController(&main);
        if (!options.level.empty())
            main.setStartLevel(options.level);
        if (!options.ride.empty())
            main.setDeveloperScene(options.ride);
    };
    Trelvex::GameWorld game(std::move(setup));
    quit = [&game] { game.loop.requestQuit(); };
    game.loop.setPollSdlEvents(true);

    Trelvex::ScriptedPresses presses(
        game.world, input.state(), game.render.get(), [&](const std::string& why) {
            std::fprintf(stderr, "trelvex: input script: %s\n", why.c_str());
            exitCode = 3;
            game.loop.requestQuit();
        });
    if (script) {
        script->setActionHandler(presses.handler());
        input.setScript(std::move(*script));
    }

    // vsync paces a window where it works; the target rate holds it elsewhere.
    if (!options.headless)
        game.loop.setTargetFrameRate(Trelvex::Config::TARGET_FPS);
    game.loop.addFrameStartHook([&] { audio.update(game.world.time().unscaledDeltaTime()); });
    // The platform's resume notification that comes right after launch. (The loop runs a copy
    // of its hooks each frame, so the flag lives out here.)
    bool launchNotified = false;
    game.loop.addFrameStartHook([&] {
        if (!launchNotified && game.hasMain() && game.world.time().frameCount() > 0) {
            launchNotified = true;
            game.main().OnApplicationPause(false);
        }
    });
    return engine::runMainLoop(game.loop, options.frames, [&]() -> int {
        if (!options.screenshot.empty() && game.render) {
            // The last frame once more, into the file.
            game.render->requestScreenshot(options.screenshot);
            game.render->renderWorld();
            game.render->renderUi();
            game.render->present();
            if (!game.render->screenshotResult() || !game.render->screenshotResult()->empty()) {
                std::fprintf(stderr, "trelvex: screenshot failed: %s\n",
                             game.render->screenshotResult()
                                 ? game.render->screenshotResult()->c_str()
                                 : "");
                return 1;
            }
        }
        // A start that stopped at its fatal dialog (a save that cannot be loaded or written)
        // is a failed run, also for a script that only waited.
        if (exitCode == 0 && game.hasMain() && game.main().initProgress().failed) {
            std::fprintf(stderr, "trelvex: the start failed (see the log)\n");
            return 4;
        }
        return exitCode;
    });
}
