#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace engine {

void LayoutGroup::arrange() {
    RectTransform* self = getComponent<RectTransform>();
    if (!self)
        return;
    // Children hang from the element's top-left corner; y grows downwards from there.
    float x = padding, y = padding, rowHeight = 0.0f, widest = 0.0f, lowest = 0.0f;
    int index = 0;
    for (const auto& child : gameObject().children()) {
        if (!child->activeSelf())
            continue;
        RectTransform* rt = child->getComponent<RectTransform>();
        if (!rt)
            continue;
        rt->anchorMin = rt->anchorMax = {0, 1};
        rt->pivot = {0, 1};
        if (kind == Kind::Grid)
            rt->sizeDelta = cellSize;
        const Vec2 size = rt->sizeDelta;
        if (kind == Kind::Grid && index > 0 && index % std::max(1, columns) == 0) {
            x = padding;
            y += rowHeight + spacing.y;
            rowHeight = 0.0f;
        }
        rt->anchoredPosition = {x, -y};
        widest = std::max(widest, x + size.x);
        lowest = std::max(lowest, y + size.y);
        if (kind == Kind::Column) {
            y += size.y + spacing.y;
        } else {
            x += size.x + spacing.x;
            rowHeight = std::max(rowHeight, size.y);
        }
        ++index;
    }
    if (!fitContent || index == 0)
        return;
    // Grow only along the free axes (a stretched axis keeps its parent's size).
    const Vec2 needed{widest + padding, lowest + padding};
    if (self->anchorMin.x == self->anchorMax.x)
        self->sizeDelta.x = needed.x;
    if (self->anchorMin.y == self->anchorMax.y)
        self->sizeDelta.y = needed.y;
}

}  // namespace engine
