/*
 * Decorates a loaded level using what the level already holds: object names, polygon shapes and
 * colours. The sky and hill polygons are read for their colours and extent, then switched off and
 * replaced by a gradient and by depth layers built from the same points. One random generator,
 * seeded from the level, is handed through the scenery helpers in turn, so adding, removing or
 * reordering a draw changes everything placed after it. Checkpoint flags are reshaped next, and
 * last of all each terrain with an open, visible edge line gets its drawn surface.
 */
#include "game/level/LevelDressing.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/physics/Collider2D.h"
#include "engine/platform/Random.h"
#include "engine/render/PolygonRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/level/DepthLayer.h"
#include "game/level/TrackSurface.h"

namespace Trelvex {

namespace {

// Hashing the name gives a terrain the same stones each time it is built in a running game;
// renaming the object reshuffles them.
uint64_t seedOf(const engine::GameObject& o) {
    return std::hash<std::string>{}(o.name());
}

// The new child copies the fill's layer and order, and build works from the fill's own points. The
// edge colour has to be passed on here because the fill stops drawing its outline afterwards.
void dressTerrain(engine::GameObject& ground, engine::PolygonRenderer& fill) {
    engine::GameObject& dress = ground.createChild("TrackSurface");
    auto& surface = dress.addComponent<TrackSurface>();
    surface.sortingLayer = fill.sortingLayer;
    surface.sortingOrder = fill.sortingOrder;
    surface.build(fill.points(), fill.color, fill.outlineColor, seedOf(ground));
    // The surface draws its own edge under the cap; the centred line would stand above the
    // riding surface and sink the wheels into it.
    fill.outlineWidth = 0.0f;
}

using engine::Color;
using engine::Vec2;

constexpr float kDeep = -400.0f;  // bottoms of the layers, below anything the camera shows

// The search starts at 0, so an empty polygon or one wholly left of the origin gives 0. The result
// is therefore not negative, which the unsigned cast in the level seed relies on.
float maxX(const std::vector<Vec2>& points) {
    float x = 0.0f;
    for (const Vec2& p : points) {
        x = std::max(x, p.x);
    }
    return x;
}

// Far away things take on the colour of the air: paler and bluer.
Color aerial(Color c, Color haze, float amount) {
    // The haze is first moved 30% towards a pale blue, then the colour moves towards that mix by
    // the amount: 0 leaves it as it was, 1 replaces it.
    const Color air = lerp(haze, Color{0.62f, 0.72f, 0.92f, 1.0f}, 0.3f);
    return lerp(c, air, amount);
}

// Hands back the new layer so that the caller can fill it with pieces. Only rate and order are set
// here; a layer that stands on the view's bottom edge must be marked so by the caller.
DepthLayer& addLayer(engine::GameObject& parent, std::string name, float rate, int order) {
    engine::GameObject& o = parent.createChild(std::move(name));
    auto& layer = o.addComponent<DepthLayer>();
    layer.rate = rate;
    layer.sortingOrder = order;
    return layer;
}

// A mountain range, a row of buttes or a skyline, by the look of the sky.
void addFarSilhouettes(DepthLayer& layer, Color sky, Color colour, float to, engine::Random& rnd) {
    // Night is tested first, so a very dark reddish sky still gets a city. A sky with red 0.9 and
    // blue 0.4 counts as warm, since 0.9 is above 0.55.
    const bool night = brightness(sky) < 0.12f;
    const bool warm = sky.r > sky.b + 0.15f;
    const Color snow = lerp(colour, Color::white(), 0.55f);
    // x runs in the layer's own space, and each branch must move it on or the loop would not end.
    for (float x = -300.0f; x < to;) {
        if (night) {
            // Towers of a far city, with a lit window or two.
            const float w = rnd.range(4.0f, 11.0f), h = rnd.range(22.0f, 44.0f);
            layer.addPiece({{x, kDeep}, {x + w, kDeep}, {x + w, h}, {x, h}}, colour);
            for (int k = 0; k < 3; ++k) {
                // The ranges keep the 0.8 wide window inside its tower. For a tower 4 wide, it
                // starts 0.8 to 2.4 from the left wall and so ends at least 0.8 short of the right
                // one.
                const float wx = x + rnd.range(0.8f, w - 1.6f), wy = rnd.range(16.0f, h - 2.0f);
                layer.addPiece({{wx, wy}, {wx + 0.8f, wy}, {wx + 0.8f, wy + 0.8f}, {wx, wy + 0.8f}},
                               Color{1.0f, 0.85f, 0.45f, 0.55f});
            }
            x += w + rnd.range(0.5f, 6.0f);
        } else if (warm) {
            // Flat-topped buttes.
            const float w = rnd.range(14.0f, 40.0f), h = rnd.range(24.0f, 36.0f);
            // The lean widens the foot on both sides, while the step below counts only the flat
            // top. With a lean of 5 and a gap of 6, the next butte starts 4 units inside this
            // one's foot.
            const float lean = rnd.range(2.0f, 5.0f);
            layer.addPiece({{x, kDeep},
                            {x + w + 2 * lean, kDeep},
                            {x + w + 2 * lean, 18.0f},
                            {x + w + lean, h},
                            {x + lean, h},
                            {x, 18.0f}},
                           colour);
            x += w + rnd.range(6.0f, 30.0f);
        } else {
            // A peak with a cap of snow.
            const float w = rnd.range(30.0f, 60.0f), h = rnd.range(30.0f, 44.0f);
            const float peak = x + w * rnd.range(0.35f, 0.65f);
            layer.addPiece({{x, kDeep}, {x + w, kDeep}, {x + w, 16.0f}, {peak, h}, {x, 16.0f}},
                           colour);
            // The cap's lower corners lie on the two slopes, 22% of the way from the peak down to
            // the shoulders at 16. For a peak at 40 that is 40 - 24 * 0.22 = 34.72. The points
            // between them move up and down to give a ragged snow line.
            const float t = 0.22f;
            const Vec2 l{peak + (x - peak) * t, h + (16.0f - h) * t};
            const Vec2 r{peak + (x + w - peak) * t, h + (16.0f - h) * t};
            layer.addPiece({l,
                            {(l.x + peak) / 2, l.y + 1.2f},
                            {peak, l.y - 0.6f},
                            {(r.x + peak) / 2, r.y + 1.0f},
                            r,
                            {peak, h}},
                           snow);
            // Stepping by less than the full width makes neighbouring mountains overlap into one
            // range.
            x += w * rnd.range(0.45f, 0.8f);
        }
    }
}

// Scatters small diamonds of varying size and opacity. The horizontal step is random too, so the
// stars do not fall into columns.
void addStars(DepthLayer& layer, float to, engine::Random& rnd) {
    for (float x = -300.0f; x < to; x += rnd.range(2.0f, 9.0f)) {
        const Vec2 c{x, rnd.range(20.0f, 70.0f)};
        const float r = rnd.range(0.12f, 0.3f);
        layer.addPiece({{c.x - r, c.y}, {c.x, c.y - r}, {c.x + r, c.y}, {c.x, c.y + r}},
                       Color{1.0f, 1.0f, 0.95f, rnd.range(0.35f, 0.85f)});
    }
}

// Bushes and posts just behind the track, as one band whose bottom the ground hides.
void addNearProps(DepthLayer& layer, Color colour, Color post, float to, engine::Random& rnd) {
    // The band is cut into pieces 40 wide. The current bush is kept outside the chunk loop, so the
    // last sample of one chunk and the first of the next, at the same x, get the same height and
    // the outline runs on across the seam.
    constexpr float kChunk = 40.0f;
    float bush = rnd.range(0.0f, 10.0f), bushR = 0.0f;
    for (float x0 = -300.0f; x0 < to; x0 += kChunk) {
        // The bottom corners come first, right then left, and the top follows from left to right,
        // which closes the outline without crossing itself. The extra 0.05 makes neighbouring
        // chunks overlap a little, so no hairline opens between them.
        std::vector<Vec2> band{{x0 + kChunk + 0.05f, kDeep}, {x0 - 0.05f, kDeep}};
        for (float x = x0; x <= x0 + kChunk + 0.01f; x += 1.0f) {
            // Once x has passed the right side of the current bush, the next one is placed 3 to 16
            // units ahead.
            if (x > bush + bushR) {
                bush = x + rnd.range(3.0f, 16.0f);
                bushR = rnd.range(1.2f, 3.5f);
            }
            float y = -3.0f;
            if (std::fabs(x - bush) < bushR) {
                // Half a circle stretched by 1.1 on the base line at -3: at the centre of a bush
                // of radius 3 the top is -3 + 3.3 = 0.3.
                y += std::sqrt(bushR * bushR - (x - bush) * (x - bush)) * 1.1f;
            }
            band.push_back({x, y});
        }
        band.back().x = x0 + kChunk + 0.05f;
        layer.addPiece(std::move(band), colour);
        // The first post stands at most 20 into the chunk and later ones at least 12 apart, so a
        // chunk gets one to four. Their feet start half a unit below the band's base line.
        for (float px = x0 + rnd.range(2.0f, 20.0f); px < x0 + kChunk;
             px += rnd.range(12.0f, 30.0f)) {
            const float h = rnd.range(2.0f, 3.6f);
            layer.addPiece(
                {{px, -3.5f}, {px + 0.35f, -3.5f}, {px + 0.35f, -3.0f + h}, {px, -3.0f + h}}, post);
        }
    }
}

// Now and then a tuft of grass or a post passing in front of the bike.
void addForeground(DepthLayer& layer, Color tuft, Color post, float to, engine::Random& rnd) {
    // Six in ten pieces are tufts and the rest are posts. The wide, uneven spacing keeps them from
    // covering the bike often.
    for (float x = rnd.range(30.0f, 60.0f); x < to; x += rnd.range(45.0f, 110.0f)) {
        if (rnd.range(0.0f, 1.0f) < 0.6f) {
            const float h = rnd.range(3.5f, 6.0f), w = rnd.range(2.5f, 4.0f);
            std::vector<Vec2> blades{{x + w, -1.0f}, {x - w, -1.0f}};
            const int n = 7;
            for (int k = 0; k < n; ++k) {
                // The blades stand at the middles of seven equal slices. With w = 3.5 a slice is 1
                // wide, so the first blade is centred at x - 3 and the notch before it lies at x -
                // 3.3.
                const float bx = x - w + 2 * w * (k + 0.5f) / n;
                const float bh = h * rnd.range(0.55f, 1.0f);
                blades.push_back({bx - w / n * 0.6f, 0.6f});
                blades.push_back({bx + rnd.range(-0.8f, 0.8f), bh});
            }
            blades.push_back({x + w - 0.3f, 0.6f});
            layer.addPiece(std::move(blades), tuft);
        } else {
            const float h = rnd.range(5.0f, 8.0f);
            layer.addPiece(
                {{x, -1.0f}, {x + 0.9f, -1.0f}, {x + 0.9f, h}, {x + 0.45f, h + 0.5f}, {x, h}},
                post);
        }
    }
}

// Order matters here: the sky settles the palette, length and seed, the hills refine the palette,
// and the silhouettes, near props and foreground are coloured from the result.
void dressDepth(engine::GameObject& level) {
    engine::GameObject* skyObject = level.findChild("Sky");
    auto* skyFill =
        skyObject != nullptr ? skyObject->getComponent<engine::PolygonRenderer>() : nullptr;
    if (skyFill == nullptr) {
        return;  // a bare test level: nothing to dress
    }
    const Color sky = skyFill->color;
    // The right edge of the sky polygon stands for the level's length. Each layer is filled up to
    // its rate times this length plus a margin: at length 1000 the near props, with rate 0.6,
    // reach 600 + 400 = 1000.
    const float length = maxX(skyFill->points());
    engine::Random rnd(std::hash<std::string>{}(level.name()) +
                       static_cast<uint64_t>(length * 10.0f));

    // The flat fill is switched off rather than removed, as its layer and order are still read
    // below.
    skyFill->setEnabled(false);
    auto& gradient = skyObject->addComponent<SkyGradient>();
    gradient.sortingLayer = skyFill->sortingLayer;
    gradient.sortingOrder = skyFill->sortingOrder;
    gradient.top = shadeColor(lerp(sky, Color{0.2f, 0.35f, 0.8f, 1.0f}, 0.15f), -0.22f);
    gradient.middle = sky;
    gradient.horizon = shadeColor(sky, 0.38f);
    // This limit is higher than the one for the city skyline, so a dusky sky of brightness 0.2 has
    // stars over mountains or buttes.
    if (brightness(sky) < 0.3f) {
        addStars(addLayer(*skyObject, "Stars", 0.02f, skyFill->sortingOrder),
                 length * 0.05f + 400.0f, rnd);
    }

    // The hills the level brings, far to near, each at its own pace.
    std::vector<engine::PolygonRenderer*> hills;
    for (const char* name : {"Hills", "Hills2", "Hills3"}) {
        engine::GameObject* o = level.findChild(name);
        auto* r = o != nullptr ? o->getComponent<engine::PolygonRenderer>() : nullptr;
        if (r != nullptr) {
            hills.push_back(r);
        }
    }
    const Color farHill = hills.empty() ? shadeColor(sky, -0.1f) : hills.front()->color;
    const Color nearHill = hills.empty() ? shadeColor(sky, -0.3f) : hills.back()->color;
    // The row is chosen by how many hills were found and the column by their place, far to near.
    // If only "Hills" and "Hills3" exist, they get 0.22 and 0.4. The zeros filling the shorter
    // rows are not read.
    static constexpr float kHillRates[3][3] = {{0.3f}, {0.22f, 0.4f}, {0.2f, 0.3f, 0.45f}};
    for (size_t i = 0; i < hills.size(); ++i) {
        engine::PolygonRenderer& r = *hills[i];
        std::vector<Vec2> points = r.points();
        float bottom = points.empty() ? 0.0f : points[0].y;
        for (const Vec2& p : points) {
            bottom = std::min(bottom, p.y);
        }
        // Points on the lowest line are pulled far down, so the hill's flat underside does not
        // show when the layer shifts against the world. With heights -20, 5 and 12, only -20
        // becomes -400.
        for (Vec2& p : points) {
            p.y = p.y <= bottom + 0.01f ? kDeep : p.y;
        }
        DepthLayer& layer =
            addLayer(r.gameObject(), "Depth", kHillRates[hills.size() - 1][i], r.sortingOrder);
        layer.addPiece(std::move(points), r.color);
        r.setEnabled(false);
    }

    addFarSilhouettes(addLayer(level, "FarSilhouettes", 0.1f, skyFill->sortingOrder + 1), sky,
                      aerial(farHill, gradient.horizon, 0.45f), length * 0.1f + 500.0f, rnd);

    // Near things darker and more saturated than the hills behind them.
    Color groundFill = shadeColor(nearHill, -0.3f);
    // The first child with both a fill and an edge collider is taken as the ground. Without one,
    // the darkened hill colour stands in.
    for (const auto& child : level.children()) {
        auto* fill = child->getComponent<engine::PolygonRenderer>();
        if (fill != nullptr && child->getComponent<engine::EdgeCollider2D>() != nullptr) {
            groundFill = fill->color;
            break;
        }
    }
    const Color near = lerp(shadeColor(nearHill, -0.22f), groundFill, 0.25f);
    const Color post = shadeColor(lerp(groundFill, Color{0.45f, 0.3f, 0.18f, 1.0f}, 0.6f), -0.35f);
    addNearProps(addLayer(level, "NearProps", 0.6f, -12), near, post, length * 0.6f + 400.0f, rnd);

    DepthLayer& front = addLayer(level, "Foreground", 1.1f, 40);
    front.onViewBottom = true;
    addForeground(front, shadeColor(groundFill, -0.55f), shadeColor(post, -0.35f),
                  length * 1.1f + 300.0f, rnd);
}

// Checkpoint flags a head taller than the rider, so they are seen coming.
void raiseFlags(engine::GameObject& level) {
    // Matches names that begin with "Checkpoint", so numbered ones are included.
    for (const auto& child : level.children()) {
        if (child->name().rfind("Checkpoint", 0) != 0) {
            continue;
        }
        engine::GameObject* flag = child->findChild("Flag");
        auto* r = flag != nullptr ? flag->getComponent<engine::PolygonRenderer>() : nullptr;
        if (r == nullptr || r->points().empty()) {
            continue;
        }
        // The first point's height is taken as the foot of the pole, so the polygon must start
        // there. Only the foot is kept; the pole top and the pennant get fixed heights.
        const float foot = r->points().front().y;
        r->setPoints({{-0.25f, foot},
                      {0.25f, foot},
                      {0.25f, 10.6f},
                      {4.6f, 12.3f},
                      {0.25f, 14.0f},
                      {-0.25f, 14.0f}});
    }
}

}  // namespace

// The depth layers come first, while the level still has its loaded colours and shapes.
void dressLevel(engine::GameObject& level) {
    dressDepth(level);
    raiseFlags(level);
    std::vector<engine::GameObject*> children;
    for (const auto& child : level.children()) {
        children.push_back(child.get());
    }
    for (engine::GameObject* child : children) {
        auto* fill = child->getComponent<engine::PolygonRenderer>();
        // Dressing sets the outline width to 0, so this test also keeps a terrain from being
        // dressed a second time.
        if (fill != nullptr && child->getComponent<engine::EdgeCollider2D>() != nullptr &&
            !fill->outlineClosed && fill->outlineWidth > 0.0f) {
            dressTerrain(*child, *fill);
        }
    }
}

}  // namespace Trelvex
