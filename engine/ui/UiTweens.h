#pragma once
#include "engine/render/Geometry.h"
#include "engine/tween/Tweens.h"

namespace engine {

class CanvasGroup;
class Graphic;
class RectTransform;

// Tweens of UI values, owned by their target so they end quietly when it is destroyed. They
// start from the value the target has when the tween starts (after any delay).
TweenBuilder tweenAlpha(Tweens& tweens, CanvasGroup& group, float to, float duration);
TweenBuilder tweenAlpha(Tweens& tweens, Graphic& graphic, float to, float duration);
TweenBuilder tweenAnchoredPosition(Tweens& tweens, RectTransform& rect, Vec2 to, float duration);

}  // namespace engine
