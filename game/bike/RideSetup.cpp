/*
 * Prepares a world for riding and places a bike in it. One function names the collision layers and
 * switches off pairs that must not touch, one fills the component registry, and the last
 * instantiates the template, finds bike and rider by child name and sets their values.
 */
#include "game/bike/RideSetup.h"

#include "game/bike/Bike.h"
#include "game/bike/BikeArt.h"
#include "game/bike/BikeComponentTypes.h"
#include "game/bike/Character.h"
#include "game/level/LevelComponentTypes.h"
#include "game/rewind/RewindComponents.h"

namespace Trelvex {

void defineRideLayers(engine::World& world, engine::PhysicsSystem& physics) {
    auto& layers = world.layers();
    for (const char* name :
         {"Ground", "GroundColliding", "Spikes", "Bike", "Rider", "GameOverDetector"}) {
        layers.define(name);
    }
    physics.setLayerCollision("Bike", "Rider", false);
    physics.setLayerCollision("Rider", "Rider", false);
    // Runs after the names above are defined, since it skips slots that have none; a layer added
    // later needs its own call, as defineLevelLayers makes for LevelTriggers. The detector's own
    // layer is included, so two detectors ignore each other.
    for (int i = 0; i < engine::LayerRegistry::kMaxLayers; ++i) {
        const std::string& other = layers.nameOf(i);
        if (!other.empty() && other != "Default") {
            physics.setLayerCollision("GameOverDetector", other, false);
        }
    }
}

void registerRideComponents(engine::ComponentRegistry& registry,
                            std::shared_ptr<const PlayerDecorationInfos> hats) {
    engine::registerPhysicsComponents(registry);
    registerBikeComponents(registry, bikeArt(), std::move(hats));
    registerLevelComponents(registry);
    registerRewindComponents(registry);
}

SpawnedBike spawnBike(engine::SceneLibrary& library, engine::Vec2 at, int bikeNr, float topSpeed,
                      float acceleration, float handling, float boost) {
    SpawnedBike out;
    out.root = library.instantiate("BikeAndRider", engine::Vec3(at));
    // A failed instantiation gives three null pointers. Past this point bike and rider can each
    // still be null while root is set, so check them separately.
    if (out.root == nullptr) {
        return out;
    }
    if (engine::GameObject* frame = out.root->findChild("Bike")) {
        out.bike = frame->getComponent<Bike>();
    }
    if (engine::GameObject* rider = out.root->findChild("Character")) {
        out.rider = rider->getComponent<Character>();
    }
    if (out.bike != nullptr) {
        out.bike->SetBikeValues(topSpeed, acceleration, handling, boost);
        out.bike->SetBikeNr(bikeNr);
        out.bike->Reset();
        out.bike->EnablePhysics();
        out.bike->HandleTriggers = true;
    }
    if (out.rider != nullptr) {
        out.rider->SetCharNrAndDecos(bikeNr, {});
    }
    return out;
}

}  // namespace Trelvex
