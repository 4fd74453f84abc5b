/*
 * Builds the world, physics, component registry, asset library and frame loop, then by default
 * lays flat ground and spawns bike 1 with its rider. Tests set fields of the controls and call
 * run, which hands them to the bike before each frame. The bike and rider pointers refer to
 * objects living in the world, so a test that destroys them must clear the pointers itself.
 */
#pragma once
// A flat test world with the bike-and-rider template from the project's assets, stepped in
// frames of one physics step each.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/SceneLibrary.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/scene/World.h"
#include "game/bike/Bike.h"
#include "game/bike/Character.h"
#include "game/bike/RideSetup.h"
#include "game/input/BikeControls.h"

namespace Trelvex::testing {

inline std::filesystem::path assetsFolder() {
    return std::filesystem::path(TRELVEX_SOURCE_DIR) / "assets";
}

struct BikeRig {
    // 0.02 s per step means 50 steps per second, so run(30) covers 0.6 s.
    static constexpr float kStep = 0.02f;

    // Declared first because physics and the loop are constructed from it; members are destroyed
    // in reverse order, so the world also outlives them and the library.
    engine::World world;
    engine::PhysicsSystem physics{world};
    engine::ComponentRegistry registry;
    std::unique_ptr<engine::SceneLibrary> library;
    engine::FrameLoop loop{world, {nullptr, &physics, nullptr}};
    SpawnedBike spawned;
    Bike* bike = nullptr;
    Character* rider = nullptr;
    BikeControls controls;

    explicit BikeRig(bool flatGround = true, bool spawnNow = true) {
        world.time().setFixedFrameLength(kStep);
        world.time().setFixedDeltaTime(kStep);
        defineRideLayers(world, physics);
        registerRideComponents(registry);
        library = std::make_unique<engine::SceneLibrary>(world, registry, assetsFolder());
        if (flatGround) {
            ground("Ground", {{-2000.0f, 0.0f}, {20000.0f, 0.0f}});
        }
        if (spawnNow) {
            spawn(0.0f, 1);
        }
    }

    // Points bike and rider at the new pair; a pair spawned earlier is not removed here. The
    // default height suits ground at y = 0.
    void spawn(float x, int bikeNr, float t = 0, float a = 0, float h = 0, float b = 0,
               float y = 2.15f) {
        spawned = spawnBike(*library, {x, y}, bikeNr, t, a, h, b);
        bike = spawned.bike;
        rider = spawned.rider;
    }

    engine::GameObject& ground(const char* layer, std::vector<engine::Vec2> points,
                               const char* name = "Ground") {
        engine::GameObject& o = world.createObject(name);
        o.setLayer(layer);
        o.addComponent<engine::EdgeCollider2D>().setPoints(std::move(points));
        return o;
    }

    // Runs n physics steps with the current controls applied before each.
    void run(int n) {
        for (int i = 0; i < n; ++i) {
            // Lets the world keep running with no bike, before a spawn or after a test has cleared
            // the pointer.
            if (bike != nullptr) {
                ApplyBikeControls(controls, *bike);
            }
            loop.runFrame();
        }
    }
    // Adding 0.5 rounds to the nearest step; without it a quotient just under 15 for 0.3 s would
    // be cut to 14.
    void runSeconds(float seconds) { run(static_cast<int>(seconds / kStep + 0.5f)); }

    engine::Vec2 position() const { return bike->BikeBody->position(); }
    float speed() const { return bike->Velocity(); }
};

}  // namespace Trelvex::testing
