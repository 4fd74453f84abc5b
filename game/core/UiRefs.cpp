#include "game/core/UiRefs.h"

#include <stdexcept>
#include <string>

#include "engine/platform/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"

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

std::string UiRefs::text(std::string_view key) const {
    return localize ? localize(key) : std::string(key);
}

void UiRefs::localizeTexts() {
    const std::function<void(engine::GameObject&)> visit = [&](engine::GameObject& object) {
        for (engine::Label* label : object.getComponents<engine::Label>()) {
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

void UiRefs::OnShowMe() {
    localizeTexts();
    screenObject().setActive(true);
    if (defaultSelected) {
        if (auto* events = world().findObjectOfType<engine::EventSystem>()) {
            events->setSelected(defaultSelected.get());
        }
    }
}

void UiRefs::OnHideMe() {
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
