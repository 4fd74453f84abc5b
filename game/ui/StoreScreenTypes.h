#pragma once

namespace engine {
class ComponentRegistry;
}  // namespace engine

namespace Trelvex {

// The screens of spending coins: the bike store with its list items and the out-of-coins
// dialog, as layouts name them.
void registerStoreScreenComponents(engine::ComponentRegistry& registry);

}  // namespace Trelvex
