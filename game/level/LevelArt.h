#pragma once
#include <memory>
#include <string_view>

#include "engine/render/VectorSprite.h"

namespace Trelvex {

// Pictures of the level pieces that swap their sprite as they change: "barrel",
// "barrel-pressurized", "barrel-exploded", "goal", "goal-broken", "sign", "eagle",
// "grass", "tree". Drawn in units of the bike (9 between the axles), centred on the origin.
std::shared_ptr<const engine::VectorSpriteSheet> levelArt();

// The sprite of that name in the level art, or null.
std::shared_ptr<const engine::VectorSprite> levelSprite(std::string_view name);

}  // namespace Trelvex
