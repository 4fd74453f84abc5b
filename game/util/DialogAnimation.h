#pragma once
#include <functional>

#include "engine/scene/Component.h"
#include "game/util/DelayedExecutions.h"

namespace engine {
class CanvasGroup;
class RectTransform;
}  // namespace engine

namespace Trelvex {

// How every overlay screen appears and goes: a fade of its group, and on showing a slide of
// its box from yPosDelta to its resting place. The animations run on unscaled time (menus move
// while the game is paused) and are tagged with the behaviour's object name, so showing a
// screen that is still hiding takes over cleanly.
void ShowAnimatedDialogStyle(engine::Component& behaviour, DelayedExecutions& delayed,
                             float duration, engine::CanvasGroup* alphaGroup,
                             engine::RectTransform* nullLocalPositionObject, float yPosDelta);
// Fades the group out over 0.1 s and runs onComplete 0.1 real seconds later. The duration is
// taken for symmetry with showing; every screen hides at the same quick pace.
void HideAnimatedDialogStyle(engine::Component& behaviour, DelayedExecutions& delayed,
                             float duration, engine::CanvasGroup* alphaGroup,
                             std::function<void()> onComplete);

}  // namespace Trelvex
