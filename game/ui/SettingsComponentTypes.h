#pragma once

namespace engine {
class ComponentRegistry;
}

namespace Trelvex {

// The controls and settings screens' component types, for the layouts.
void registerSettingsScreenComponents(engine::ComponentRegistry& registry);

}  // namespace Trelvex
