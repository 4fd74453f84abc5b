#include "engine/render/SoftRaster.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {
namespace {

struct Rgba8 {
    int r, g, b, a;
};

Rgba8 bytes(const Color& c) {
    return {Color::toByte(c.r), Color::toByte(c.g), Color::toByte(c.b), Color::toByte(c.a)};
}

// The first pixel index whose centre lies at or after v, kept within [lo, hi] before the
// conversion so far-off (or infinite) coordinates cannot overflow an int.
inline int firstCentreAtOrAfter(float v, int lo, int hi) {
    const float f = std::ceil(v - 0.5f);
    if (!(f > static_cast<float>(lo)))
        return lo;  // also NaN
    if (f > static_cast<float>(hi))
        return hi;
    return static_cast<int>(f);
}

// Blending works on two channels at once, each in a 16-bit lane of a 32-bit word (red and blue,
// alpha and green), with the source premultiplied once per colour: per pixel two
// multiplications and an exact integer division by 255, no float work. The result is the same
// byte as round-half-up (s * a + d * (255 - a)) / 255 per channel.
constexpr uint32_t kLanes = 0x00FF00FFu;

// floor(n / 255) in each lane, exact for lane values up to 65279 (ours stay below 65153).
inline uint32_t divideLanesBy255(uint32_t n) {
    return ((n + 0x00010001u + ((n >> 8) & kLanes)) >> 8) & kLanes;
}

// A source colour ready to be put over (or added onto) many pixels.
struct SpanSource {
    uint32_t rb = 0, ag = 0;  // alpha: premultiplied source plus rounding; additive: the sums
    uint32_t inverseAlpha = 0;
};

inline SpanSource alphaSource(int r, int g, int b, int a) {
    SpanSource s;
    s.rb = (static_cast<uint32_t>(r * a + 127) << 16) | static_cast<uint32_t>(b * a + 127);
    // The alpha byte becomes a + d * (255 - a) / 255, the same formula with a source of 255.
    s.ag = (static_cast<uint32_t>(a * 255 + 127) << 16) | static_cast<uint32_t>(g * a + 127);
    s.inverseAlpha = static_cast<uint32_t>(255 - a);
    return s;
}

inline SpanSource additiveSource(int r, int g, int b, int a) {
    auto scaled = [a](int c) { return static_cast<uint32_t>((c * a + 127) / 255); };
    SpanSource s;
    s.rb = (scaled(r) << 16) | scaled(b);
    s.ag = scaled(g);  // the alpha byte is kept
    return s;
}

inline uint32_t over(uint32_t dst, const SpanSource& s) {
    const uint32_t rb = (dst & kLanes) * s.inverseAlpha + s.rb;
    const uint32_t ag = ((dst >> 8) & kLanes) * s.inverseAlpha + s.ag;
    return (divideLanesBy255(ag) << 8) | divideLanesBy255(rb);
}

// Lane sums above 255 saturate: the carry bit of a lane turns into a full byte.
inline uint32_t saturateLanes(uint32_t sum) {
    const uint32_t carry = sum & 0x01000100u;
    return (sum | (carry - (carry >> 8))) & kLanes;
}

inline uint32_t add(uint32_t dst, const SpanSource& s) {
    const uint32_t rb = saturateLanes((dst & kLanes) + s.rb);
    const uint32_t ag = saturateLanes(((dst >> 8) & kLanes) + s.ag);
    return (ag << 8) | rb;
}

#if defined(__SSE2__)
// Four pixels at a time, each channel in a 16-bit lane: the same arithmetic as `over` and
// `add`, so the same bytes.
uint32_t* fillUniformSpanSse2(uint32_t* first, uint32_t* last, const SpanSource& s,
                              BlendMode blend) {
    if (blend == BlendMode::Additive) {
        const auto sum = static_cast<int>((s.rb & 0xFF00FFu) | ((s.ag & 0xFFu) << 8));
        const __m128i add8 = _mm_set1_epi32(sum);
        for (; last - first >= 4; first += 4) {
            const __m128i px = _mm_loadu_si128(reinterpret_cast<const __m128i*>(first));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(first), _mm_adds_epu8(px, add8));
        }
        return first;
    }
    // Lanes of one pixel, low to high: blue, green, red, alpha.
    const auto b = static_cast<short>(s.rb & 0xFFFFu), r = static_cast<short>(s.rb >> 16);
    const auto g = static_cast<short>(s.ag & 0xFFFFu), a = static_cast<short>(s.ag >> 16);
    const __m128i source = _mm_setr_epi16(b, g, r, a, b, g, r, a);
    const __m128i inverse = _mm_set1_epi16(static_cast<short>(s.inverseAlpha));
    const __m128i one = _mm_set1_epi16(1), zero = _mm_setzero_si128();
    auto blendTwo = [&](__m128i d) {
        const __m128i n = _mm_add_epi16(_mm_mullo_epi16(d, inverse), source);
        return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(n, one), _mm_srli_epi16(n, 8)), 8);
    };
    for (; last - first >= 4; first += 4) {
        const __m128i px = _mm_loadu_si128(reinterpret_cast<const __m128i*>(first));
        const __m128i low = blendTwo(_mm_unpacklo_epi8(px, zero));
        const __m128i high = blendTwo(_mm_unpackhi_epi8(px, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(first), _mm_packus_epi16(low, high));
    }
    return first;
}
#endif

