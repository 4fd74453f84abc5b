#pragma once

namespace engine {
class ComponentRegistry;
}

namespace Trelvex {

// "Trigger2D", "TriggerInLevel", "ItemInLevel" and "TriggerAreaInLevel" for scene files
// (settings in docs/levels.md).
void registerLevelComponents(engine::ComponentRegistry& registry);

}  // namespace Trelvex
