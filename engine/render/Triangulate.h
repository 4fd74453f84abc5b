#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/Geometry.h"

namespace engine {

// Twice the signed area: positive for counter-clockwise points (y up).
float signedArea2(std::span<const Vec2> polygon);

// Splits a simple polygon (convex or concave, either winding, no holes) into triangles by ear
// clipping. Returns indices into `polygon`, three per triangle, each triangle wound like the
// input. Repeated and collinear points are tolerated. A self-intersecting outline still yields
// triangles covering it roughly, never a hang.
// Convex outlines come out as a zigzag (see zigzagConvex), so no triangle spans more rows of
// pixels than it must.
std::vector<uint32_t> triangulatePolygon(std::span<const Vec2> polygon);

// Whether the outline (repeated and collinear points aside) is convex.
bool isConvexOutline(std::span<const Vec2> polygon);

// Splits a convex outline of `n` corners in a zigzag from corner `top` down both sides, not a
// fan: every triangle then spans only a few rows of pixels, where a fan's slivers each ran the
// whole height and a scanline filler paid for every row of each. The covered area is the same.
// `emit(a, b, c)` gets corner numbers in the outline's own order, so triangles keep its winding.
template <typename Emit>
void zigzagConvex(uint32_t n, uint32_t top, Emit&& emit) {
    auto at = [&](uint32_t step) { return (top + step) % n; };
    uint32_t lo = 0, hi = n - 1;  // steps from `top`: one side walks up from 0, the other down
    bool advanceLow = true;
    while (lo + 1 < hi) {
        if (advanceLow) {
            emit(at(lo), at(lo + 1), at(hi));
            ++lo;
        } else {
            emit(at(lo), at(hi - 1), at(hi));
            --hi;
        }
        advanceLow = !advanceLow;
    }
}

}  // namespace engine
