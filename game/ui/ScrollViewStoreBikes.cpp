/*
 * Keeps a row of items centred on one target and restyles them by their distance from the middle.
 * The target changes on two paths, the scroll rect's snap callback set up in Start and snapTo, and
 * both store the index before they report it, so the same item is not reported twice in a row.
 * Update then tells of a new drag, holds the target in the middle while nothing moves, and finally
 * sizes and fades the items.
 */
#include "game/ui/ScrollViewStoreBikes.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiLayout.h"
#include "game/ui/UiRefsStoreBikesScrollItem.h"

namespace Trelvex {

namespace {

// The centre is taken through the canvas, so the list and its items can be compared although they
// have different parents.
float centreX(const engine::GameObject& object) {
    const auto* r = object.getComponent<engine::RectTransform>();
    return r != nullptr ? r->localToCanvas().apply(r->rect().center()).x : 0.0f;
}

}  // namespace

void ScrollViewStoreBikes::Start() {
    if (!Scroll) {
        return;
    }
    Scroll->snapToChildren = true;
    Scroll->onSnapped = [this](int index) {
        // The range is checked before the casts below, since a negative index would become a huge
        // one. The current target is left out because snapTo has already reported it.
        if (index < 0 || index >= static_cast<int>(Items.size()) || index == target_) {
            return;
        }
        target_ = index;
        if (Items[static_cast<size_t>(index)] && OnObjectSnapped) {
            OnObjectSnapped(*Items[static_cast<size_t>(index)]);
        }
    };
}

// With duplicate numbers the first item wins. The -1 of a failed search can go straight to snapTo,
// which ignores it.
int ScrollViewStoreBikes::indexOf(int bikeNr) const {
    for (size_t i = 0; i < Items.size(); ++i) {
        if (Items[i] && Items[i]->BikeNr == bikeNr) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void ScrollViewStoreBikes::snapTo(int index, bool immediately) {
    if (index == target_ || index < 0 || index >= static_cast<int>(Items.size())) {
        return;
    }
    // Stored before the callback runs, so a listener that asks for the same index again returns at
    // once.
    target_ = index;
    if (Scroll) {
        const auto* self = gameObject().getComponent<engine::RectTransform>();
        if (immediately && self != nullptr && self->canvas() != nullptr) {
            // A list just shown has not been laid out yet: its items would all sit in one place.
            engine::layoutCanvas(*self->canvas());
        }
        Scroll->scrollToChild(index, immediately);
    }
    if (Items[static_cast<size_t>(index)] && OnObjectSnapped) {
        OnObjectSnapped(*Items[static_cast<size_t>(index)]);
    }
}

void ScrollViewStoreBikes::Update() {
    const bool dragging = Scroll && Scroll->isDragging();
    if (dragging && !wasDragging_ && OnScrollStart) {
        OnScrollStart();
    }
    // Remembered for the next frame, so OnScrollStart fires once per drag and not on each frame of
    // it.
    wasDragging_ = dragging;
    // At rest the chosen bike stays in the middle, also when the screen changed its shape.
    if (Scroll && !Scroll->isMoving() && target_ >= 0) {
        Scroll->scrollToChild(target_, true);
    }
    scaleItems();
}

void ScrollViewStoreBikes::scaleItems() {
    const auto* self = gameObject().getComponent<engine::RectTransform>();
    const engine::Canvas* canvas = self != nullptr ? self->canvas() : nullptr;
    const float width = canvas != nullptr ? canvas->rect().width : 1920.0f;
    // A width of zero would make the division below meaningless.
    if (self == nullptr || width <= 0.0f) {
        return;
    }
    const float middle = centreX(gameObject());
    for (const auto& item : Items) {
        if (!item) {
            continue;
        }
        engine::GameObject& object = item->gameObject();
        // The distance is a share of the canvas width: an item 192 units off on a 1920 wide canvas
        // gives d = 0.1, so scale 0.73, alpha 0.6 and no focus.
        const float d = std::fabs(centreX(object) - middle) / width;
        const float scale = std::clamp(1.0f - 2.7f * d, 0.0f, 1.0f);
        object.transform().setLocalScale({scale, scale, scale});
        // Focus needs d below about 0.037, some 71 units at a width of 1920.
        item->setFocus(scale > 0.9f);
        if (auto* group = object.getComponent<engine::CanvasGroup>()) {
            group->alpha = std::clamp(1.0f - 4.0f * d, 0.0f, 1.0f);
        }
    }
}

}  // namespace Trelvex
