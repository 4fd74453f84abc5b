#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class ComponentRegistry;
struct UiTheme;
}  // namespace engine

namespace Trelvex {

// The look of the screens: assets/ui/theme.json and the icon sheet assets/ui/icons.json of the
// content folder. Nothing, with `error` set, when they cannot be read.
std::optional<engine::UiTheme> loadScreenTheme(const std::filesystem::path& contentFolder,
                                               std::string* error);

// Everything a screen layout (assets/ui/*.json) may hold: the engine's UI parts and the game's
// screen controllers with the references to their parts.
void registerScreenComponents(engine::ComponentRegistry& registry,
                              std::shared_ptr<const engine::UiTheme> theme);

}  // namespace Trelvex