void fillUniformSpan(uint32_t* first, uint32_t* last, const SpanSource& s, BlendMode blend) {
#if defined(__SSE2__)
    first = fillUniformSpanSse2(first, last, s, blend);
#endif
    if (blend == BlendMode::Additive) {
        for (uint32_t* p = first; p != last; ++p) *p = add(*p, s);
    } else {
        for (uint32_t* p = first; p != last; ++p) *p = over(*p, s);
    }
}

// A colour channel along a span in 32.32 fixed point, so stepping a whole row drifts by far
// less than a millionth of a level.
constexpr double kFixedOne = 4294967296.0;
constexpr int64_t kFixedHalf = int64_t{1} << 31;

// Sliver triangles can have enormous slopes; a million levels is already far beyond a byte and
// keeps a whole row of steps inside an int64.
inline int64_t toFixed(float v) {
    return static_cast<int64_t>(std::clamp(static_cast<double>(v), -1e6, 1e6) * kFixedOne);
}

inline int channelByte(int64_t v) {
    return static_cast<int>(std::clamp<int64_t>((v + kFixedHalf) >> 32, 0, 255));
}

inline uint32_t opaque(int r, int g, int b) {
    return 0xFF000000u | (static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) |
           static_cast<uint32_t>(b);
}

void fillOpaqueGradient(uint32_t* first, uint32_t* last, int64_t ch[4], const int64_t step[4]) {
    for (uint32_t* p = first; p != last; ++p) {
        *p = opaque(channelByte(ch[0]), channelByte(ch[1]), channelByte(ch[2]));
        for (int k = 0; k < 3; ++k) ch[k] += step[k];
    }
}

void fillGradient(uint32_t* first, uint32_t* last, int64_t ch[4], const int64_t step[4],
                  BlendMode blend) {
    for (uint32_t* p = first; p != last; ++p) {
        const int r = channelByte(ch[0]), g = channelByte(ch[1]), b = channelByte(ch[2]);
        const int a = channelByte(ch[3]);
        *p = blend == BlendMode::Additive ? add(*p, additiveSource(r, g, b, a))
                                          : over(*p, alphaSource(r, g, b, a));
        for (int k = 0; k < 4; ++k) ch[k] += step[k];
    }
}

// One colour laid on spans of rows: opaque colours are stored, others blended.
class SolidSpans {
public:
    SolidSpans(const Rgba8& solid, BlendMode blend)
        : opaque_(solid.a == 255 && blend == BlendMode::Alpha),
          colour_(opaque(solid.r, solid.g, solid.b)),
          source_(blend == BlendMode::Additive ? additiveSource(solid.r, solid.g, solid.b, solid.a)
                                               : alphaSource(solid.r, solid.g, solid.b, solid.a)),
          blend_(blend) {}

    void fill(uint32_t* first, uint32_t* last) const {
        if (opaque_)
            std::fill(first, last, colour_);
        else
            fillUniformSpan(first, last, source_, blend_);
    }

private:
    bool opaque_;
    uint32_t colour_;
    SpanSource source_;
    BlendMode blend_;
};

