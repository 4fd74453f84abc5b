#pragma once

namespace engine {
class ComponentRegistry;
}  // namespace engine

namespace Trelvex {

// The events screen, its list buttons and the event details, as layouts name them.
void registerEventScreenComponents(engine::ComponentRegistry& registry);

}  // namespace Trelvex
