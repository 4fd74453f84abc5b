#include "game/ui/ScreenComponentTypes.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/UiTheme.h"
#include "game/ui/UiRefsGameComponentTypes.h"

namespace Trelvex {

std::optional<engine::UiTheme> loadScreenTheme(const std::filesystem::path& contentFolder,
                                               std::string* error) {
    return engine::UiTheme::load(contentFolder / "ui", error);
}

void registerScreenComponents(engine::ComponentRegistry& registry,
                              std::shared_ptr<const engine::UiTheme> theme) {
    engine::registerUiComponents(registry, std::move(theme));
    registerInGameScreenComponents(registry);
}

}  // namespace Trelvex