void fillTriangle(const ArgbTarget& t, const PixelVertex& v0, const PixelVertex& v1,
                  const PixelVertex& v2, BlendMode blend) {
    for (const PixelVertex* v : {&v0, &v1, &v2})
        if (!std::isfinite(v->position.x) || !std::isfinite(v->position.y))
            return;
    const PixelVertex* p[3] = {&v0, &v1, &v2};
    std::sort(p, p + 3, [](const PixelVertex* a, const PixelVertex* b) {
        return a->position.y < b->position.y;
    });
    const Vec2 a = p[0]->position, b = p[1]->position, c = p[2]->position;
    const float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
    if (!(std::fabs(area) > 1e-6f))
        return;  // also refuses NaN
    // Wholly left or right of the clip (a particle off-screen, a tree behind the bike): no
    // centre inside it can be covered, so skip the rows. The margin stays clear of rounding in
    // the edge interpolation.
    const float xMin = std::min({a.x, b.x, c.x}), xMax = std::max({a.x, b.x, c.x});
    if (xMax < static_cast<float>(t.clipX0) - 1.0f || xMin > static_cast<float>(t.clipX1) + 1.0f)
        return;

    const bool uniform = v0.color == v1.color && v1.color == v2.color;
    const Rgba8 solid = bytes(v0.color);
    if (uniform && solid.a == 0)
        return;  // adds nothing either
    const SolidSpans uniformSpans(solid, blend);
    const bool opaqueGradient = !uniform && blend == BlendMode::Alpha && v0.color.a >= 1.0f &&
                                v1.color.a >= 1.0f && v2.color.a >= 1.0f;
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
            ddx[k] = (d1 * (c.y - a.y) - d2 * (b.y - a.y)) / area;
            ddy[k] = (d2 * (b.x - a.x) - d1 * (c.x - a.x)) / area;
        }
    }
    const bool flatRows =
        !uniform && ddx[0] == 0.0f && ddx[1] == 0.0f && ddx[2] == 0.0f && ddx[3] == 0.0f;

    const int yStart = firstCentreAtOrAfter(a.y, t.clipY0, t.clipY1);
    const int yEnd = firstCentreAtOrAfter(c.y, t.clipY0, t.clipY1);
    // The spans of a run of rows are found first and filled after: the edge arithmetic of the
    // rows then overlaps in the processor instead of waiting each time for the previous span's
    // fill to end. Shapes are mostly small, spans short, and that wait was most of a row.
    constexpr int kRun = 32;
    int spanStart[kRun], spanEnd[kRun];
    for (int runStart = yStart; runStart < yEnd; runStart += kRun) {
        const int runLength = std::min(kRun, yEnd - runStart);
        for (int i = 0; i < runLength; ++i) {
            const float yc = static_cast<float>(runStart + i) + 0.5f;
            // The long edge a-c, and a-b or b-c for the short side.
            const float xLong = a.x + (c.x - a.x) * (yc - a.y) / (c.y - a.y);
            float xShort;
            if (yc < b.y) {
                xShort = a.x + (b.x - a.x) * (yc - a.y) / (b.y - a.y);
            } else {
                xShort = c.y > b.y ? b.x + (c.x - b.x) * (yc - b.y) / (c.y - b.y) : b.x;
            }
            const float xl = std::min(xLong, xShort), xr = std::max(xLong, xShort);
            spanStart[i] = firstCentreAtOrAfter(xl, t.clipX0, t.clipX1);
            spanEnd[i] = firstCentreAtOrAfter(xr, t.clipX0, t.clipX1);
        }
        for (int i = 0; i < runLength; ++i) {
            const int y = runStart + i, xStart = spanStart[i], xEnd = spanEnd[i];
            if (xStart >= xEnd)
                continue;
            const float yc = static_cast<float>(y) + 0.5f;
            uint32_t* row = t.pixels + static_cast<ptrdiff_t>(y) * t.pitchPixels;
            if (uniform) {
                uniformSpans.fill(row + xStart, row + xEnd);
                continue;
            }
            // The plane at the span's first pixel centre, then one step of ddx per pixel.
            const float fx = static_cast<float>(xStart) + 0.5f - a.x, fy = yc - a.y;
            int64_t ch[4], step[4];
            for (int k = 0; k < 4; ++k) {
                ch[k] = toFixed(base[k] + ddx[k] * fx + ddy[k] * fy);
                step[k] = toFixed(ddx[k]);
            }
            const int cr = channelByte(ch[0]), cg = channelByte(ch[1]), cb = channelByte(ch[2]);
            const int ca = channelByte(ch[3]);
            if (flatRows) {
                // A gradient across the rows only (a sky): each span is one colour.
                if (ca == 255 && blend == BlendMode::Alpha)
                    std::fill(row + xStart, row + xEnd, opaque(cr, cg, cb));
                else if (ca > 0)
                    fillUniformSpan(row + xStart, row + xEnd,
                                    blend == BlendMode::Additive ? additiveSource(cr, cg, cb, ca)
                                                                 : alphaSource(cr, cg, cb, ca),
                                    blend);
                continue;
            }
            if (opaqueGradient)
                fillOpaqueGradient(row + xStart, row + xEnd, ch, step);
            else
                fillGradient(row + xStart, row + xEnd, ch, step, blend);
        }
    }
}

// One side of a convex outline walked from its top corner down to its bottom one, forwards or
// backwards through the corners.
struct OutlineSide {
    std::span<const Vec2> points;
    size_t at = 0, bottom = 0;
    int direction = 1;
    size_t steps = 0;  // a bound, for outlines that are not convex after all

