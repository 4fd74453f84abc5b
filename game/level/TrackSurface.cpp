/*
 * Turns a terrain outline into a drawn riding surface: wavy strata, scattered stones and a
 * coloured cap with a line beneath it. The build step does the costly work once, finding the
 * surface points, their normals, the extent of each run of segments, the bands and the stones.
 * Drawing then picks the runs the camera sees and fills just their triangles. This works because
 * bands hold two points per surface point and six indices per segment, and because they are stored
 * in the order they are painted. The two public colour helpers also serve the level's other
 * scenery.
 */
#include "game/level/TrackSurface.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Random.h"
#include "engine/render/Camera.h"

namespace Trelvex {

using engine::Color;
using engine::Vec2;

// Positive amounts move each channel towards white and negative ones towards black, leaving alpha
// alone. A channel of 0.5 becomes 0.68 with 0.36 and 0.35 with -0.3. Amounts from -1 to 1 keep
// channels within 0 to 1.
Color shadeColor(Color c, float amount) {
    const auto one = [amount](float v) {
        return amount > 0 ? v + (1.0f - v) * amount : v * (1.0f + amount);
    };
    return {one(c.r), one(c.g), one(c.b), c.a};
}

// The weights add up to 1, so white gives 1 and black 0, with green counting the most.
float brightness(Color c) {
    return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
}

namespace {

// Spreads the channels away from their mean by k, then clamps them. With k = 1.7, (0.4, 0.6, 0.2)
// has mean 0.4 and becomes (0.4, 0.74, 0.06); a grey stays as it is.
Color saturate(Color c, float k) {
    const float m = (c.r + c.g + c.b) / 3.0f;
    const auto one = [&](float v) { return std::clamp(m + (v - m) * k, 0.0f, 1.0f); };
    return {one(c.r), one(c.g), one(c.b), c.a};
}

// A vector of almost no length gives straight up instead of a division by zero.
Vec2 unit(Vec2 v) {
    const float l = std::sqrt(v.x * v.x + v.y * v.y);
    return l > 1e-6f ? Vec2{v.x / l, v.y / l} : Vec2{0, 1};
}

}  // namespace

// May be called again, as old shapes are dropped first. An outline with no usable surface leaves
// the surface empty, which draw and worldBounds both check before touching the other data.
void TrackSurface::build(std::span<const Vec2> outline, Color fill, Color edge, uint64_t seed) {
    surface_.clear();
    bands_.clear();
    stones_.clear();
    stonePoints_.clear();
    if (outline.size() < 3) {
        return;
    }
    float bottom = outline[0].y;
    for (const Vec2& p : outline) {
        bottom = std::min(bottom, p.y);
    }
    // The outline runs along the surface and closes through its bottom corners; the longest
    // run of points above the bottom line is the ground one rides on.
    size_t bestFrom = 0, bestLen = 0;
    // For heights -30, 0, 2, 1, -30 the run starts at index 1 and has length 3. A run is not
    // joined across the end of the list, and of two equally long runs the first is kept.
    for (size_t i = 0; i < outline.size();) {
        if (outline[i].y <= bottom + 0.01f) {
            ++i;
            continue;
        }
        size_t j = i;
        while (j < outline.size() && outline[j].y > bottom + 0.01f) {
            ++j;
        }
        if (j - i > bestLen) {
            bestFrom = i;
            bestLen = j - i;
        }
        i = j;
    }
    surface_.assign(outline.begin() + static_cast<std::ptrdiff_t>(bestFrom),
                    outline.begin() + static_cast<std::ptrdiff_t>(bestFrom + bestLen));
    if (surface_.size() < 2) {
        surface_.clear();
        return;
    }
    // The surface must run from left to right: the normals below turn each direction a quarter
    // left, which points up only for rightward travel, and the stones are placed by walking x
    // upwards.
    if (surface_.front().x > surface_.back().x) {
        std::reverse(surface_.begin(), surface_.end());
    }
    // Vertex normals pointing out of the ground, stretched at bends so bands keep their width.
    const size_t n = surface_.size();
    normals_.assign(n, Vec2{0, 1});
    for (size_t i = 0; i < n; ++i) {
        const Vec2 a = surface_[i == 0 ? 0 : i - 1], b = surface_[std::min(i + 1, n - 1)];
        const Vec2 prev = unit({surface_[i].x - a.x, surface_[i].y - a.y});
        const Vec2 next = unit({b.x - surface_[i].x, b.y - surface_[i].y});
        // The end points have a neighbour on one side only, so they use that one segment's normal
        // for both sides.
        const Vec2 na = i == 0 ? Vec2{-next.y, next.x} : Vec2{-prev.y, prev.x};
        const Vec2 nb = i + 1 == n ? na : Vec2{-next.y, next.x};
        Vec2 m = unit({na.x + nb.x, na.y + nb.y});
        // Dividing by the cosine of half the bend keeps a band's width: a right-angled bend gives
        // 0.707 and a stretch of 1.41. The floor of 0.5 limits the stretch to double, so sharp
        // corners do not grow spikes.
        const float cosHalf = std::max(0.5f, m.x * na.x + m.y * na.y);
        normals_[i] = {m.x / cosHalf, m.y / cosHalf};
    }
    runMinX_.clear();
    runMaxX_.clear();
    float y0 = surface_[0].y, y1 = y0;
    for (size_t r = 0; r * kRun < n - 1; ++r) {
        float lo = surface_[r * kRun].x, hi = lo;
        // Both end points of a run are included, so neighbouring runs share one. All points are
        // scanned, not just the ends, because an overhang can reach further than either.
        for (size_t i = r * kRun; i <= std::min((r + 1) * kRun, n - 1); ++i) {
            lo = std::min(lo, surface_[i].x);
            hi = std::max(hi, surface_[i].x);
            y0 = std::min(y0, surface_[i].y);
            y1 = std::max(y1, surface_[i].y);
        }
        runMinX_.push_back(lo - 1.0f);
        runMaxX_.push_back(hi + 1.0f);
    }
    // Ten units below the lowest point hold the deepest strata, which end above 7, and the stones,
    // which end above 8. One unit is left above and at each side.
    localBounds_ = {surface_.front().x - 1.0f, y0 - 10.0f,
                    surface_.back().x - surface_.front().x + 2.0f, y1 - y0 + 11.0f};

    // Snow or a neon line keep their own bright edge as the cap; grass and sand are a
    // lighter, livelier tone of the fill over the darker edge.
    const bool brightEdge = brightness(edge) > brightness(fill) + 0.1f;
    capColor_ = brightEdge ? edge : saturate(shadeColor(fill, 0.36f), 1.7f);
    const Color under = brightEdge ? shadeColor(fill, -0.45f) : edge;
    // Darkening an already dark fill would hardly show, so there the strata and stones borrow a
    // little of the edge colour instead.
    const bool darkFill = brightness(fill) < 0.25f;
    const Color strata = darkFill ? lerp(fill, edge, 0.12f) : shadeColor(fill, -0.1f);
    const Color strata2 = darkFill ? lerp(fill, edge, 0.07f) : shadeColor(fill, -0.17f);

    // Draw relies on this order: the first kPatternBands bands go under the stones and the rest
    // over them. The line must come before the cap.
    addBand(2.2f, 2.75f, 0.45f, strata);
    addBand(5.0f, 5.9f, 0.7f, strata2);
    addBand(kCapThickness, kCapThickness + 0.12f, 0.0f, under);
    addBand(0.0f, kCapThickness, 0.0f, capColor_);

    // Stones scattered unevenly through the upper ground, the marks that pass by on the flat.
    engine::Random random(seed * 2654435761u + 17u);
    const Color stoneDark = darkFill ? lerp(fill, edge, 0.22f) : shadeColor(fill, -0.3f);
    const Color stoneLight = darkFill ? lerp(fill, edge, 0.1f) : shadeColor(fill, 0.1f);
    float x = surface_.front().x + random.range(0.5f, 2.0f);
    size_t seg = 0;
    while (x < surface_.back().x) {
        // The segment index only moves forward as x grows, so the whole walk passes over the
        // surface once. The bound keeps seg + 1 a valid point.
        while (seg + 2 < n && surface_[seg + 1].x < x) {
            ++seg;
        }
        const Vec2 a = surface_[seg], b = surface_[seg + 1];
        // Finds the surface height above the stone: between (10, 2) and (14, 4), x = 11 gives t =
        // 0.25 and a top of 2.5. An upright segment uses its first point.
        const float t = b.x > a.x ? std::clamp((x - a.x) / (b.x - a.x), 0.0f, 1.0f) : 0.0f;
        const float top = a.y + (b.y - a.y) * t;
        const float depth = random.range(0.75f, 7.5f);
        const float rx = random.range(0.12f, 0.42f), ry = rx * random.range(0.5f, 0.8f);
        const float turn = random.range(-0.4f, 0.4f);
        const Vec2 c{x, top - depth};
        Stone s;
        s.first = static_cast<uint32_t>(stonePoints_.size());
        // These limits hold for the tilted stone too, since its height radius is at most 0.8 of rx
        // and turning cannot make it wider.
        s.x0 = x - rx;
        s.x1 = x + rx;
        s.color = random.range(0.0f, 1.0f) < 0.7f ? stoneDark : stoneLight;
        // Exactly kStoneCorners points are added per stone, as draw reads that many from the
        // stone's first index.
        for (uint32_t k = 0; k < kStoneCorners; ++k) {
            const float ang = 6.2831853f * static_cast<float>(k) / kStoneCorners;
            const float px = std::cos(ang) * rx, py = std::sin(ang) * ry;
            stonePoints_.push_back({c.x + px * std::cos(turn) - py * std::sin(turn),
                                    c.y + px * std::sin(turn) + py * std::cos(turn)});
        }
        stones_.push_back(s);
        x += random.range(0.9f, 4.2f);
    }
}

// Needs at least two surface points and their normals. Each surface point i gives an upper point
// at 2i and a lower one at 2i + 1. A band without wave follows the normals, so it keeps its width
// on slopes.
void TrackSurface::addBand(float depthFrom, float depthTo, float wave, Color color) {
    Band band;
    band.color = color;
    const size_t n = surface_.size();
    band.points.reserve(2 * n);
    for (size_t i = 0; i < n; ++i) {
        const Vec2 s = surface_[i];
        if (wave > 0.0f) {
            // Strata lie level in the rock, slowly rising and falling, thicker and thinner.
            const float lift = wave * std::sin(s.x * 0.045f + depthFrom);
            // Thickness varies between 0.65 and 1.35 of the given one: the band from 2.2 to 2.75
            // is about 0.36 to 0.74 thick. Using the depth as phase keeps the two strata from
            // waving in step.
            const float swell = 1.0f + 0.35f * std::sin(s.x * 0.11f + 2.0f * depthFrom);
            const float top = depthFrom + lift;
            band.points.push_back({s.x, s.y - top});
            band.points.push_back({s.x, s.y - top - (depthTo - depthFrom) * swell});
        } else {
            const Vec2 m = normals_[i];
            band.points.push_back({s.x - m.x * depthFrom, s.y - m.y * depthFrom});
            band.points.push_back({s.x - m.x * depthTo, s.y - m.y * depthTo});
        }
    }
    band.indices.reserve(6 * (n - 1));
    // Two triangles per segment, for the first one 0, 1, 2 and 2, 1, 3. Draw finds a segment's
    // triangles at six times its number, so this count must not change alone.
    for (uint32_t i = 0; i + 1 < n; ++i) {
        const uint32_t u0 = 2 * i, l0 = u0 + 1, u1 = u0 + 2, l1 = u0 + 3;
        band.indices.insert(band.indices.end(), {u0, l0, u1, u1, l0, l1});
    }
    bands_.push_back(std::move(band));
}

void TrackSurface::draw(engine::WorldDrawContext& context) {
    if (surface_.size() < 2) {
        return;
    }
    const engine::Affine2& toWorld = localToWorld();
    context.painter.setTransform(context.worldToPixel * toWorld);
    // The camera's view is brought into local space, because the run and stone limits are stored
    // there.
    const engine::Rect view = boundsOf(toWorld.inverse(), context.camera.visibleWorldRect());
    const float left = view.x, right = view.x + view.width;
    // Runs in view, merged into spans of whole runs.
    std::vector<std::pair<size_t, size_t>> spans;
    for (size_t r = 0; r < runMinX_.size(); ++r) {
        if (runMaxX_[r] < left || runMinX_[r] > right) {
            continue;
        }
        // Runs 3 and 4 in view become one span (3, 5), with the end not included, and so one fill
        // call per band. An undulating or folded surface may leave several spans.
        if (!spans.empty() && spans.back().second == r) {
            spans.back().second = r + 1;
        } else {
            spans.emplace_back(r, r + 1);
        }
    }
    const size_t segments = surface_.size() - 1;
    const auto drawBand = [&](const Band& band) {
        for (const auto& [from, to] : spans) {
            // The last run may be shorter than kRun, so the end is held to the number of segments.
            const size_t s0 = from * kRun, s1 = std::min(to * kRun, segments);
            context.painter.fillTriangles(
                band.points, std::span<const uint32_t>(band.indices).subspan(6 * s0, 6 * (s1 - s0)),
                band.color);
        }
    };
    // The pattern first, then the stones, then the cap and its line over both.
    for (size_t i = 0; i < kPatternBands && i < bands_.size(); ++i) {
        drawBand(bands_[i]);
    }
    for (const Stone& s : stones_) {
        // Stones are tested one by one against the view, as they are not tied to runs.
        if (s.x1 < left || s.x0 > right) {
            continue;
        }
        context.painter.fillConvex(
            std::span<const Vec2>(stonePoints_).subspan(s.first, kStoneCorners), s.color);
    }
    for (size_t i = kPatternBands; i < bands_.size(); ++i) {
        drawBand(bands_[i]);
    }
}

// An empty surface reports a tiny rectangle at the origin; otherwise the bounds stored by build
// are carried into the world by the current transform.
engine::Rect TrackSurface::worldBounds() const {
    if (surface_.empty()) {
        return {0, 0, 1e-6f, 1e-6f};
    }
    return boundsOf(localToWorld(), localBounds_);
}

}  // namespace Trelvex
