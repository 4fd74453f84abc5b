#pragma once
#include <memory>
#include <string_view>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/SceneLibrary.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/scene/Math.h"
#include "engine/scene/World.h"

namespace Trelvex {

class Bike;
class Character;
class PlayerDecorationInfos;

// The layers a ride needs and how they meet: the rider never hits its own bike, the
// game-over detector meets only what is on the default layer (the goal, death zones).
void defineRideLayers(engine::World& world, engine::PhysicsSystem& physics);

// Everything a ride builds on: physics components, the bike's components, the level's
// triggers and the drawing components with the bike art; riders wear hats of `hats`.
void registerRideComponents(engine::ComponentRegistry& registry,
                            std::shared_ptr<const PlayerDecorationInfos> hats = nullptr);

// The bike-and-rider template placed with its frame at `at`, reset, with physics on and
// the statistics of a bike with the given rating factors (0 = weakest).
struct SpawnedBike {
    engine::GameObject* root = nullptr;
    Bike* bike = nullptr;
    Character* rider = nullptr;
};
SpawnedBike spawnBike(engine::SceneLibrary& library, engine::Vec2 at, int bikeNr, float topSpeed,
                      float acceleration, float handling, float boost);

}  // namespace Trelvex
