#include "engine/ui/Label.h"

#include <cmath>

#include "engine/ui/UiTree.h"

namespace engine {

void Label::drawUi(UiDrawContext& context, const UiElement& element) {
    const float alpha = color.a * element.group.alpha;
    if (alpha <= 0.0f || text().empty())
        return;
    const Affine2 toPixel = context.canvasToPixel * element.localToCanvas;
    const float scale = toPixel.uniformScale();
    TextLayoutOptions& o = block_.options();
    o.style.pixelSize = static_cast<int>(std::lround(fontSize * scale));
    o.style.weight = bold ? FontWeight::Bold : FontWeight::Regular;
    o.horizontal = horizontalAlign;
    o.vertical = verticalAlign;
    o.wrap = wrap;
    o.lineSpacing = lineSpacing;
    if (o.style.pixelSize < 1)
        return;
    // The rectangle's corners in pixels; the text box is their bounds.
    const Rect r = element.rect;
    const Rect px = boundsOf(toPixel, r);
    block_.draw(context.painter, {px.x, px.y}, {px.width, px.height}, color.withAlpha(1.0f), alpha,
                context.icons);
}

}  // namespace engine
