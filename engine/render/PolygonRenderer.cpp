/*
 * Prepares a polygon once in setPoints, caching its triangles, convexity and local bounds, so that
 * draw only picks the cheaper fill and worldBounds only transforms a box. Points therefore have to
 * change through setPoints, which renews all of these together.
 */
#include "engine/render/PolygonRenderer.h"

#include <algorithm>

#include "engine/render/Triangulate.h"

namespace engine {

void PolygonRenderer::setPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    triangles_ = triangulatePolygon(points_);
    convex_ = isConvexOutline(points_);
    if (points_.empty()) {
        localBounds_ = {};
        return;
    }
    float x0 = points_[0].x, x1 = x0, y0 = points_[0].y, y1 = y0;
    for (const Vec2& p : points_) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    // Half the line lies outside the outline. The width is read now, so one set later enters the
    // bounds at the next setPoints.
    const float pad = outlineWidth * 0.5f;
    localBounds_ = {x0 - pad, y0 - pad, x1 - x0 + 2 * pad, y1 - y0 + 2 * pad};
}

void PolygonRenderer::draw(WorldDrawContext& context) {
    if (points_.size() < 2)
        return;
    context.painter.setTransform(context.worldToPixel * localToWorld());
    if (convex_)
        context.painter.fillConvex(points_, color);  // whole, where the backend fills so
    else
        context.painter.fillTriangles(points_, triangles_, color);
    // Drawn after the fill so the line lies on top; it also appears when the fill is fully
    // transparent.
    if (outlineWidth > 0.0f)
        context.painter.strokePolyline(points_, outlineWidth, outlineColor, outlineClosed);
}

Rect PolygonRenderer::worldBounds() const {
    // A tiny non-empty box keeps a polygon without points from counting as "always draw".
    if (points_.empty())
        return {0, 0, 1e-6f, 1e-6f};
    return boundsOf(localToWorld(), localBounds_);
}

}  // namespace engine
