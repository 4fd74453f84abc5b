/*
 * Prepares a world in which levels can be ridden: step length and collision layers first, then the
 * component types, the scene library and last the object that carries the LevelRun.
 */
#include "game/core/RideWorld.h"

#include "game/bike/RideSetup.h"

namespace Trelvex {

void defineLevelLayers(engine::World& world, engine::PhysicsSystem& physics) {
    defineRideLayers(world, physics);
    world.layers().define("LevelTriggers");
    physics.setLayerCollision("GameOverDetector", "LevelTriggers", false);
    physics.setLayerCollision("Rider", "LevelTriggers", false);
}

void registerLevelSceneComponents(engine::ComponentRegistry& registry) {
    registerRideComponents(registry);
}

RideWorld::RideWorld(const std::filesystem::path& contentFolder, double frameLength) {
    loop.setPollSdlEvents(false);
    if (frameLength > 0.0) {
        world.time().setFixedFrameLength(frameLength);
    }
    world.time().setFixedDeltaTime(kPhysicsStep);
    defineLevelLayers(world, physics);
    registerLevelSceneComponents(registry);
    library = std::make_unique<engine::SceneLibrary>(world, registry, contentFolder);
    engine::GameObject& controller = world.createObject("Main");
    run = &controller.addComponent<LevelRun>();
}

void RideWorld::setTimeScale(float scale) {
    world.time().setTimeScale(scale);
    // At half speed the step becomes 0.01, so a frame still holds about as many physics steps as
    // at full speed. At a scale of 0.01 or below the previous step stays, which keeps a pause from
    // setting a step of zero.
    if (scale > 0.01f) {
        world.time().setFixedDeltaTime(kPhysicsStep * scale);
    }
}

}  // namespace Trelvex
