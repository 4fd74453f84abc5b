/*
 * Covers the screen at once on showing and leaves in one of three ways: immediately, by a fade, or
 * by the bike transition. The exit tweens and the delayed finish share the tag from hideId, so a
 * new show can cancel them before it resets the parts. The base hide step runs only from
 * finishHiding.
 */
#include "game/ui/UiRefsLoading.h"

#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/ui/ScreenParts.h"
#include "game/util/DelayedExecutions.h"

namespace Trelvex {

// The object's name is part of the tag so that screens with different names do not cancel each
// other's hides.
std::string UiRefsLoading::hideId() const {
    return "hide" + screenObject().name();
}

void UiRefsLoading::OnShowMe() {
    UiRefs::OnShowMe();
    setIsInteractable(true);
    engine::Tweens& tweens = world().tweens();
    // Both cancellations are needed: a surviving tween would go on moving or fading the parts
    // reset below, and a surviving delayed call would still run finishHiding.
    tweens.killTag(hideId());
    if (delayedExecutions != nullptr) {
        delayedExecutions->CancelDelayedExecution({hideId()});
    }
    if (BikePicture) {
        BikePicture->anchoredPosition = bikeStartPosition;
        BikePicture->gameObject().setActive(true);
    }
    if (Content) {
        Content->anchoredPosition = {};
    }
    showPart(LoadingIcon, true);
    showPart(Logo, true);
    if (auto* g = group()) {
        g->alpha = 1.0f;
    }
}

void UiRefsLoading::OnHideMe() {
    setIsInteractable(false);
    showPart(LoadingIcon, false);
    showPart(Logo, false);
    if (!HideSlowlyNextTime || delayedExecutions == nullptr || !isActiveAndEnabled()) {
        finishHiding();
        return;
    }
    // Used up by one slow hide; the next hide is immediate unless the flag is set again.
    HideSlowlyNextTime = false;
    // The finish waits for the chosen exit: 0.5 seconds for the fade, 2.2 for the transition,
    // whose content tween ends at 0.5 + 1.5 = 2.0.
    float after = FADE_SECONDS;
    if (ShowTransition) {
        runTransition();
        after = TRANSITION_SECONDS;
    } else if (auto* g = group()) {
        engine::tweenAlpha(world().tweens(), *g, 0.0f, FADE_SECONDS).tag(hideId());
    }
    delayedExecutions->ExecuteDelayed(
        this, [this] { finishHiding(); }, after, hideId(), true);
}

void UiRefsLoading::runTransition() {
    transitionShowing_ = true;
    engine::Tweens& tweens = world().tweens();
    if (BikePicture) {
        // The callback holds a handle and tests it, as the picture may be gone when the tween
        // completes.
        engine::Handle<engine::RectTransform> bike = BikePicture;
        engine::tweenAnchoredPosition(tweens, *BikePicture, BIKE_TARGET, BIKE_SECONDS)
            .ease(engine::Ease::InQuad)
            .tag(hideId())
            .onComplete([bike] {
                if (bike)
                    bike->gameObject().setActive(false);
            });
    }
    if (Content) {
        engine::tweenAnchoredPosition(tweens, *Content, CONTENT_TARGET, CONTENT_SECONDS)
            .delay(CONTENT_DELAY)
            .ease(engine::Ease::InOutQuad)
            .tag(hideId());
    }
    // Comes at 2.1 seconds, just before finishHiding at 2.2. Resetting ShowTransition makes the
    // next slow hide a fade unless the transition is requested again.
    delayedExecutions->ExecuteDelayed(
        this, [this] { ShowTransition = transitionShowing_ = false; }, TRANSITION_ENDS_AFTER,
        "transition" + screenObject().name(), true);
}

void UiRefsLoading::finishHiding() {
    transitionShowing_ = false;
    // If the screen has been shown again since, the base hide step must not run.
    if (!isShown()) {
        UiRefs::OnHideMe();
    }
}

void UiRefsLoading::Update() {
    if (!transitionShowing_) {
        return;
    }
    for (const auto& wheel : {BackWheel, FrontWheel}) {
        if (wheel) {
            engine::Transform& t = wheel->transform();
            // The step is per frame, not per second: a full turn takes 36 updates, so the speed
            // follows the frame rate.
            t.setLocalEulerZ(t.localEulerZ() - WHEEL_DEGREES_PER_FRAME);
        }
    }
}

}  // namespace Trelvex
