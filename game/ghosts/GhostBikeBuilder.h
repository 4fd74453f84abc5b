#pragma once
#include <string_view>

#include "engine/scene/Math.h"

namespace engine {
class World;
}  // namespace engine

namespace Trelvex {

class GhostBike;

// A ghost object of that name (inactive): the bike pictures of every bike, the wheels where the
// bike has them, the booster flame and the driver's name, white over a dark shadow. The rider
// is seated by whoever knows the rider (the ride).
GhostBike& buildGhostBike(engine::World& world, engine::Vec3 frontWheel, engine::Vec3 backWheel,
                          std::string_view name);

}  // namespace Trelvex
