/*
 * Moves a button with the finger while keeping it on its parent and tied to a corner. A drag runs
 * from onBeginDrag, which notes the finger and the starting place, through onDrag and dragBy, to
 * onEndDrag, which may restore that place before it tells the listener. The geometry is done in
 * the parent's space with the button's scale included, so limits and overlaps match what is seen.
 */
#include "game/ui/UIDragable.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"

namespace Trelvex {

float overlapArea(const engine::Rect& a, const engine::Rect& b) {
    const float w = std::min(a.xMax(), b.xMax()) - std::max(a.x, b.x);
    const float h = std::min(a.yMax(), b.yMax()) - std::max(a.y, b.y);
    // Both sides must be positive: two negative ones, from rectangles apart in both directions,
    // would multiply to a positive area.
    return w > 0.0f && h > 0.0f ? w * h : 0.0f;
}

engine::RectTransform* UIDragable::rect() const {
    return gameObject().getComponent<engine::RectTransform>();
}

std::array<float, 4> UIDragable::GetRectData() const {
    const engine::RectTransform* r = rect();
    if (r == nullptr) {
        return {};
    }
    // anchorMin stands for anchorMax and the pivot too, since SetRectData and
    // anchorToNearestCorner set all three alike. The scale is not part of the data.
    return {r->anchorMin.x, r->anchorMin.y, r->anchoredPosition.x, r->anchoredPosition.y};
}

void UIDragable::SetRectData(const std::array<float, 4>& v) {
    if (engine::RectTransform* r = rect()) {
        r->anchorMin = r->anchorMax = r->pivot = {v[0], v[1]};
        r->anchoredPosition = {v[2], v[3]};
    }
}

void UIDragable::SetScale(float s) {
    gameObject().transform().setLocalScale({s, s, s});
}

engine::Rect UIDragable::rectInParent() const {
    const engine::RectTransform* r = rect();
    if (r == nullptr) {
        return {};
    }
    const engine::Rect parent = r->parentRect();
    const engine::Rect plain = r->rectInParent(parent);
    const engine::Vec2 pivot = r->pivotInParent(parent);
    const engine::Vec3 scale = gameObject().transform().localScale();
    // Scaling happens around the pivot: with the pivot at 100, a left edge at 60, a width of 80
    // and a scale of 1.5, the left edge moves to 40 and the width becomes 120.
    return {pivot.x + (plain.x - pivot.x) * scale.x, pivot.y + (plain.y - pivot.y) * scale.y,
            plain.width * scale.x, plain.height * scale.y};
}

engine::Vec2 UIDragable::GetOverlap(const engine::Rect& parent) const {
    const engine::Rect me = rectInParent();
    engine::Vec2 push;
    // On a parent ending at 1000, a button reaching 1050 gives -50. One that sticks out on both
    // sides is only pushed back from the right or top.
    if (me.xMax() > parent.xMax()) {
        push.x = parent.xMax() - me.xMax();
    } else if (me.x < parent.x) {
        push.x = parent.x - me.x;
    }
    if (me.yMax() > parent.yMax()) {
        push.y = parent.yMax() - me.yMax();
    } else if (me.y < parent.y) {
        push.y = parent.y - me.y;
    }
    return push;
}

float UIDragable::overlapWithSiblings() const {
    const engine::GameObject* parent = gameObject().parent();
    if (parent == nullptr) {
        return 0.0f;
    }
    const engine::Rect me = rectInParent();
    float area = 0.0f;
    for (const auto& child : parent->children()) {
        // The button would overlap itself completely, and a hidden one is not in the way.
        if (child.get() == &gameObject() || !child->activeSelf()) {
            continue;
        }
        if (const auto* other = child->getComponent<UIDragable>()) {
            area += overlapArea(me, other->rectInParent());
        }
    }
    return area;
}

void UIDragable::anchorToNearestCorner() {
    engine::RectTransform* r = rect();
    if (r == nullptr) {
        return;
    }
    // Both rectangles are read before the anchors change, because they depend on them.
    const engine::Rect parent = r->parentRect();
    const engine::Rect me = rectInParent();
    const engine::Vec2 centre = me.center();
    const engine::Vec2 anchor{centre.x - parent.center().x <= 0.0f ? 0.0f : 1.0f,
                              centre.y - parent.center().y <= 0.0f ? 0.0f : 1.0f};
    // The corner of the element on the anchor's side stays where it is on screen.
    const engine::Vec2 corner{me.x + anchor.x * me.width, me.y + anchor.y * me.height};
    // The pivot moves to the corner that stays, so a scaled button does not jump either. On a
    // parent from 0 to 1000, a button from 700 to 800 has its centre right of 500: anchor 1,
    // corner 800, anchored position -200.
    r->anchorMin = r->anchorMax = r->pivot = anchor;
    r->anchoredPosition = {corner.x - (parent.x + anchor.x * parent.width),
                           corner.y - (parent.y + anchor.y * parent.height)};
}

void UIDragable::dragBy(engine::Vec2 screenDelta) {
    engine::RectTransform* r = rect();
    if (r == nullptr || !IsDragable) {
        return;
    }
    r->moveByScreenDelta(screenDelta);
    // The move may have left the parent, so the push back comes before the corner is chosen from
    // the final place.
    r->anchoredPosition += GetOverlap(r->parentRect());
    anchorToNearestCorner();
}

void UIDragable::dropOrReturn() {
    // A button may pass over the others on its way, but is never left under one: dropped
    // there, it goes back to where the drag began.
    if (overlapWithSiblings() > 0.0f) {
        SetRectData(dragStart_);
    }
}

void UIDragable::onBeginDrag(const engine::PointerEvent& event) {
    // From where the finger went down: the drag only begins once it has moved a little, and
    // the button must not lag behind by that much.
    lastMousePosition = event.pressPosition;
    dragStart_ = GetRectData();
}

void UIDragable::onDrag(const engine::PointerEvent& event) {
    if (!IsDragable) {
        return;
    }
    dragBy(event.position - lastMousePosition);
    // Updated even when the edge held the button back, so it follows at once when the finger turns
    // round.
    lastMousePosition = event.position;
}

void UIDragable::onEndDrag(const engine::PointerEvent& event) {
    (void)event;
    if (!IsDragable) {
        return;
    }
    // Before the callback, so that the listener reads the place the button really ends up in.
    dropOrReturn();
    if (OnDragEnded) {
        OnDragEnded();
    }
}

}  // namespace Trelvex
