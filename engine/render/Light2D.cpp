/*
 * Draws a light as additive circles in world units that fade to zero alpha at radius, which is
 * also the half-size of its bounds.
 */
#include "engine/render/Light2D.h"

#include <algorithm>

#include "engine/scene/Transform.h"

namespace engine {

void Light2D::draw(WorldDrawContext& context) {
    if (intensity <= 0.0f || radius <= 0.0f)
        return;
    Painter& p = context.painter;
    p.setTransform(context.worldToPixel);
    p.setBlend(BlendMode::Additive);
    const Vec2 c = transform().position().xy();
    // Intensity scales alpha, capped at 1: intensity 2 with alpha 0.25 gives 0.5.
    const Color centre = color.withAlpha(std::min(1.0f, intensity * color.a));
    const float inner = std::clamp(innerRadius, 0.0f, radius);
    if (inner > 0.0f) {
        p.fillCircle(c, inner, centre);
        p.fillRing(c, inner, radius, centre, color.withAlpha(0));
    } else {
        p.fillRadialGradient(c, radius, centre, color.withAlpha(0));
    }
    // Puts alpha blending back so that later drawing with this painter is not added too.
    p.setBlend(BlendMode::Alpha);
}

Rect Light2D::worldBounds() const {
    const Vec2 c = transform().position().xy();
    return {c.x - radius, c.y - radius, 2 * radius, 2 * radius};
}

}  // namespace engine
