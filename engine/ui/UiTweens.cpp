/*
 * Builds tweens for the alpha and anchored position of UI objects. Each function gives the tween a
 * getter and a setter that capture a Handle by value, not the reference passed in, so a call with
 * an empty handle reads a zero value and writes nothing. The target is also set as owner, and the
 * builder is returned so that callers can chain further settings.
 */
#include "engine/ui/UiTweens.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

TweenBuilder tweenAlpha(Tweens& tweens, CanvasGroup& group, float to, float duration) {
    Handle<CanvasGroup> h(group);
    return tweens
        .to([h] { return h ? h->alpha : 0.0f; }, to, duration,
            [h](float a) {
                if (h)
                    h->alpha = a;
            })
        .owner(&group);
}

TweenBuilder tweenAlpha(Tweens& tweens, Graphic& graphic, float to, float duration) {
    Handle<Graphic> h(graphic);
    return tweens
        .to([h] { return h ? h->alpha() : 0.0f; }, to, duration,
            [h](float a) {
                if (h)
                    h->setAlpha(a);
            })
        .owner(&graphic);
}

TweenBuilder tweenAnchoredPosition(Tweens& tweens, RectTransform& rect, Vec2 to, float duration) {
    Handle<RectTransform> h(rect);
    return tweens
        .to([h] { return h ? h->anchoredPosition : Vec2{}; }, to, duration,
            [h](Vec2 p) {
                if (h)
                    h->anchoredPosition = p;
            })
        .owner(&rect);
}

}  // namespace engine
