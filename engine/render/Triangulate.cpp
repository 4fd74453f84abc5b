#include "engine/render/Triangulate.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Strictly inside or on the edges of the counter-clockwise triangle abc.
bool insideTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return Vec2::cross(b - a, p - a) >= 0.0f && Vec2::cross(c - b, p - b) >= 0.0f &&
           Vec2::cross(a - c, p - c) >= 0.0f;
}

// Whether the counter-clockwise ring without collinear corners turns left at every corner and
// goes up and down only once (a star turns left everywhere too, but winds more than once).
bool convexRing(std::span<const Vec2> polygon, const std::vector<uint32_t>& ring) {
    const size_t n = ring.size();
    int directionChanges = 0;
    float lastDy = 0.0f;
    for (size_t i = 0; i < n; ++i) {
        const Vec2 a = polygon[ring[i]], b = polygon[ring[(i + 1) % n]];
        const Vec2 c = polygon[ring[(i + 2) % n]];
        if (!(Vec2::cross(b - a, c - b) > 0.0f))
            return false;
        const float dy = b.y - a.y;
        if (dy != 0.0f) {
            if (lastDy != 0.0f && (dy > 0.0f) != (lastDy > 0.0f))
                ++directionChanges;
            lastDy = dy;
        }
    }
    return directionChanges <= 2;
}

}  // namespace

float signedArea2(std::span<const Vec2> polygon) {
    float area = 0.0f;
    const size_t n = polygon.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++) area += Vec2::cross(polygon[j], polygon[i]);
    return area;
}

namespace {

// The outline's corners without repeated points, counter-clockwise (y up); empty when fewer
// than three remain. `clockwise` tells whether they were reversed.
std::vector<uint32_t> ringOf(std::span<const Vec2> polygon, bool& clockwise) {
    std::vector<uint32_t> ring;
    ring.reserve(polygon.size());
    for (uint32_t i = 0; i < polygon.size(); ++i) {
        if (!ring.empty() && polygon[ring.back()] == polygon[i])
            continue;
        ring.push_back(i);
    }
    while (ring.size() > 1 && polygon[ring.front()] == polygon[ring.back()]) ring.pop_back();
    if (ring.size() < 3)
        return {};
    clockwise = signedArea2(polygon) < 0.0f;
    if (clockwise)
        std::reverse(ring.begin(), ring.end());
    return ring;
}

// The ring's corners without collinear middle points when it is convex, else nothing.
std::vector<uint32_t> convexCorners(std::span<const Vec2> polygon,
                                    const std::vector<uint32_t>& ring) {
    std::vector<uint32_t> corners;
    for (size_t k = 0; k < ring.size(); ++k) {
        const Vec2 a = polygon[ring[(k + ring.size() - 1) % ring.size()]], b = polygon[ring[k]];
        const Vec2 c = polygon[ring[(k + 1) % ring.size()]];
        if (Vec2::cross(b - a, c - b) != 0.0f)
            corners.push_back(ring[k]);
    }
    if (corners.size() < 3 || !convexRing(polygon, corners))
        corners.clear();
    return corners;
}

}  // namespace

bool isConvexOutline(std::span<const Vec2> polygon) {
    bool clockwise = false;
    const std::vector<uint32_t> ring = ringOf(polygon, clockwise);
    return !ring.empty() && !convexCorners(polygon, ring).empty();
}

std::vector<uint32_t> triangulatePolygon(std::span<const Vec2> polygon) {
    std::vector<uint32_t> out;
    // Working ring of indices without repeated neighbours. Ear tests below assume
    // counter-clockwise order; a clockwise outline is walked backwards and its triangles
    // flipped back on output so they keep the input's winding.
    bool clockwise = false;
    std::vector<uint32_t> ring = ringOf(polygon, clockwise);
    if (ring.empty())
        return out;
    out.reserve((ring.size() - 2) * 3);

    auto emit = [&](uint32_t a, uint32_t b, uint32_t c) {
        if (clockwise)
            std::swap(b, c);
        out.push_back(a);
        out.push_back(b);
        out.push_back(c);
    };

    const std::vector<uint32_t> corners = convexCorners(polygon, ring);
    if (!corners.empty()) {
        uint32_t top = 0;
        for (uint32_t k = 1; k < corners.size(); ++k)
            if (polygon[corners[k]].y < polygon[corners[top]].y)
                top = k;
        zigzagConvex(
            static_cast<uint32_t>(corners.size()), top,
            [&](uint32_t a, uint32_t b, uint32_t c) { emit(corners[a], corners[b], corners[c]); });
        return out;
    }

    size_t i = 0;
    size_t sinceLastEar = 0;
    while (ring.size() > 3) {
        const size_t n = ring.size();
        const size_t ip = (i + n - 1) % n, in = (i + 1) % n;
        const Vec2 a = polygon[ring[ip]], b = polygon[ring[i]], c = polygon[ring[in]];
        const float turn = Vec2::cross(b - a, c - b);
        bool ear = false;
        if (turn == 0.0f) {
            // A collinear middle point adds nothing: drop it without a triangle.
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
            sinceLastEar = 0;
            if (i >= ring.size())
                i = 0;
            continue;
        }
        if (turn > 0.0f) {
            ear = true;
            for (size_t k = 0; k < n && ear; ++k) {
                if (k == ip || k == i || k == in)
                    continue;
                const Vec2 p = polygon[ring[k]];
                if (p == a || p == b || p == c)
                    continue;
                if (insideTriangle(p, a, b, c))
                    ear = false;
            }
        }
        // After a full lap without an ear the outline intersects itself; clipping a convex
        // corner anyway (or any corner at last) keeps the loop finite.
        if (ear || (sinceLastEar > n && turn > 0.0f) || sinceLastEar > 2 * n) {
            emit(ring[ip], ring[i], ring[in]);
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
            sinceLastEar = 0;
            if (i >= ring.size())
                i = 0;
            continue;
        }
        ++sinceLastEar;
        i = (i + 1) % n;
    }
    if (Vec2::cross(polygon[ring[1]] - polygon[ring[0]], polygon[ring[2]] - polygon[ring[1]]) !=
        0.0f)
        emit(ring[0], ring[1], ring[2]);
    return out;
}

}  // namespace engine
