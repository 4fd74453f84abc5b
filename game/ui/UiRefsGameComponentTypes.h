#pragma once

namespace engine {
class ComponentRegistry;
}

namespace Trelvex {

// The in-game screen and its panels as layout components ("UiRefsGame", "UiRefsGamePauseCtn",
// "UiRefsGameRetryCtn", "UiRefsGameLevelFinishedCtn"). Each takes `defaultSelected`, the
// element keyboard and controller navigation starts on, and `animatedContent`, the part that
// slides in; the screens find their other parts by object name.
void registerInGameScreenComponents(engine::ComponentRegistry& registry);

}  // namespace Trelvex
