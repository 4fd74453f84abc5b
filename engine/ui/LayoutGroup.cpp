/*
 * Places the active children in one walk with a cursor that starts at the padding, while noting
 * the furthest right and bottom edges reached. Those edges give the size needed, which is written
 * to the element on its free axes. Centring takes a second walk, because it depends on the full
 * extent of the children and on the element's final size.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void LayoutGroup::arrange() {
    RectTransform* self = getComponent<RectTransform>();
    if (!self)
        return;
    const Canvas* canvas = self->canvas();
    const bool portrait = canvas && canvas->screenHeight() > canvas->screenWidth();
    // A square screen, or an element outside a canvas, uses the normal settings.
    const Kind k = portrait && portraitKind ? *portraitKind : kind;
    // At least one column, or the remainder by `cols` below would divide by zero.
    const int cols = std::max(1, portrait && portraitColumns > 0 ? portraitColumns : columns);
    // Children hang from the element's top-left corner; y grows downwards from there.
    float x = padding, y = padding, rowHeight = 0.0f, widest = 0.0f, lowest = 0.0f;
    std::vector<RectTransform*> placed;
    for (const auto& child : gameObject().children()) {
        if (!child->activeSelf())
            continue;
        RectTransform* rt = child->getComponent<RectTransform>();
        if (!rt)
            continue;
        // With both anchors and the pivot at the top-left corner, anchoredPosition is the child's
        // own top-left corner and sizeDelta is its exact size.
        rt->anchorMin = rt->anchorMax = {0, 1};
        rt->pivot = {0, 1};
        if (k == Kind::Grid)
            rt->sizeDelta = cellSize;
        const Vec2 size = rt->sizeDelta;
        const int index = static_cast<int>(placed.size());
        // With no padding, 200 x 100 cells, spacing 10 and 3 columns, the child at index 3 starts
        // a new row at x = 0, y = 110.
        if (k == Kind::Grid && index > 0 && index % cols == 0) {
            x = padding;
            y += rowHeight + spacing.y;
            rowHeight = 0.0f;
        }
        rt->anchoredPosition = {x, -y};
        widest = std::max(widest, x + size.x);
        lowest = std::max(lowest, y + size.y);
        if (k == Kind::Column) {
            y += size.y + spacing.y;
        } else {
            x += size.x + spacing.x;
            rowHeight = std::max(rowHeight, size.y);
        }
        placed.push_back(rt);
    }
    // A group with no active children keeps its size instead of shrinking to its padding.
    if (placed.empty())
        return;
    // `widest` and `lowest` already include the left and top padding, so one more is added for the
    // far side.
    const Vec2 needed{widest + padding, lowest + padding};
    // Grow only along the free axes (a stretched axis keeps its parent's size).
    const bool growX = fitContent && self->anchorMin.x == self->anchorMax.x;
    const bool growY = fitContent && self->anchorMin.y == self->anchorMax.y;
    if (growX)
        self->sizeDelta.x = needed.x;
    if (growY)
        self->sizeDelta.y = needed.y;
    if (!center)
        return;
    // Read after sizeDelta has changed, so that it is the final size. Children larger than the
    // element get no shift and stay at the top-left padding.
    const Rect own = self->rect();
    const Vec2 shift{growX ? 0.0f : std::max(0.0f, (own.width - needed.x) * 0.5f),
                     growY ? 0.0f : std::max(0.0f, (own.height - needed.y) * 0.5f)};
    for (RectTransform* rt : placed) {
        // Across the flow each child is centred on its own: a narrow line under a wide one.
        Vec2 cross{};
        // In a column with children 300 and 100 wide, the narrow one moves right by 100. A grid
        // has no such shift.
        if (k == Kind::Column)
            cross.x = (widest - padding - rt->sizeDelta.x) * 0.5f;
        else if (k == Kind::Row)
            cross.y = -(lowest - padding - rt->sizeDelta.y) * 0.5f;
        rt->anchoredPosition += Vec2{shift.x + cross.x, -shift.y + cross.y};
    }
}

}  // namespace engine
