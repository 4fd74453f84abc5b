/*
 * Moves one highlight object from element to element as the selection changes. The last selection
 * is remembered between calls, so the reparenting and layout run on a change and not every frame.
 */
#include "game/input/SelectionHighlight.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"

namespace Trelvex {

void SelectionHighlight::update(engine::GameObject* selected, InputDevice lastDevice,
                                engine::GameObject* highlight) {
    if (lastDevice == InputDevice::Touch || selected == nullptr ||
        selected == _lastSelectedGameObject.get()) {
        return;
    }
    _lastSelectedGameObject.reset(selected);
    // An object cannot become its own child or the child of its own descendant, so those
    // selections leave the highlight where it is.
    if (highlight == nullptr || highlight == selected || selected->isChildOf(*highlight)) {
        return;
    }
    highlight->setParent(selected, false);
    engine::Transform& t = highlight->transform();
    t.setLocalPosition({0.0f, 0.0f, 0.0f});
    t.setLocalScale({1.0f, 1.0f, 1.0f});
    t.setLocalRotation({});
    engine::RectTransform* rect = highlight->getComponent<engine::RectTransform>();
    if (rect == nullptr) {
        rect = &highlight->addComponent<engine::RectTransform>();
    }
    if (const auto* target = selected->getComponent<engine::RectTransform>()) {
        rect->pivot = target->pivot;
    }
    // Anchors on the parent's opposite corners with no extra size give the frame exactly the
    // parent's size.
    rect->anchorMin = {0.0f, 0.0f};
    rect->anchorMax = {1.0f, 1.0f};
    rect->sizeDelta = {0.0f, 0.0f};
    rect->anchoredPosition = {0.0f, 0.0f};
}

}  // namespace Trelvex
