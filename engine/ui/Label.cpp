/*
 * Copies the label's settings into its text block, then measures or draws the text in pixels. Both
 * paths go through prepare, so they use the same options.
 */
#include "engine/ui/Label.h"

#include <cmath>

#include "engine/ui/UiTree.h"

namespace engine {

bool Label::prepare(float pixelScale) {
    TextLayoutOptions& o = block_.options();
    // Rounded to whole pixels: size 36 at scale 0.5 gives 18, while size 1 at 0.4 gives 0 and is
    // refused below.
    o.style.pixelSize = static_cast<int>(std::lround(fontSize * pixelScale));
    o.style.weight = bold ? FontWeight::Bold : FontWeight::Regular;
    o.horizontal = horizontalAlign;
    o.vertical = verticalAlign;
    o.wrap = wrap;
    o.lineSpacing = lineSpacing;
    return o.style.pixelSize >= 1;
}

Vec2 Label::measure(Vec2 boxPixels, float pixelScale, ITextMeasurer& measurer,
                    const VectorSpriteSheet* icons) {
    if (text().empty() || !prepare(pixelScale))
        return {};
    block_.setIcons(icons);
    const TextLayoutResult& l = block_.layout(boxPixels, measurer);
    return {l.contentWidth, l.contentHeight};
}

void Label::drawUi(UiDrawContext& context, const UiElement& element) {
    const float alpha = color.a * element.group.alpha;
    if (alpha <= 0.0f || text().empty())
        return;
    const Affine2 toPixel = context.canvasToPixel * element.localToCanvas;
    if (!prepare(toPixel.uniformScale()))
        return;
    // The rectangle's corners in pixels; the text box is their bounds.
    const Rect r = element.rect;
    const Rect px = boundsOf(toPixel, r);
    // The colour is passed opaque because its own alpha is already part of the separate alpha
    // argument.
    block_.draw(context.painter, {px.x, px.y}, {px.width, px.height}, color.withAlpha(1.0f), alpha,
                context.icons);
}

}  // namespace engine
