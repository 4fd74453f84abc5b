#pragma once

namespace engine {
class ComponentRegistry;
}  // namespace engine

namespace Trelvex {

// The online screens outside races: the events screen, its list buttons, the event details
// and the account overlay, as layouts name them.
void registerEventScreenComponents(engine::ComponentRegistry& registry);

}  // namespace Trelvex
