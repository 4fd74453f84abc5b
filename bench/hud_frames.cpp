// CPU time of a ride frame with the in-game screen at 1280 x 720 with SDL's software renderer,
// headless: the first level, a bike and the screen from its layout (assets/ui/InGame.json) with
// every part of a running ride shown (drive buttons, booster, star row, stunt message), against
// the same frame with the screen hidden, in the same run; and the screen's own per-frame work
// (its fields turned into what is shown) without drawing.
#include "bench/support/CpuTime.h"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/SceneLibrary.h"
#include "engine/assets/UiTheme.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderer.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/runtime/SdlContext.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "game/core/GameWorld.h"
#include "game/core/MainScene.h"
#include "game/ui/ScreenComponentTypes.h"
#include "game/ui/UiRefsGame.h"
#include "game/util/Localize.h"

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
    const std::filesystem::path assets = std::filesystem::path(TRELVEX_SOURCE_DIR) / "assets";
    std::string error;
    engine::World world;
    engine::PhysicsSystem physics{world};
    engine::ComponentRegistry registry;
    world.time().setFixedFrameLength(1.0 / 60.0);
    world.time().setFixedDeltaTime(GameWorld::kPhysicsStep);
    defineLevelLayers(world, physics);
    if (!registerMainSceneComponents(registry, assets, &error)) {
        std::fprintf(stderr, "no theme: %s\n", error.c_str());
        return 1;
    }
    auto theme = loadScreenTheme(assets, &error);
    engine::SceneLibrary library(world, registry, assets);
    engine::RenderSystem render(world, *renderer);
    engine::FrameLoop loop{world, {nullptr, &physics, &render}};
    loop.setPollSdlEvents(false);
    auto texts = Localization::loadFile(assets / "loc" / "en.json", &error);
    if (!theme || !texts || library.load("Level-1-1") == nullptr ||
        library.instantiate("BikeAndRider", engine::Vec3{4.0f, 1.6f, 0.0f}) == nullptr) {
        std::fprintf(stderr, "no level: %s %s\n", error.c_str(), library.lastError().c_str());
        return 1;
    }
    engine::GameObject& cameraObject = world.createObject("GameCamera");
    cameraObject.transform().setPosition({9.0f, 5.0f, -10.0f});
    cameraObject.addComponent<engine::Camera>().orthographicSize = 16.0f;
    engine::GameObject& canvasObject = world.createObject("Canvas");
    canvasObject.addComponent<engine::Canvas>().iconSheet = theme->icons;
    engine::GameObject* root = library.instantiate("InGame", canvasObject);
    if (root == nullptr) {
        std::fprintf(stderr, "no layout: %s\n", library.lastError().c_str());
        return 1;
    }
    UiRefsGame& screen = *root->getComponent<UiRefsGame>();
    screen.localize = [&texts](std::string_view key) { return texts->Localize(key); };
    screen.Star0Time = 21.0f;
    screen.Star1Time = 18.5f;
    screen.Star2Time = 16.0f;
    screen.BestTime = 19.37f;
    screen.BoosterFuel = 0.62f;
    screen.LastUnlockedLevel = 5;
    screen.Level = 5;
    int frame = 0;
    auto ride = [&] {
        // The clock runs and the stunt message comes back now and then, as in a ride.
        screen.CurrentTime = 10.0f + static_cast<float>(frame) / 60.0f;
        screen.SpeedBtnPressed = frame % 40 < 30;
        if (frame % 150 == 0) {
            screen.Stunt = Bike::Stunt::Backflip;
        }
        ++frame;
        loop.runFrame();
    };

    const double hidden = bench::cpuMillisPerFrame(
        kFrames, [&] { loop.runFrame(); }, 10);
    screen.setIsShown(true);
    const double shown = bench::cpuMillisPerFrame(kFrames, ride, 10);
    screen.KeyboardConnected = true;
    const double keyboard = bench::cpuMillisPerFrame(kFrames, ride, 10);
    screen.KeyboardConnected = false;
    render.drawOnlyForScreenshots = true;
    const double logic = bench::cpuMillisPerFrame(kFrames, ride, 10);
    render.drawOnlyForScreenshots = false;
    screen.setIsShown(false);
    const double again = bench::cpuMillisPerFrame(
        kFrames, [&] { loop.runFrame(); }, 10);

    std::printf("ride frame, in-game screen hidden:   %.3f ms CPU\n", hidden);
    std::printf("ride frame, in-game screen shown:    %.3f ms CPU (%.2fx the hidden frame)\n",
                shown, shown / hidden);
    std::printf("  without the drive buttons (keys):  %.3f ms CPU\n", keyboard);
    std::printf("the same frames without drawing:     %.3f ms CPU\n", logic);
    std::printf("ride frame, hidden again:            %.3f ms CPU\n", again);
    return 0;
}
