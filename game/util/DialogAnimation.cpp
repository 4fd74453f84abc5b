/*
 * Fades and slides a screen in, or fades it out and then calls back. Both directions first cancel
 * whatever the same screen still has running, tweens and delayed callback alike, and then start
 * their own under the same tags. The tags come from the object's name, so two screens with equal
 * names would cancel each other's animations.
 */
#include "game/util/DialogAnimation.h"

#include <string>

#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

namespace Trelvex {
namespace {

constexpr float kHideSeconds = 0.1f;

struct Tags {
    std::string showAlpha, showPos, hide;
};

Tags tagsOf(const engine::Component& behaviour) {
    // Through the base: a screen refuses direct access to its object.
    const std::string& name = behaviour.engine::Component::gameObject().name();
    return {"showAlpha" + name, "showPos" + name, "hide" + name};
}

// Must run before new work starts, since that work carries the same tags. Cancelling a hide also
// drops its pending onComplete, so a screen shown again within the 0.1 seconds never gets that
// call.
void cancelAll(engine::Component& behaviour, DelayedExecutions& delayed, const Tags& tags) {
    delayed.CancelDelayedExecution({tags.showAlpha, tags.showPos, tags.hide});
    engine::Tweens& tweens = behaviour.world().tweens();
    tweens.killTag(tags.showAlpha);
    tweens.killTag(tags.showPos);
    tweens.killTag(tags.hide);
}

}  // namespace

void ShowAnimatedDialogStyle(engine::Component& behaviour, DelayedExecutions& delayed,
                             float duration, engine::CanvasGroup* alphaGroup,
                             engine::RectTransform* nullLocalPositionObject, float yPosDelta) {
    const Tags tags = tagsOf(behaviour);
    cancelAll(behaviour, delayed, tags);
    engine::Tweens& tweens = behaviour.world().tweens();
    if (alphaGroup != nullptr) {
        alphaGroup->alpha = 0.0f;
        engine::tweenAlpha(tweens, *alphaGroup, 1.0f, duration).tag(tags.showAlpha);
    }
    if (nullLocalPositionObject != nullptr) {
        nullLocalPositionObject->anchoredPosition = {0.0f, yPosDelta};
        engine::tweenAnchoredPosition(tweens, *nullLocalPositionObject, {0.0f, 0.0f}, duration)
            .ease(engine::Ease::OutQuad)
            .tag(tags.showPos);
    }
}

void HideAnimatedDialogStyle(engine::Component& behaviour, DelayedExecutions& delayed,
                             float duration, engine::CanvasGroup* alphaGroup,
                             std::function<void()> onComplete) {
    (void)duration;
    const Tags tags = tagsOf(behaviour);
    cancelAll(behaviour, delayed, tags);
    if (alphaGroup != nullptr) {
        engine::tweenAlpha(behaviour.world().tweens(), *alphaGroup, 0.0f, kHideSeconds)
            .tag(tags.hide);
    }
    if (onComplete) {
        // The behaviour must still be active here, otherwise ExecuteDelayed logs a warning and
        // onComplete is not run.
        delayed.ExecuteDelayed(&behaviour, std::move(onComplete), kHideSeconds, tags.hide, true);
    }
}

}  // namespace Trelvex
