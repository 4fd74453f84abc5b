#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Math.h"

namespace engine {
class GameObject;
class VectorSprite;
class World;
}  // namespace engine

namespace Trelvex {

class Bike;
class Character;
class GhostBike;

// What a ghost looks like: the rider's pictures where they sit on a bike at rest, relative to
// the bike's frame, and where the wheels are. Taken once from a freshly spawned bike, before
// any ride can bend the rider out of shape.
struct GhostLook {
    struct Part {
        std::string name;
        std::shared_ptr<const engine::VectorSprite> sprite;
        engine::Vec3 at{};
        float rotation = 0.0f;
        engine::Vec3 scale{1.0f, 1.0f, 1.0f};
        int order = 0;
    };
    std::vector<Part> rider;
    engine::Vec3 frontWheel{};
    engine::Vec3 backWheel{};
};

GhostLook ghostLookOf(const Bike& bike, const Character* rider);

// A ghost object of that name (inactive) with the bike pictures of every bike, the wheels, the
// booster flame, the rider and the driver's name over it.
GhostBike& buildGhostBike(engine::World& world, const GhostLook& look, std::string_view name);

}  // namespace Trelvex
