// The game's entry point: parse the command line, bring up SDL, the renderer, audio and
// input, build the main scene around the controller and run the frame loop.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "AssetsFolder.h"
#include "UiPointerFeed.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/SceneLibrary.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/FileStorage.h"
#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderer.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/runtime/SdlContext.h"
#include "engine/scene/World.h"
#include "game/core/Config.h"
#include "game/core/ConfigSettings.h"
#include "game/core/MainScene.h"
#include "game/core/RideWorld.h"
#include "level.h"
#include "options.h"
#include "ride.h"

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
        }
    }

private:
    engine::InputSystem& input_;
    Trelvex::Main* main_ = nullptr;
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
    if (!options.ride.empty())
        return Trelvex::runRide(options);
    if (!options.level.empty())
        return Trelvex::runLevel(options);
    const auto dataFolder = engine::resolveDataFolder(options.dataDir);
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
    if (!options.headless)
        input.openDevices();
    input.setScreenSize(renderer->width(), renderer->height());

    // The save files and settings of the data folder, read by the controller's start-up.
    engine::FileStorage files(dataFolder);
    engine::Preferences preferences(files);

    engine::World world;
    engine::FrameLoop loop(world);
    engine::ComponentRegistry registry;
    if (!Trelvex::registerMainSceneComponents(registry, Trelvex::assetsFolder(), &error))
        engine::Log::warning("the screens have no theme: " + error);
    engine::SceneLibrary library(world, registry, Trelvex::assetsFolder());
    // Headless runs are tools and tests: frames of a fixed length, as fast as they go.
    if (options.headless)
        world.time().setFixedFrameLength(1.0 / 60.0);

    engine::RenderSystem render(world, *renderer);
    loop.setRender(&render);

    AppInput appInput(input);
    loop.setInput(&appInput);

    Trelvex::MainSetup setup;
    std::vector<std::string> problems;
    setup.settings = Trelvex::ConfigSettings::load(
        dataFolder, [](const char* name) { return std::getenv(name); }, &problems);
    for (const auto& p : problems) engine::Log::warning("settings: " + p);
    const auto locFile = Trelvex::assetsFolder() / "loc" / "en.json";
    if (auto texts = Trelvex::Localization::loadFile(locFile, &error)) {
        setup.texts = std::move(*texts);
    } else {
        engine::Log::warning("no localisation table: " + error);
    }
    setup.quit = [&loop] { loop.requestQuit(); };
    setup.openUrl = [](const std::string& url) { SDL_OpenURL(url.c_str()); };
    setup.mixer = &audio.mixer();
    setup.input = &input.state();
    setup.storage = &files;
    setup.preferences = &preferences;
    setup.sceneLibrary = &library;
    if (options.seed)
        setup.seed = *options.seed;

    Trelvex::MainSceneObjects scene = Trelvex::buildMainScene(world, std::move(setup));
    appInput.setController(scene.main);
    world.createObject("PointerFeed")
        .addComponent<Trelvex::UiPointerFeed>(input.state(), *scene.events);
    if (options.debugDialog) {
        // Until the menus exist, a dialog through the queue shows that screens, text, buttons
        // and answers work.
        scene.main->ScheduleAlertDialog(scene.main->Localize("debugDialogText"),
                                        scene.main->Localize("debugDialogOkBtn"), "debug-dialog");
    }

    // vsync paces a window where it works; the target rate holds it elsewhere.
    if (!options.headless)
        loop.setTargetFrameRate(Trelvex::Config::TARGET_FPS);
    loop.addFrameStartHook([&] { audio.update(world.time().unscaledDeltaTime()); });
    // The platform's resume notification that comes right after launch. (The loop runs a copy
    // of its hooks each frame, so the flag lives out here.)
    bool launchNotified = false;
    loop.addFrameStartHook([&] {
        if (!launchNotified && world.time().frameCount() > 0) {
            launchNotified = true;
            scene.main->OnApplicationPause(false);
        }
    });
    loop.run(options.frames);
    if (!options.screenshot.empty()) {
        // The last frame once more, into the file.
        render.requestScreenshot(options.screenshot);
        render.renderWorld();
        render.renderUi();
        render.present();
        if (!render.screenshotResult() || !render.screenshotResult()->empty()) {
            std::fprintf(stderr, "trelvex: screenshot failed: %s\n",
                         render.screenshotResult() ? render.screenshotResult()->c_str() : "");
            return 1;
        }
    }
    return 0;
}
