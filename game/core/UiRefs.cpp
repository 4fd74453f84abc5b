#include "game/core/UiRefs.h"

#include <stdexcept>
#include <string>

#include "engine/platform/Log.h"

namespace Trelvex {

void UiRefs::setIsShown(bool shown) {
    if (shown == isShown_) {
        return;
    }
    isShown_ = shown;
    if (shown) {
        OnShowMe();
    } else {
        OnHideMe();
    }
}

void UiRefs::OnShowMe() {
    screenObject().setActive(true);
}

void UiRefs::OnHideMe() {
    screenObject().setActive(false);
}

bool UiRefs::isInteractable() const {
    return interactable_;
}

void UiRefs::setIsInteractable(bool interactable) {
    if (interactable == interactable_) {
        return;
    }
    interactable_ = interactable;
    onInteractableChanged();
}

bool UiRefs::isInteractableInHierarchy() const {
    return interactable_;
}

engine::GameObject& UiRefs::gameObject() const {
    engine::Log::error(GAME_OBJECT_REFUSAL);
    throw std::logic_error(std::string(GAME_OBJECT_REFUSAL));
}

}  // namespace Trelvex
