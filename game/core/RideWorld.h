#pragma once
#include <filesystem>
#include <memory>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/SceneLibrary.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/scene/World.h"
#include "game/core/LevelRun.h"

namespace Trelvex {

// The layers of a level beside the ride's: trigger zones live on "LevelTriggers", which the
// game-over detector must not meet (it ends the ride on whatever it meets).
void defineLevelLayers(engine::World& world, engine::PhysicsSystem& physics);

// Every component type a level scene and the bike template use.
void registerLevelSceneComponents(engine::ComponentRegistry& registry);

// A world set up for rides: physics, the scene library over the content folder, and a
// controller object carrying the LevelRun. The ride tool, the developer entry and the tests
// build on it; the frame loop's render and input systems are the caller's.
struct RideWorld {
    static constexpr float kPhysicsStep = 0.02f;

    engine::World world;
    engine::PhysicsSystem physics{world};
    engine::ComponentRegistry registry;
    std::unique_ptr<engine::SceneLibrary> library;
    engine::FrameLoop loop{world, {nullptr, &physics, nullptr}};
    LevelRun* run = nullptr;

    // `frameLength` > 0 makes every frame that long (deterministic); 0 uses the wall clock.
    RideWorld(const std::filesystem::path& contentFolder, double frameLength);
    // Sets the time scale with the physics step scaled alike.
    void setTimeScale(float scale);
};

}  // namespace Trelvex
