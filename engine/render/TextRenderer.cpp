/*
 * Converts the text's world-unit size, font and pivot to pixels on each draw and lets the text
 * block do the painting, while the bounds stay in world units.
 */
#include "engine/render/TextRenderer.h"

#include <cmath>

#include "engine/scene/Transform.h"

namespace engine {

void TextRenderer::draw(WorldDrawContext& context) {
    const float scale = transform().lossyScale().x;
    const float ppu = context.pixelsPerUnit * scale;
    block_.options().style.pixelSize = static_cast<int>(std::lround(fontSize * ppu));
    // Below half a pixel the font rounds to 0, and drawing stops.
    if (block_.options().style.pixelSize < 1)
        return;
    const Vec2 at = context.worldToPixel.apply(transform().position().xy());
    const Vec2 box = size * ppu;
    // Pixels run downwards: the box's top-left is above and left of the pivot.
    const Vec2 topLeft{at.x - box.x * pivot.x, at.y - box.y * (1.0f - pivot.y)};
    block_.draw(context.painter, topLeft, box, color, 1.0f, context.icons);
}

Rect TextRenderer::worldBounds() const {
    const Vec2 at = transform().position().xy();
    const Vec2 s = size * transform().lossyScale().x;
    // World y runs up, so the pivot applies directly, without the flip in draw.
    return {at.x - s.x * pivot.x, at.y - s.y * pivot.y, s.x, s.y};
}

}  // namespace engine
