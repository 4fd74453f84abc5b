/*
 * Draws background scenery as coloured polygons that shift with the camera to suggest depth, and a
 * sky gradient behind a view. Pieces are triangulated and measured once when added; each draw then
 * works out the layer's shift, skips pieces outside the view and paints the others in the order
 * they were added.
 */
#include "game/level/DepthLayer.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/Triangulate.h"
#include "engine/scene/GameObject.h"

namespace Trelvex {

using engine::Vec2;

void DepthLayer::addPiece(std::vector<Vec2> points, engine::Color color) {
    if (points.size() < 3) {
        return;
    }
    Piece p;
    // Must come before the points are moved into the piece below.
    p.triangles = engine::triangulatePolygon(points);
    p.convex = engine::isConvexOutline(points);
    p.x0 = p.x1 = points[0].x;
    for (const Vec2& v : points) {
        p.x0 = std::min(p.x0, v.x);
        p.x1 = std::max(p.x1, v.x);
    }
    p.points = std::move(points);
    p.color = color;
    pieces_.push_back(std::move(p));
}

Vec2 DepthLayer::offsetFor(Vec2 camera) const {
    // The first camera position seen becomes the zero point, where the layer sits unshifted.
    if (!reference_) {
        reference_ = camera;
    }
    // At rate 0.25, a camera move of 8 shifts the layer by 6, so it slides past by only 2; at rate
    // 1 it stays fixed in the world.
    const float follow = 1.0f - rate;
    return {(camera.x - reference_->x) * follow, (camera.y - reference_->y) * follow};
}

void DepthLayer::draw(engine::WorldDrawContext& context) {
    const engine::Vec3 at = context.camera.transform().position();
    const engine::Rect view = context.camera.visibleWorldRect();
    Vec2 shift = offsetFor({at.x, at.y});
    if (onViewBottom) {
        // Cancels the layer's own height, putting its origin on the view's lower edge whatever the
        // camera's height.
        shift.y = view.y - localToWorld().ty;
    }
    const engine::Affine2 toWorld = engine::Affine2::translation(shift) * localToWorld();
    context.painter.setTransform(context.worldToPixel * toWorld);
    // The view is brought into the layer's own space, where the pieces' x0 and x1 were measured.
    const engine::Rect local = boundsOf(toWorld.inverse(), view);
    const float margin = local.width * 0.1f;
    for (const Piece& p : pieces_) {
        if (p.x1 < local.x - margin || p.x0 > local.x + local.width + margin) {
            continue;
        }
        if (p.convex) {
            context.painter.fillConvex(p.points, p.color);
        } else {
            context.painter.fillTriangles(p.points, p.triangles, p.color);
        }
    }
}

void SkyGradient::draw(engine::WorldDrawContext& context) {
    const engine::Rect v = context.camera.visibleWorldRect();
    // A margin for the roll of the camera while the booster fires.
    const float mx = v.width * 0.25f, my = v.height * 0.25f;
    const float x0 = v.x - mx, x1 = v.x + v.width + mx;
    // For a view from 0 to 10 the colour rows lie at -2.5, 5.5 and 12.5.
    const float y0 = v.y - my, ym = v.y + v.height * 0.55f, y1 = v.y + v.height + my;
    const Vec2 points[6] = {{x0, y0}, {x1, y0}, {x0, ym}, {x1, ym}, {x0, y1}, {x1, y1}};
    const engine::Color colors[6] = {horizon, horizon, middle, middle, top, top};
    // Two triangles per band; both bands share points 2 and 3, so the colours meet without a step.
    static constexpr uint32_t kIndices[12] = {0, 1, 2, 2, 1, 3, 2, 3, 4, 4, 3, 5};
    context.painter.setTransform(context.worldToPixel);
    context.painter.fillTriangles(points, kIndices, colors, engine::Color::white());
}

}  // namespace Trelvex
