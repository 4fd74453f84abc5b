/*
 * Assembles the game's world and drives it frame by frame. The constructor sets up timing, layers,
 * component types, the scene library and the optional renderer, then has buildMain create the
 * camera and main scene, either at once or from a callback handed to the boot scene. runUntil
 * advances the loop until a condition holds or the frames run out.
 */
#include "game/core/GameWorld.h"

#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "game/bike/RideSetup.h"
#include "game/core/Config.h"
#include "game/data/PlayerDecorationInfos.h"
#include "game/input/UiPointerFeed.h"
#include "game/level/Cameraman2D.h"
#include "game/rewind/RewinderForScript.h"
#include "game/rewind/RewinderForTransform.h"

namespace Trelvex {

namespace {

constexpr engine::Color kSky = engine::Color::rgba8(159, 211, 242);

void createGameCamera(engine::World& world) {
    engine::GameObject& cameraObject = world.createObject("GameCamera");
    cameraObject.transform().setPosition({6.0f, 5.0f, -10.0f});
    auto& camera = cameraObject.addComponent<engine::Camera>();
    camera.orthographicSize = 16.0f;
    camera.backgroundColor = kSky;
    auto& cameraman = cameraObject.addComponent<Cameraman2D>();
    cameraman.GameCamera = &camera;
    // The camera winds back with the ride: its zoom and tint, and where it looks, so that the
    // bike stays in view while the player scrubs through the last seconds.
    cameraObject.addComponent<RewinderForScript>().IRewindableScript.reset(&cameraman);
    cameraObject.addComponent<RewinderForTransform>();
}

}  // namespace

void defineLevelLayers(engine::World& world, engine::PhysicsSystem& physics) {
    defineRideLayers(world, physics);
    world.layers().define("LevelTriggers");
    // LevelTriggers did not exist yet when defineRideLayers looped over the named layers, so its
    // pair with the detector is switched off by hand.
    physics.setLayerCollision("GameOverDetector", "LevelTriggers", false);
    physics.setLayerCollision("Rider", "LevelTriggers", false);
}

GameWorld::GameWorld(GameWorldSetup setup) {
    loop.setPollSdlEvents(false);
    if (setup.frameLength > 0.0) {
        world.time().setFixedFrameLength(setup.frameLength);
    }
    world.time().setFixedDeltaTime(kPhysicsStep);
    world.setShowsCosmetics(setup.showsCosmetics);
    defineLevelLayers(world, physics);
    std::string error;
    // Settled before registration, because the same catalogue goes to the components below and,
    // inside setup.main, to the main scene.
    if (!setup.main.hats) {
        setup.main.hats = loadHatCatalogue(setup.contentFolder);
    }
    if (!registerMainSceneComponents(registry, setup.contentFolder, &error, setup.main.hats)) {
        engine::Log::warning("the screens have no theme: " + error);
    }
    library = std::make_unique<engine::SceneLibrary>(world, registry, setup.contentFolder,
                                                     setup.sceneFiles);
    if (setup.renderer != nullptr) {
        render = std::make_unique<engine::RenderSystem>(world, *setup.renderer);
        render->clearColor = kSky;
        loop.setRender(render.get());
    }
    loop.setInput(setup.input);
    setup.main.sceneLibrary = library.get();
    // The other languages' tables lie beside the one the game was given.
    if (!setup.main.loadTexts) {
        // The folder is copied into the function because setup ends with the constructor, while
        // texts may be loaded later. Language "de" reads loc/de.json.
        setup.main.loadTexts = [folder = setup.contentFolder](std::string_view language) {
            std::string why;
            return Localization::loadFile(folder / "loc" / (std::string(language) + ".json"), &why);
        };
    }
    if (setup.boot) {
        // Shared so that the boot callback and the fallback below can both reach the one setup.
        // The callback also holds this, so it must run while this object is alive.
        auto pending = std::make_shared<MainSetup>(std::move(setup.main));
        auto created = setup.onMainCreated;
        if (loadBootScene(*library, [this, pending, created] {
                buildMain(std::move(*pending), created);
            }) != nullptr) {
            return;
        }
        engine::Log::warning("no boot scene: " + library->lastError());
        setup.main = std::move(*pending);
    }
    buildMain(std::move(setup.main), setup.onMainCreated);
}

void GameWorld::buildMain(MainSetup setup, const std::function<void(Main&)>& onMainCreated) {
    // Read now, because setup is moved from below.
    const engine::InputState* input = setup.input;
    {
        // The inner braces end the batch before onMainCreated is called.
        engine::World::CreationBatch batch(world);
        createGameCamera(world);
        scene = buildMainScene(world, std::move(setup));
        if (input != nullptr && scene.events != nullptr) {
            world.createObject("PointerFeed").addComponent<UiPointerFeed>(*input, *scene.events);
        }
    }
    if (onMainCreated) {
        onMainCreated(*scene.main);
    }
}

GameWorld::~GameWorld() = default;

bool GameWorld::runUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        // Tested before each frame and once more after the last: with maxFrames 3, at most 3
        // frames run and done is called up to 4 times; with 0 it is called once and no frame runs.
        if (done()) {
            return true;
        }
        loop.runFrame();
    }
    return done();
}

}  // namespace Trelvex
