#pragma once
#include <filesystem>
#include <memory>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/SceneLibrary.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/scene/World.h"
#include "game/core/Main.h"
#include "game/core/MainScene.h"

namespace engine {
class IRenderer;
class RenderSystem;
}  // namespace engine

namespace Trelvex {

// The layers of a level beside the ride's: trigger zones live on "LevelTriggers", which the
// game-over detector must not meet (it ends the ride on whatever it meets).
void defineLevelLayers(engine::World& world, engine::PhysicsSystem& physics);

struct GameWorldSetup {
    std::filesystem::path contentFolder;
    // > 0 makes every frame that long (tests, tools, headless runs); 0 uses the wall clock.
    double frameLength = 0.0;
    // What the controller is given (files, preferences, sound, input, texts, settings). Its
    // scene library is set here.
    MainSetup main;
    // Draws the world and the screens; none = nothing is drawn (tools and most tests).
    engine::IRenderer* renderer = nullptr;
    // Parsed scene files to share with other worlds over the same content (a tool that builds
    // a world per level); none = the world keeps its own.
    std::shared_ptr<engine::SceneFileCache> sceneFiles;
    // False when no frame will ever be seen, not even as a picture (the level checker): then
    // particles and the like do no work.
    bool showsCosmetics = true;
    // The frame loop's input (the player's devices, a script); none = no input.
    engine::IInputSystem* input = nullptr;
    // Start with the boot scene, which has the main scene built once it may (the program);
    // false builds the main scene at once (tools and tests).
    bool boot = false;
    // Told once the main scene and its controller exist.
    std::function<void(Main&)> onMainCreated;
};

// The whole game in one world: physics, the content library, the main scene with the
// controller, its screens and the game camera. The window game, headless runs, the tools and
// the tests all build this, so what they measure is what a player gets.
class GameWorld final {
public:
    static constexpr float kPhysicsStep = 0.02f;

    explicit GameWorld(GameWorldSetup setup);
    ~GameWorld();

    engine::World world;
    engine::PhysicsSystem physics{world};
    engine::ComponentRegistry registry;
    std::unique_ptr<engine::SceneLibrary> library;
    std::unique_ptr<engine::RenderSystem> render;
    engine::FrameLoop loop{world, {nullptr, &physics, nullptr}};
    MainSceneObjects scene;

    // The controller; only once the main scene exists (at once without the boot scene).
    Main& main() const { return *scene.main; }
    bool hasMain() const { return scene.main != nullptr; }
    void runFrame() { loop.runFrame(); }
    // Runs frames until `done` or `maxFrames` frames; true when `done` was reached.
    bool runUntil(const std::function<bool()>& done, int maxFrames);

private:
    void buildMain(MainSetup setup, const std::function<void(Main&)>& onMainCreated);
};

}  // namespace Trelvex
