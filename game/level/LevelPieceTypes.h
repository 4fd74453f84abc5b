#pragma once

namespace engine {
class ComponentRegistry;
}

namespace Trelvex {

// Registers the level pieces beside the triggers: the timed obstacles, the chain roads, the
// barrel, goal banner, gravity changer, tutorial sign and eagle, and the ambient motions.
void registerLevelPieceComponents(engine::ComponentRegistry& registry);

}  // namespace Trelvex
