#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

// A 32-bit ARGB frame in memory (SDL_PIXELFORMAT_ARGB8888 rows).
struct ArgbTarget {
    uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int pitchPixels = 0;  // pixels per row
    // Pixels outside are left alone: x0 <= x < x1, y0 <= y < y1.
    int clipX0 = 0, clipY0 = 0, clipX1 = 0, clipY1 = 0;
};

// Fills triangles by scanlines, sampling pixel centres with a top-left rule, so triangles that
// share an edge cover every pixel exactly once (no double-blended seams) and the cost follows
// the pixels covered rather than each triangle's bounding box. Colours are interpolated only
// when the three vertices differ.
void rasterizeTriangles(const ArgbTarget& target, const std::vector<PixelVertex>& vertices,
                        const std::vector<uint32_t>& indices, BlendMode blend);

// A convex outline (either winding) in one colour, sampled as the triangles are: one span per
// row for the whole outline instead of one per triangle crossing the row. Outlines sharing an
// edge cover each pixel once. A concave outline is filled between its outermost edges.
void rasterizeConvex(const ArgbTarget& target, std::span<const Vec2> points, Color color,
                     BlendMode blend);

// A disc of one colour, sampled at pixel centres like the outlines: the span of each row
// comes from the circle itself, with no outline to build and walk (particles are thousands of
// small discs a frame).
void rasterizeDisc(const ArgbTarget& target, Vec2 centre, float radius, Color color,
                   BlendMode blend);

}  // namespace engine
