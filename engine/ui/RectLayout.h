#pragma once
#include <cmath>

#include "engine/render/Geometry.h"

namespace engine {

// How an element sits in its parent's rectangle. Anchors are fractions of the parent's
// rectangle; with both anchors equal the element has a fixed size (sizeDelta), with them
// apart it stretches and sizeDelta is added to the stretched size. The pivot (a fraction of
// the element's own rectangle) is placed at the anchors' reference point plus
// anchoredPosition; scaling and rotation turn about the pivot.
struct RectLayout {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100.0f, 100.0f};

    Vec2 size(const Rect& parent) const {
        return {(anchorMax.x - anchorMin.x) * parent.width + sizeDelta.x,
                (anchorMax.y - anchorMin.y) * parent.height + sizeDelta.y};
    }
    // Where the pivot lands, in the parent's space.
    Vec2 pivotInParent(const Rect& parent) const {
        const Vec2 lo{parent.x + anchorMin.x * parent.width,
                      parent.y + anchorMin.y * parent.height};
        const Vec2 span{(anchorMax.x - anchorMin.x) * parent.width,
                        (anchorMax.y - anchorMin.y) * parent.height};
        return {lo.x + span.x * pivot.x + anchoredPosition.x,
                lo.y + span.y * pivot.y + anchoredPosition.y};
    }
    // The element's rectangle in the parent's space, before its own scale and rotation.
    Rect rectInParent(const Rect& parent) const {
        const Vec2 s = size(parent);
        const Vec2 p = pivotInParent(parent);
        return {p.x - s.x * pivot.x, p.y - s.y * pivot.y, s.x, s.y};
    }
    // The element's rectangle in its own space: the pivot is the origin.
    Rect localRect(const Rect& parent) const {
        const Vec2 s = size(parent);
        return {-s.x * pivot.x, -s.y * pivot.y, s.x, s.y};
    }
};

// The scale of a canvas drawn at screenWidth x screenHeight pixels that was laid out for
// referenceWidth x referenceHeight: match 0 follows the width, 1 the height, and values
// between blend the two geometrically (so halfway between twice as wide and equally high
// is sqrt(2), not 1.5).
inline float canvasScaleFactor(float screenWidth, float screenHeight, float referenceWidth,
                               float referenceHeight, float matchWidthOrHeight) {
    if (screenWidth <= 0 || screenHeight <= 0 || referenceWidth <= 0 || referenceHeight <= 0)
        return 1.0f;
    const float lw = std::log2(screenWidth / referenceWidth);
    const float lh = std::log2(screenHeight / referenceHeight);
    return std::exp2(lw + (lh - lw) * matchWidthOrHeight);
}

}  // namespace engine
