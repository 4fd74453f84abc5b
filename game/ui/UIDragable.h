#pragma once
#include <array>
#include <functional>

#include "engine/render/Geometry.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class RectTransform;
}

namespace Trelvex {

// A drive button of the touch layout editor that the player drags with a finger. It stays on
// its parent's rectangle, is never left under another draggable of the same parent, and after
// each move is anchored to the corner of the parent nearest to it, so that the place it keeps
// is the same corner on every screen size.
class UIDragable final : public engine::Component, public engine::IDragHandler {
public:
    bool IsDragable = true;
    engine::Vec2 lastMousePosition;
    std::function<void()> OnDragEnded;

    // (anchor x, anchor y, anchored position x, anchored position y); the pivot sits on the
    // anchor.
    std::array<float, 4> GetRectData() const;
    void SetRectData(const std::array<float, 4>& v);
    void SetScale(float s);
    // How far to move the element (in its parent's space) to bring it back inside `parent`:
    // negative when it sticks out to the right or top, positive to the left or bottom.
    engine::Vec2 GetOverlap(const engine::Rect& parent) const;
    // The element's rectangle in its parent's space, with its scale.
    engine::Rect rectInParent() const;

    void onBeginDrag(const engine::PointerEvent& event) override;
    void onDrag(const engine::PointerEvent& event) override;
    void onEndDrag(const engine::PointerEvent& event) override;

    // Moves by a distance on screen as a drag would, kept on the parent (also for tests).
    void dragBy(engine::Vec2 screenDelta);
    // The end of a drag: back to where it began when dropped under another button.
    void dropOrReturn();

private:
    engine::RectTransform* rect() const;
    // The area of this element lying under the other draggables of the same parent.
    float overlapWithSiblings() const;
    void anchorToNearestCorner();

    std::array<float, 4> dragStart_{};
};

// The area two rectangles share (0 when they only touch).
float overlapArea(const engine::Rect& a, const engine::Rect& b);

}  // namespace Trelvex
