#pragma once
#include <memory>

#include "engine/assets/ComponentRegistry.h"
#include "engine/render/VectorSprite.h"

namespace Trelvex {

class PlayerDecorationInfos;

// The bike, rider, sensors and detector as scene-file component types, and the drawing
// components the bike-and-rider template and the practice level use ("SpriteRenderer" with a
// sprite name from `art`, "PolygonRenderer", "ParticleSystem" with a look by name). Riders
// wear the hats of `hats` (none: no hats).
void registerBikeComponents(engine::ComponentRegistry& registry,
                            std::shared_ptr<const engine::VectorSpriteSheet> art,
                            std::shared_ptr<const PlayerDecorationInfos> hats = nullptr);

}  // namespace Trelvex
