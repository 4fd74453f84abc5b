#pragma once
#include <array>

#include "engine/scene/Component.h"
#include "engine/ui/RectLayout.h"

namespace engine {

class Canvas;

// The rectangle of a UI element inside its parent's rectangle (see RectLayout). The object's
// Transform adds its local scale and z rotation about the pivot; its local position is not
// used. An object under a canvas without a RectTransform passes its parent's rectangle on.
class RectTransform final : public Component, public RectLayout {
public:
    // The canvas at the root of this element's tree; null outside any canvas.
    Canvas* canvas() const;

    // The parent's rectangle in the parent's own space (the canvas rectangle at the top).
    Rect parentRect() const;
    // This element's rectangle in its own space (the pivot is the origin).
    Rect rect() const { return localRect(parentRect()); }
    // From this element's space into canvas units and into screen pixels (y up).
    Affine2 localToCanvas() const;
    Affine2 localToScreen() const;
    // Corners in screen pixels: bottom-left, top-left, top-right, bottom-right.
    std::array<Vec2, 4> screenCorners() const;
    // A screen point in this element's space; false when the element cannot be inverted
    // (zero scale).
    bool screenToLocal(Vec2 screen, Vec2& local) const;
    bool containsScreenPoint(Vec2 screen) const;
    // Moves the element by a distance measured on screen (dragging), whatever the scales and
    // rotations of its parents.
    void moveByScreenDelta(Vec2 delta);
    // The element's own placement in its parent: pivot position, z rotation and scale.
    Affine2 localToParent(const Rect& parent) const;
};

// The affine map from an object's space into canvas units (identity for the canvas object).
Affine2 uiLocalToCanvas(const GameObject& object);
// The rectangle of an object in its own space: its RectTransform's, or its parent's passed
// through for an object without one.
Rect uiRectOf(const GameObject& object);

}  // namespace engine
