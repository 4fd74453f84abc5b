/*
 * Shapes take one of two routes to the backend. Batched ones append pixel-space vertices and
 * triangle indices that flush() sends together under the current blend mode; unrotated rectangles,
 * text and, where the backend fills outlines itself, convex shapes and discs go to the renderer at
 * once. A direct call has to flush first, or shapes queued earlier would land on top of it.
 * Indices count from the start of the batch, so each batched shape offsets its own by where its
 * vertices begin.
 */
#include "engine/render/Painter.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Triangulate.h"

namespace engine {
// A batch has a single blend mode, so triangles already queued must go out under the old one
// before the new one is stored.
void Painter::setBlend(BlendMode blend) {
    if (blend == blend_)
        return;
    flush();
    blend_ = blend;
}

// Applying the transform here leaves queued vertices in pixels, so setTransform needs no flush and
// shapes from different spaces can share a batch. The returned index is valid until the next
// flush.
uint32_t Painter::add(Vec2 local, Color color) {
    vertices_.push_back({transform_.apply(local), color});
    return static_cast<uint32_t>(vertices_.size() - 1);
}

// Detail follows the size on screen: radius 10 at scale 2 is 20 pixels, giving 12 + 8 = 20
// segments.
int Painter::circleSegments(float radius) const {
    const float px = radius * transform_.uniformScale();
    return std::clamp(static_cast<int>(px * 0.6f) + 8, 8, 96);
}

void Painter::fillPolygon(std::span<const Vec2> points, Color color) {
    if (points.size() < 3 || color.a <= 0.0f)
        return;
    if (points.size() == 3) {
        fillConvex(points, color);
        return;
    }
    const std::vector<uint32_t> tris = triangulatePolygon(points);
    fillTriangles(points, tris, color);
}

void Painter::fillTriangles(std::span<const Vec2> points, std::span<const uint32_t> indices,
                            Color color) {
    if (points.empty() || color.a <= 0.0f)
        return;
    // Callers count indices from 0 within points. With 10 vertices already queued, index 2 becomes
    // 12, so base must be read before the points are added.
    const auto base = static_cast<uint32_t>(vertices_.size());
    for (Vec2 p : points) add(p, color);
    for (uint32_t i : indices)
        if (i < points.size())
            indices_.push_back(base + i);
    // Drop a half-written triangle from bad indices.
    while ((indices_.size() % 3) != 0) indices_.pop_back();
}

void Painter::fillTriangles(std::span<const Vec2> points, std::span<const uint32_t> indices,
                            std::span<const Color> colors, Color tint) {
    if (points.empty() || colors.size() != points.size() || tint.a <= 0.0f)
        return;
    const auto base = static_cast<uint32_t>(vertices_.size());
    for (size_t i = 0; i < points.size(); ++i) add(points[i], colors[i] * tint);
    for (uint32_t i : indices)
        if (i < points.size())
            indices_.push_back(base + i);
    while ((indices_.size() % 3) != 0) indices_.pop_back();
}

void Painter::fillConvex(std::span<const Vec2> points, Color color) {
    if (points.size() < 3 || color.a <= 0.0f)
        return;
    // The pixel outline needs its own buffer: fillCircle passes scratch_ in as points, and
    // clearing that here would destroy the input.
    if (renderer_.fillsConvexDirectly()) {
        flush();  // keeps the order of what came before
        pixels_.clear();
        for (Vec2 p : points) pixels_.push_back(transform_.apply(p));
        renderer_.fillConvex(pixels_, color, blend_);
        return;
    }
    const uint32_t first = add(points[0], color);
    for (size_t i = 1; i < points.size(); ++i) add(points[i], color);
    // From the topmost point (see zigzagConvex).
    const auto n = static_cast<uint32_t>(points.size());
    // Searched on transformed vertices, since a turn or flip changes which point is highest. On a
    // tie the earliest point stays.
    uint32_t top = 0;
    for (uint32_t i = 1; i < n; ++i)
        if (vertices_[first + i].position.y < vertices_[first + top].position.y)
            top = i;
    zigzagConvex(n, top, [&](uint32_t a, uint32_t b, uint32_t c) {
        indices_.insert(indices_.end(), {first + a, first + b, first + c});
    });
}

void Painter::fillCircle(Vec2 center, float radius, Color color) {
    if (radius <= 0.0f || color.a <= 0.0f)
        return;
    // A transform that keeps circles round (turns, mirrors, one scale) lets a backend that
    // fills spans itself draw the disc straight from its centre and radius.
    const Affine2& m = transform_;
    // Circles stay round when both axes of the transform are equally long and at right angles. A
    // quarter turn at scale 2 (a = 0, b = 2, c = -2, d = 0) gives squared lengths of 4 and 4 and a
    // dot product of 0, so the radius grows by sqrt(4) = 2.
    const float column = m.a * m.a + m.b * m.b;
    if (renderer_.fillsConvexDirectly() &&
        std::fabs(column - (m.c * m.c + m.d * m.d)) <= 1e-4f * column &&
        std::fabs(m.a * m.c + m.b * m.d) <= 1e-4f * column) {
        flush();  // keeps the order of what came before
        renderer_.fillDisc(m.apply(center), radius * std::sqrt(column), color, blend_);
        return;
    }
    // The same polygon as a radial gradient's rim, filled as a convex outline (see fillConvex).
    const int n = circleSegments(radius);
    scratch_.clear();
    for (int i = 0; i < n; ++i) {
        const float t = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(n);
        scratch_.push_back({center.x + std::cos(t) * radius, center.y + std::sin(t) * radius});
    }
    fillConvex(scratch_, color);
}

void Painter::fillRadialGradient(Vec2 center, float radius, Color inner, Color outer) {
    if (radius <= 0.0f || (inner.a <= 0.0f && outer.a <= 0.0f))
        return;
    const int n = circleSegments(radius);
    const uint32_t c = add(center, inner);
    for (int i = 0; i < n; ++i) {
        const float t = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(n);
        add({center.x + std::cos(t) * radius, center.y + std::sin(t) * radius}, outer);
    }
    // A fan around the centre, closed by the modulo: with n = 8 the last triangle is c, c + 8, c +
    // 1.
    for (int i = 0; i < n; ++i) {
        indices_.push_back(c);
        indices_.push_back(c + 1 + static_cast<uint32_t>(i));
        indices_.push_back(c + 1 + static_cast<uint32_t>((i + 1) % n));
    }
}

void Painter::fillRing(Vec2 center, float innerRadius, float outerRadius, Color inner,
                       Color outer) {
    if (outerRadius <= innerRadius || (inner.a <= 0.0f && outer.a <= 0.0f))
        return;
    const int n = circleSegments(outerRadius);
    const auto base = static_cast<uint32_t>(vertices_.size());
    for (int i = 0; i < n; ++i) {
        const float t = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(n);
        const Vec2 d{std::cos(t), std::sin(t)};
        add(center + d * innerRadius, inner);
        add(center + d * outerRadius, outer);
    }
    // Inner points sit at even offsets with their outer partner right after, so each pair of
    // triangles fills the quad between two neighbouring spokes.
    for (int i = 0; i < n; ++i) {
        const uint32_t a = base + static_cast<uint32_t>(i * 2);
        const uint32_t b = base + static_cast<uint32_t>(((i + 1) % n) * 2);
        indices_.insert(indices_.end(), {a, a + 1, b, b, a + 1, b + 1});
    }
}

void Painter::fillRect(const Rect& rect, Color color) {
    if (color.a <= 0.0f)
        return;
    if (transform_.b == 0.0f && transform_.c == 0.0f) {
        // Unrotated: one filled rectangle of the backend, in order with the batch before it.
        flush();
        // A flip swaps the mapped corners, hence the minimum and the absolute size: y from 0 to 1
        // landing on 600 and 500 gives top 500, height 100.
        const Vec2 p0 = transform_.apply({rect.x, rect.y});
        const Vec2 p1 = transform_.apply({rect.xMax(), rect.yMax()});
        renderer_.fillRect({std::min(p0.x, p1.x), std::min(p0.y, p1.y), std::fabs(p1.x - p0.x),
                            std::fabs(p1.y - p0.y)},
                           color, blend_);
        return;
    }
    const Vec2 pts[4] = {
        {rect.x, rect.y}, {rect.xMax(), rect.y}, {rect.xMax(), rect.yMax()}, {rect.x, rect.yMax()}};
    fillConvex(pts, color);
}

void Painter::fillRoundedRect(const Rect& rect, float radius, Color color) {
    // Two arcs have to fit along each side, so a 10 x 4 rectangle asked for radius 5 gets 2.
    radius = std::min({radius, rect.width * 0.5f, rect.height * 0.5f});
    if (radius <= 0.0f) {
        fillRect(rect, color);
        return;
    }
    const int perCorner = std::max(2, circleSegments(radius) / 4);
    scratch_.clear();
    const Vec2 centres[4] = {{rect.xMax() - radius, rect.y + radius},
                             {rect.xMax() - radius, rect.yMax() - radius},
                             {rect.x + radius, rect.yMax() - radius},
                             {rect.x + radius, rect.y + radius}};
    // Each arc starts at the angle where the previous one ended (-90 to 0 degrees, then 0 to 90,
    // and so on), which keeps the outline in order and convex. Both arc ends are included, so the
    // straight sides are the gaps between arcs.
    for (int corner = 0; corner < 4; ++corner) {
        const float start = -0.5f * kPi + static_cast<float>(corner) * 0.5f * kPi;
        for (int i = 0; i <= perCorner; ++i) {
            const float t =
                start + 0.5f * kPi * static_cast<float>(i) / static_cast<float>(perCorner);
            scratch_.push_back({centres[corner].x + std::cos(t) * radius,
                                centres[corner].y + std::sin(t) * radius});
        }
    }
    const std::vector<Vec2> outline = scratch_;
    fillConvex(outline, color);
}

void Painter::strokePolyline(std::span<const Vec2> points, float width, Color color, bool closed) {
    const size_t n = points.size();
    if (n < 2 || width <= 0.0f || color.a <= 0.0f)
        return;
    const float half = width * 0.5f;
    const size_t segments = closed ? n : n - 1;
    // Direction of the segment leaving point i, wrapping round for closed lines. Two equal points
    // have no direction; +x stands in to avoid dividing by zero.
    auto dir = [&](size_t i) {
        const Vec2 d = points[(i + 1) % n] - points[i];
        const float len = d.length();
        return len > 0.0f ? d / len : Vec2{1.0f, 0.0f};
    };
    const auto base = static_cast<uint32_t>(vertices_.size());
    // Every point yields one vertex on either side of the line, shared by the segments that meet
    // there. An end of an open line uses its only segment for both directions, so it is cut off
    // square.
    for (size_t i = 0; i < n; ++i) {
        Vec2 normal;
        const bool hasPrev = closed || i > 0;
        const bool hasNext = closed || i + 1 < n;
        const Vec2 dNext = hasNext ? dir(i) : dir(i - 1);
        const Vec2 dPrev = hasPrev ? dir((i + n - 1) % n) : dNext;
        const Vec2 nPrev{-dPrev.y, dPrev.x}, nNext{-dNext.y, dNext.x};
        Vec2 miter = nPrev + nNext;
        const float ml = miter.length();
        // The line doubles back on itself: the normals cancel and leave no mitre direction.
        if (ml < 1e-4f) {
            normal = nNext * half;
        } else {
            // The offset is lengthened to keep both edges half a width from the line. Turning from
            // +x to +y, the normals are (0, 1) and (-1, 0), their mitre has a dot product of 0.707
            // with either, and the offset becomes (-half, half).
            miter = miter / ml;
            // Sharp corners would throw the mitre far out; four widths is plenty.
            const float scale =
                std::min(half / std::max(Vec2::dot(miter, nNext), 0.125f), half * 4.0f);
            normal = miter * scale;
        }
        add(points[i] + normal, color);
        add(points[i] - normal, color);
    }
    for (size_t s = 0; s < segments; ++s) {
        const uint32_t a = base + static_cast<uint32_t>(s * 2);
        const uint32_t b = base + static_cast<uint32_t>(((s + 1) % n) * 2);
        indices_.insert(indices_.end(), {a, a + 1, b, b, a + 1, b + 1});
    }
}

void Painter::drawText(const TextStyle& style, std::string_view utf8, Vec2 localTopLeft,
                       Color color) {
    // Text bypasses the batch, so queued shapes go first to stay beneath it. Only the anchor is
    // transformed; the style is passed on unchanged.
    flush();
    renderer_.drawText(style, utf8, transform_.apply(localTopLeft), color);
}

void Painter::flush() {
    // Vertices without indices are dropped undrawn. The counter covers triangle batches, not the
    // direct calls to the renderer.
    if (!indices_.empty()) {
        renderer_.drawTriangles(vertices_, indices_, blend_);
        ++flushes_;
    }
    vertices_.clear();
    indices_.clear();
}

}  // namespace engine
