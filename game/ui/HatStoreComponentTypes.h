#pragma once
namespace engine {
class ComponentRegistry;
}

namespace Trelvex {

// The hat store's screen as a layout component ("UiRefsStoreDecorations") with the references
// to its parts.
void registerHatStoreComponents(engine::ComponentRegistry& registry);

}  // namespace Trelvex
