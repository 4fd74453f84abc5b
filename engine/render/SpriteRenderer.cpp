/*
 * Draws a sprite through the object's transform and finds its world bounds, applying the same
 * flips in both.
 */
#include "engine/render/SpriteRenderer.h"

namespace engine {

namespace {

// Multiplied in last, so the sprite mirrors about its own origin before the object's transform.
Affine2 flips(bool x, bool y) {
    return Affine2::scaling({x ? -1.0f : 1.0f, y ? -1.0f : 1.0f});
}

}  // namespace

void SpriteRenderer::draw(WorldDrawContext& context) {
    if (!sprite || color.a <= 0.0f)
        return;
    context.painter.setTransform(context.worldToPixel * localToWorld() * flips(flipX, flipY));
    if (monochrome)
        sprite->drawMonochrome(context.painter, color);
    else
        sprite->draw(context.painter, color);
}

Rect SpriteRenderer::worldBounds() const {
    if (!sprite)
        return {};
    return boundsOf(localToWorld() * flips(flipX, flipY), sprite->bounds);
}

}  // namespace engine
