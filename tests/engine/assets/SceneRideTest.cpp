/*
 * Runs a short physics ride from scene files and checks that it is plausible and exactly
 * repeatable. The test writes a level and a bike template to a temporary folder, and ride() builds
 * a new world from them, drives 500 steps and returns the final state as a flat list of floats.
 * Two such runs share only the files, so a difference between the lists means that the simulation
 * depends on something besides its input. The order of values in that list is fixed, because the
 * checks at the end read it by index.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/SceneLibrary.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

// Terrain drawn right to left, a bike template dropped onto it and driven: the whole path
// through scene files, components, transform sync and triggers.
const char* kLevel = R"({"format": 1, "objects": [{"name": "Level", "children": [
  {"name": "Ground", "layer": "Ground", "components": [{"type": "EdgeCollider2D",
   "points": [[200, 0], [120, 2], [60, 0], [20, 0], [0, 0], [-20, 0]]}]},
  {"name": "Crate", "position": [30, 1], "components": [{"type": "Rigidbody2D", "mass": 5},
   {"type": "BoxCollider2D", "size": [1, 1]}]}
]}]})";

// The joint anchors meet the wheels: the frame's height 1.6 less 0.9 is 0.7, with x at -1.3 and
// 1.3. Only the rear joint has a motor. The trigger body is kinematic, so the solver does not move
// it and ride() has to place it.
const char* kBike = R"({"format": 1, "objects": [{"name": "Bike", "layer": "Bike", "children": [
  {"name": "Frame", "position": [0, 1.6], "components": [
    {"type": "Rigidbody2D", "mass": 20},
    {"type": "BoxCollider2D", "size": [3, 0.6]},
    {"type": "WheelJoint2D", "connectedBody": "/Bike/BackWheel", "anchor": [-1.3, -0.9],
     "useMotor": true, "motorSpeed": -900, "maxMotorTorque": 300, "frequency": 4},
    {"type": "WheelJoint2D", "connectedBody": "/Bike/FrontWheel", "anchor": [1.3, -0.9],
     "frequency": 4}]},
  {"name": "BackWheel", "position": [-1.3, 0.7], "components": [
    {"type": "Rigidbody2D", "mass": 2}, {"type": "CircleCollider2D", "radius": 0.6,
     "friction": 1}]},
  {"name": "FrontWheel", "position": [1.3, 0.7], "components": [
    {"type": "Rigidbody2D", "mass": 2}, {"type": "CircleCollider2D", "radius": 0.6,
     "friction": 1}]},
  {"name": "GroundTouchTrigger", "position": [0, 0.5], "components": [
    {"type": "Rigidbody2D", "bodyType": "kinematic"},
    {"type": "BoxCollider2D", "size": [4, 3], "isTrigger": true}]}
]}]})";

// Adds one for each OnTriggerStay2D call, so the total shows how long the trigger kept touching
// something.
class GroundCounter final : public Component {
public:
    void OnTriggerStay2D(Collider2D&) override { ++stays; }
    int stays = 0;
};

std::vector<float> ride(const std::filesystem::path& root) {
    World world;
    PhysicsSystem physics(world);
    ComponentRegistry registry;
    registerPhysicsComponents(registry);
    registry.add<GroundCounter>("GroundCounter");
    SceneLibrary library(world, registry, root);
    EXPECT_NE(library.load("Level-9-9"), nullptr) << library.lastError();
    GameObject* bike = library.instantiate("Bike", Vec3{0.0f, 2.0f, 0.0f});
    EXPECT_NE(bike, nullptr) << library.lastError();
    // EXPECT_NE does not stop the function, so this return prevents a null dereference. The empty
    // list then fails the caller's size check.
    if (bike == nullptr) {
        return {};
    }
    auto& counter = bike->findChild("GroundTouchTrigger")->addComponent<GroundCounter>();
    GameObject* frame = bike->findChild("Frame");
    GameObject* sensor = bike->findChild("GroundTouchTrigger");
    std::vector<float> out;
    for (int i = 0; i < 500; ++i) {
        // The sensor follows the frame by its transform, as the detector does.
        sensor->transform().setPosition(frame->transform().position());
        // The order matters: the sensor is moved first, the step then simulates with it in place,
        // and dispatchTriggers delivers the calls that the counter adds up.
        world.fixedUpdate();
        // Step lengths alternate in blocks of 50, so repeatability is tested with a changing time
        // step: five rounds of 50 × 0.02 + 50 × 0.017 make 9.25 seconds.
        physics.step(i % 100 < 50 ? 0.02f : 0.017f);
        physics.dispatchTriggers();
    }
    // Four values for each of three bodies, then the crate and the counter, make 14. Index 1 is
    // the frame's height and index 5 the back wheel's.
    for (const char* name : {"Frame", "BackWheel", "FrontWheel"}) {
        auto* body = bike->findChild(name)->getComponent<Rigidbody2D>();
        out.push_back(body->position().x);
        out.push_back(body->position().y);
        out.push_back(body->rotation());
        out.push_back(body->velocity().x);
    }
    out.push_back(world.find("/Level/Crate")->transform().position().x);
    out.push_back(static_cast<float>(counter.stays));
    return out;
}

TEST(SceneRide, BikeFromATemplateRidesTerrainDrawnRightToLeftAndTwoRunsAreBitIdentical) {
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("trelvex-ride-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "levels");
    std::filesystem::create_directories(root / "templates");
    std::ofstream(root / "levels" / "Level-9-9.json") << kLevel;
    std::ofstream(root / "templates" / "Bike.json") << kBike;

    const std::vector<float> first = ride(root);
    const std::vector<float> second = ride(root);
    std::filesystem::remove_all(root);
    ASSERT_EQ(first.size(), 14u);
    ASSERT_EQ(first.size(), second.size());
    // Compares the bytes, which is stricter than comparing floats: 0.0 and -0.0 would count as
    // different.
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
    EXPECT_GT(first[0], 20.0f);       // it rode forward (and pushed past the crate)
    EXPECT_GT(first[1], 0.5f);        // on top of the terrain, not through it
    EXPECT_GT(first[5], 0.3f);        // rear wheel above ground
    EXPECT_GT(first.back(), 400.0f);  // the sensor stayed on the ground nearly every step
}

}  // namespace
}  // namespace engine
