/*
 * Fills indexed triangles into a packed 32-bit ARGB buffer, one row at a time. The entry point
 * turns away unusable targets and index triples; each remaining triangle is sorted by height,
 * given a colour plane if its corners differ, and walked between its long edge and its two short
 * ones. Rows and spans are half-open ranges of pixel centres, so triangles that share an edge do
 * not both claim a centre lying on it. Pixels are blended in place, which makes the order of the
 * triangles matter.
 */
#pragma once
// The straightforward scanline filler the engine's fast span blend replaced: the same spans,
// each pixel's colour evaluated from the plane in float and blended with integer divisions.
// Kept as the reference for the raster test and the baseline of bench-render_frame.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/render/SoftRaster.h"

namespace engine::reference {

struct Rgba8 {
    int r, g, b, a;
};

inline Rgba8 bytes(const Color& c) {
    return {Color::toByte(c.r), Color::toByte(c.g), Color::toByte(c.b), Color::toByte(c.a)};
}

// The first pixel index whose centre lies at or after v, kept within [lo, hi] before the
// conversion so far-off (or infinite) coordinates cannot overflow an int.
inline int firstCentreAtOrAfter(float v, int lo, int hi) {
    // Pixel i has its centre at i + 0.5, so v = 2.5 gives 2 and v = 2.6 gives 3.
    const float f = std::ceil(v - 0.5f);
    if (!(f > static_cast<float>(lo)))
        return lo;  // also NaN
    if (f > static_cast<float>(hi))
        return hi;
    return static_cast<int>(f);
}

// The source colour is not premultiplied. Adding 127 before dividing by 255 rounds to the nearest
// level: 255 at alpha 128 over 0 gives 32767 / 255 = 128.
inline uint32_t blendPixel(uint32_t dst, int r, int g, int b, int a, BlendMode blend) {
    const int da = static_cast<int>(dst >> 24), dr = static_cast<int>((dst >> 16) & 0xFF);
    const int dg = static_cast<int>((dst >> 8) & 0xFF), db = static_cast<int>(dst & 0xFF);
    int nr, ng, nb, na;
    if (blend == BlendMode::Additive) {
        // Sums stop at 255 because a larger value would spill into the neighbouring channel when
        // packed.
        nr = std::min(255, dr + (r * a + 127) / 255);
        ng = std::min(255, dg + (g * a + 127) / 255);
        nb = std::min(255, db + (b * a + 127) / 255);
        na = da;
    } else {
        const int ia = 255 - a;
        nr = (r * a + dr * ia + 127) / 255;
        ng = (g * a + dg * ia + 127) / 255;
        nb = (b * a + db * ia + 127) / 255;
        na = a + (da * ia + 127) / 255;
    }
    return (static_cast<uint32_t>(na) << 24) | (static_cast<uint32_t>(nr) << 16) |
           (static_cast<uint32_t>(ng) << 8) | static_cast<uint32_t>(nb);
}

inline void fillTriangle(const ArgbTarget& t, const PixelVertex& v0, const PixelVertex& v1,
                         const PixelVertex& v2, BlendMode blend) {
    // Checked before the sort, since a NaN height would break the ordering std::sort relies on.
    for (const PixelVertex* v : {&v0, &v1, &v2})
        if (!std::isfinite(v->position.x) || !std::isfinite(v->position.y))
            return;
    const PixelVertex* p[3] = {&v0, &v1, &v2};
    std::sort(p, p + 3, [](const PixelVertex* a, const PixelVertex* b) {
        return a->position.y < b->position.y;
    });
    const Vec2 a = p[0]->position, b = p[1]->position, c = p[2]->position;
    // Twice the signed area. The sign is kept for the gradient divisions, so either winding works,
    // and a non-zero area means c.y > a.y, which the long edge divides by.
    const float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
    if (!(std::fabs(area) > 1e-6f))
        return;  // also refuses NaN

    const bool uniform = v0.color == v1.color && v1.color == v2.color;
    const Rgba8 solid = bytes(v0.color);
    // At alpha 0 the blend gives (dr * 255 + 127) / 255 = dr, so skipping leaves the same bytes.
    if (uniform && solid.a == 0 && blend != BlendMode::Additive)
        return;
    // Colour as a plane over the triangle: c(x, y) = c0 + dx * (x - a.x) + dy * (y - a.y).
    float base[4] = {}, ddx[4] = {}, ddy[4] = {};
    if (!uniform) {
        const Color& c0 = p[0]->color;
        const Color& c1 = p[1]->color;
        const Color& c2 = p[2]->color;
        const float ch0[4] = {c0.r, c0.g, c0.b, c0.a}, ch1[4] = {c1.r, c1.g, c1.b, c1.a};
        const float ch2[4] = {c2.r, c2.g, c2.b, c2.a};
        for (int k = 0; k < 4; ++k) {
            base[k] = ch0[k] * 255.0f;
            const float d1 = (ch1[k] - ch0[k]) * 255.0f, d2 = (ch2[k] - ch0[k]) * 255.0f;
            // Solves the plane from the two edges leaving a. With a (0, 0), b (10, 0), c (0, 10)
            // and d1 = 100, area is 100 and ddx is 100 * 10 / 100 = 10 levels per pixel.
            ddx[k] = (d1 * (c.y - a.y) - d2 * (b.y - a.y)) / area;
            ddy[k] = (d2 * (b.x - a.x) - d1 * (c.x - a.x)) / area;
        }
    }

    const int yStart = firstCentreAtOrAfter(a.y, t.clipY0, t.clipY1);
    const int yEnd = firstCentreAtOrAfter(c.y, t.clipY0, t.clipY1);
    for (int y = yStart; y < yEnd; ++y) {
        const float yc = static_cast<float>(y) + 0.5f;
        // The long edge a-c, and a-b or b-c for the short side.
        const float xLong = a.x + (c.x - a.x) * (yc - a.y) / (c.y - a.y);
        float xShort;
        // Rows start at or below a.y, so yc < b.y implies b.y > a.y and the division has a
        // positive divisor.
        if (yc < b.y) {
            xShort = a.x + (b.x - a.x) * (yc - a.y) / (b.y - a.y);
        } else {
            xShort = c.y > b.y ? b.x + (c.x - b.x) * (yc - b.y) / (c.y - b.y) : b.x;
        }
        // The middle vertex may lie on either side of the long edge.
        const float xl = std::min(xLong, xShort), xr = std::max(xLong, xShort);
        const int xStart = firstCentreAtOrAfter(xl, t.clipX0, t.clipX1);
        const int xEnd = firstCentreAtOrAfter(xr, t.clipX0, t.clipX1);
        if (xStart >= xEnd)
            continue;
        uint32_t* row = t.pixels + static_cast<ptrdiff_t>(y) * t.pitchPixels;
        if (uniform) {
            // At alpha 255 blendPixel would return the source bytes unchanged, so the row can be
            // written without reading it.
            if (solid.a == 255 && blend == BlendMode::Alpha) {
                const uint32_t v = 0xFF000000u | (static_cast<uint32_t>(solid.r) << 16) |
                                   (static_cast<uint32_t>(solid.g) << 8) |
                                   static_cast<uint32_t>(solid.b);
                std::fill(row + xStart, row + xEnd, v);
            } else {
                for (int x = xStart; x < xEnd; ++x)
                    row[x] = blendPixel(row[x], solid.r, solid.g, solid.b, solid.a, blend);
            }
            continue;
        }
        for (int x = xStart; x < xEnd; ++x) {
            // Offsets are taken from a, the topmost vertex after sorting, because base holds that
            // vertex's colour.
            const float fx = static_cast<float>(x) + 0.5f - a.x, fy = yc - a.y;
            int ch[4];
            for (int k = 0; k < 4; ++k)
                ch[k] = std::clamp(static_cast<int>(base[k] + ddx[k] * fx + ddy[k] * fy + 0.5f), 0,
                                   255);
            row[x] = blendPixel(row[x], ch[0], ch[1], ch[2], ch[3], blend);
        }
    }
}

inline void rasterizeTrianglesReference(const ArgbTarget& target,
                                        const std::vector<PixelVertex>& vertices,
                                        const std::vector<uint32_t>& indices, BlendMode blend) {
    if (!target.pixels || target.clipX0 >= target.clipX1 || target.clipY0 >= target.clipY1)
        return;
    // One or two leftover indices are ignored: 7 indices draw two triangles. Writing i + 2 also
    // avoids unsigned wrap-around on short lists.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const uint32_t i0 = indices[i], i1 = indices[i + 1], i2 = indices[i + 2];
        if (i0 >= vertices.size() || i1 >= vertices.size() || i2 >= vertices.size())
            continue;
        fillTriangle(target, vertices[i0], vertices[i1], vertices[i2], blend);
    }
}

}  // namespace engine::reference
