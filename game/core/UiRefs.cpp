/*
 * Shows and hides a screen by activating its object, with isShown_ as the gate that keeps a
 * repeated request from running the hooks again. The base show fills the labels, pushes the back
 * button, activates the object and selects the default element; the base hide pops and
 * deactivates. The animated variants hand the movement to the dialog animation, and the object
 * stays active until the fade has ended.
 */
#include "game/core/UiRefs.h"

#include <stdexcept>
#include <string>

#include "engine/platform/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/util/DialogAnimation.h"

namespace Trelvex {

void UiRefs::setIsShown(bool shown) {
    if (shown == isShown_) {
        return;
    }
    // Set before the hook runs, so that whatever the hook calls already sees the new state.
    isShown_ = shown;
    if (shown) {
        OnShowMe();
    } else {
        OnHideMe();
    }
}

std::string UiRefs::text(std::string_view key) const {
    return localize ? localize(key) : std::string(key);
}

void UiRefs::localizeTexts() {
    const std::function<void(engine::GameObject&)> visit = [&](engine::GameObject& object) {
        for (engine::Label* label : object.getComponents<engine::Label>()) {
            // A label without a key keeps the text it has.
            if (!label->textKey.empty()) {
                label->setText(text(label->textKey));
            }
        }
        for (const auto& child : object.children()) {
            visit(*child);
        }
    };
    visit(screenObject());
}

void UiRefs::showAnimated(float seconds, float fromY) {
    // The object has to be active already, so a subclass calls this after the base OnShowMe;
    // otherwise nothing is animated.
    if (delayedExecutions != nullptr && isActiveAndEnabled()) {
        ShowAnimatedDialogStyle(*this, *delayedExecutions, seconds, group(), animatedContent.get(),
                                fromY);
    }
}

void UiRefs::hideAnimated(float seconds) {
    if (delayedExecutions == nullptr || !isActiveAndEnabled()) {
        // Named in full to reach the base version: a plain call would go to the subclass's
        // override, which may be what called this method.
        UiRefs::OnHideMe();
        return;
    }
    // Popped now, so the button is off the stack during the fade. The callback below only
    // deactivates, as the full base hide would pop a second time.
    if (!backButtonName.empty() && onPopFromBackButtonStack) {
        onPopFromBackButtonStack();
    }
    engine::Handle<engine::GameObject> self(&screenObject());
    HideAnimatedDialogStyle(*this, *delayedExecutions, seconds, group(), [this, self] {
        // Shown again meanwhile: showing cancelled this, but be sure.
        if (self && !isShown()) {
            screenObject().setActive(false);
        }
    });
}

void UiRefs::OnShowMe() {
    localizeTexts();
    if (!backButtonName.empty() && onPushToBackButtonStack) {
        onPushToBackButtonStack(backButtonName);
    }
    screenObject().setActive(true);
    if (defaultSelected) {
        if (auto* events = world().findObjectOfType<engine::EventSystem>()) {
            events->setSelected(defaultSelected.get());
        }
    }
}

void UiRefs::OnHideMe() {
    if (!backButtonName.empty() && onPopFromBackButtonStack) {
        onPopFromBackButtonStack();
    }
    screenObject().setActive(false);
}

engine::CanvasGroup* UiRefs::group() const {
    return screenObject().getComponent<engine::CanvasGroup>();
}

bool UiRefs::isInteractable() const {
    const engine::CanvasGroup* g = group();
    return g == nullptr || g->interactable;
}

void UiRefs::setIsInteractable(bool interactable) {
    engine::CanvasGroup* g = group();
    // Setting the value it already has does not call onInteractableChanged.
    if (g == nullptr || g->interactable == interactable) {
        return;
    }
    g->interactable = interactable;
    onInteractableChanged();
}

bool UiRefs::isInteractableInHierarchy() const {
    return engine::isInteractableInHierarchy(screenObject());
}

engine::GameObject& UiRefs::gameObject() const {
    engine::Log::error(GAME_OBJECT_REFUSAL);
    throw std::logic_error(std::string(GAME_OBJECT_REFUSAL));
}

}  // namespace Trelvex