    size_t next() const {
        return (at + points.size() + static_cast<size_t>(direction)) % points.size();
    }
    // x of the side at the row centre yc (yc within the outline's rows).
    float xAt(float yc) {
        while (at != bottom && points[next()].y <= yc && steps < points.size()) {
            at = next();
            ++steps;
        }
        const Vec2 p = points[at], q = points[next()];
        return at == bottom || !(q.y > p.y) ? p.x : p.x + (q.x - p.x) * (yc - p.y) / (q.y - p.y);
    }
};

}  // namespace

void rasterizeConvex(const ArgbTarget& t, std::span<const Vec2> points, Color color,
                     BlendMode blend) {
    if (!t.pixels || t.clipX0 >= t.clipX1 || t.clipY0 >= t.clipY1 || points.size() < 3)
        return;
    const Rgba8 solid = bytes(color);
    if (solid.a == 0)
        return;
    size_t top = 0, bottom = 0;
    float xMin = points[0].x, xMax = points[0].x;
    for (size_t i = 0; i < points.size(); ++i) {
        if (!std::isfinite(points[i].x) || !std::isfinite(points[i].y))
            return;
        if (points[i].y < points[top].y)
            top = i;
        if (points[i].y > points[bottom].y)
            bottom = i;
        xMin = std::min(xMin, points[i].x);
        xMax = std::max(xMax, points[i].x);
    }
    if (xMax < static_cast<float>(t.clipX0) - 1.0f || xMin > static_cast<float>(t.clipX1) + 1.0f)
        return;
    const SolidSpans spans(solid, blend);
    OutlineSide forward{points, top, bottom, 1};
    OutlineSide backward{points, top, bottom, -1};
    const int yStart = firstCentreAtOrAfter(points[top].y, t.clipY0, t.clipY1);
    const int yEnd = firstCentreAtOrAfter(points[bottom].y, t.clipY0, t.clipY1);
    for (int y = yStart; y < yEnd; ++y) {
        const float yc = static_cast<float>(y) + 0.5f;
        const float xa = forward.xAt(yc), xb = backward.xAt(yc);
        const int xStart = firstCentreAtOrAfter(std::min(xa, xb), t.clipX0, t.clipX1);
        const int xEnd = firstCentreAtOrAfter(std::max(xa, xb), t.clipX0, t.clipX1);
        if (xStart >= xEnd)
            continue;
        uint32_t* row = t.pixels + static_cast<ptrdiff_t>(y) * t.pitchPixels;
        spans.fill(row + xStart, row + xEnd);
    }
}

void rasterizeDisc(const ArgbTarget& t, Vec2 centre, float radius, Color color, BlendMode blend) {
    if (!t.pixels || t.clipX0 >= t.clipX1 || t.clipY0 >= t.clipY1)
        return;
    if (!std::isfinite(centre.x) || !std::isfinite(centre.y) || !std::isfinite(radius) ||
        !(radius > 0.0f))
        return;
    const Rgba8 solid = bytes(color);
    if (solid.a == 0)
        return;
    if (centre.x + radius < static_cast<float>(t.clipX0) - 1.0f ||
        centre.x - radius > static_cast<float>(t.clipX1) + 1.0f)
        return;
    const SolidSpans spans(solid, blend);
    const float r2 = radius * radius;
    const int yStart = firstCentreAtOrAfter(centre.y - radius, t.clipY0, t.clipY1);
    const int yEnd = firstCentreAtOrAfter(centre.y + radius, t.clipY0, t.clipY1);
    for (int y = yStart; y < yEnd; ++y) {
        const float dy = static_cast<float>(y) + 0.5f - centre.y;
        const float h2 = r2 - dy * dy;
        if (!(h2 > 0.0f))
            continue;
        const float half = std::sqrt(h2);
        const int xStart = firstCentreAtOrAfter(centre.x - half, t.clipX0, t.clipX1);
        const int xEnd = firstCentreAtOrAfter(centre.x + half, t.clipX0, t.clipX1);
        if (xStart >= xEnd)
            continue;
        uint32_t* row = t.pixels + static_cast<ptrdiff_t>(y) * t.pitchPixels;
        spans.fill(row + xStart, row + xEnd);
    }
}

void rasterizeTriangles(const ArgbTarget& target, const std::vector<PixelVertex>& vertices,
                        const std::vector<uint32_t>& indices, BlendMode blend) {
    if (!target.pixels || target.clipX0 >= target.clipX1 || target.clipY0 >= target.clipY1)
        return;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const uint32_t i0 = indices[i], i1 = indices[i + 1], i2 = indices[i + 2];
        if (i0 >= vertices.size() || i1 >= vertices.size() || i2 >= vertices.size())
            continue;
        fillTriangle(target, vertices[i0], vertices[i1], vertices[i2], blend);
    }
}

}  // namespace engine
