#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>

#include "engine/render/SoftRaster.h"
#include "engine/render/Triangulate.h"
#include "tests/engine/render/ReferenceRaster.h"

namespace engine {
namespace {

struct Frame {
    int width = 97, height = 61;  // odd sizes: spans start and end anywhere
    std::vector<uint32_t> pixels;
    ArgbTarget target(int x0, int y0, int x1, int y1) {
        return ArgbTarget{pixels.data(), width, height, width, x0, y0, x1, y1};
    }
};

int maxChannelDifference(uint32_t a, uint32_t b) {
    int worst = 0;
    for (int shift = 0; shift < 32; shift += 8)
        worst = std::max(worst, std::abs(static_cast<int>((a >> shift) & 0xFF) -
                                         static_cast<int>((b >> shift) & 0xFF)));
    return worst;
}

// Random triangles (some past the frame's edges, some slivers), each with one colour or three,
// any alpha, both blend modes, under random clips, over a random background with random alpha
// bytes: the span blend covers the same pixels as the reference filler, is byte-exact for
// one-colour triangles and within one level for gradients (also those that vary down the rows
// only, filled a span at a time).
TEST(SoftRaster, SpanBlendMatchesTheReferenceFiller) {
    std::mt19937 random(20261225);
    auto unit = [&] { return std::uniform_real_distribution<float>(0.0f, 1.0f)(random); };
    auto colour = [&] {
        // Whole bytes, fractions, and alphas at the ends of the range.
        const float alphas[] = {0.0f, 1.0f, unit(), unit(), 1.0f / 255.0f, 254.0f / 255.0f};
        return Color{unit(), unit(), unit(), alphas[random() % 6]};
    };
    int gradientPixelsOff = 0, compared = 0;
    for (int round = 0; round < 400; ++round) {
        Frame fast, reference;
        fast.pixels.resize(static_cast<size_t>(fast.width * fast.height));
        for (uint32_t& p : fast.pixels) p = static_cast<uint32_t>(random());
        reference.pixels = fast.pixels;
        const bool uniform = round % 2 == 0 && round % 3 != 1;
        const BlendMode blend = round % 5 == 0 ? BlendMode::Additive : BlendMode::Alpha;
        std::vector<PixelVertex> v;
        std::vector<uint32_t> indices;
        for (int tri = 0; tri < 6; ++tri) {
            const Color one = colour();
            for (int k = 0; k < 3; ++k) {
                const float reach = round % 7 == 0 ? 400.0f : 130.0f;
                v.push_back({{unit() * reach - 0.15f * reach, unit() * reach * 0.6f - 0.1f * reach},
                             uniform ? one : colour()});
                indices.push_back(static_cast<uint32_t>(v.size() - 1));
            }
        }
        if (round % 3 == 1) {
            // Gradients down the rows only, as a sky is drawn: each span one colour.
            const float x = unit() * 60.0f - 10.0f, y = unit() * 40.0f - 5.0f;
            const float w = unit() * 80.0f + 1.0f, h = unit() * 50.0f + 1.0f;
            const Color top = colour(), bottom = colour();
            const auto first = static_cast<uint32_t>(v.size());
            v.push_back({{x, y}, top});
            v.push_back({{x + w, y}, top});
            v.push_back({{x + w, y + h}, bottom});
            v.push_back({{x, y + h}, bottom});
            for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(first + k);
        }
        const int x0 = static_cast<int>(random() % 20), y0 = static_cast<int>(random() % 15);
        const int x1 = fast.width - static_cast<int>(random() % 20);
        const int y1 = fast.height - static_cast<int>(random() % 15);
        rasterizeTriangles(fast.target(x0, y0, x1, y1), v, indices, blend);
        reference::rasterizeTrianglesReference(reference.target(x0, y0, x1, y1), v, indices, blend);
        for (size_t i = 0; i < fast.pixels.size(); ++i) {
            const int off = maxChannelDifference(fast.pixels[i], reference.pixels[i]);
            ASSERT_LE(off, uniform ? 0 : 1)
                << "round " << round << " pixel " << i % 97 << "," << i / 97 << ": " << std::hex
                << fast.pixels[i] << " against " << reference.pixels[i];
            gradientPixelsOff += off;
            ++compared;
        }
    }
    // Off-by-one gradient pixels are rounding ties, not a drift along the spans.
    EXPECT_LT(gradientPixelsOff, compared / 1000);
}

// Random convex outlines (either winding, some past the clip, some slivers), filled whole by
// rasterizeConvex and as zigzag triangles by the reference filler: the same pixels, save a
// rare centre that lies on an inner diagonal to within rounding.
TEST(SoftRaster, ConvexOutlinesCoverWhatTheirTrianglesCover) {
    std::mt19937 random(7);
    auto unit = [&] { return std::uniform_real_distribution<float>(0.0f, 1.0f)(random); };
    long covered = 0, differing = 0;
    for (int round = 0; round < 300; ++round) {
        Frame whole, split;
        whole.pixels.assign(static_cast<size_t>(whole.width * whole.height), 0xFF000000u);
        split.pixels = whole.pixels;
        const int n = 3 + static_cast<int>(random() % 14);
        const float cx = unit() * 120.0f - 10.0f, cy = unit() * 80.0f - 10.0f;
        const float rx = 1.0f + unit() * 40.0f, ry = round % 9 == 0 ? 0.3f : 1.0f + unit() * 30.0f;
        std::vector<float> angles;
        for (int i = 0; i < n; ++i) angles.push_back(unit() * 6.2831853f);
        std::sort(angles.begin(), angles.end());
        if (round % 2 == 1)
            std::reverse(angles.begin(), angles.end());
        std::vector<Vec2> outline;
        std::vector<PixelVertex> v;
        const Color colour{unit(), unit(), unit(), round % 3 == 0 ? 1.0f : unit()};
        for (float a : angles) {
            outline.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
            v.push_back({outline.back(), colour});
        }
        std::vector<uint32_t> indices;
        uint32_t top = 0;
        for (uint32_t i = 1; i < outline.size(); ++i)
            if (outline[i].y < outline[top].y)
                top = i;
        zigzagConvex(static_cast<uint32_t>(n), top, [&](uint32_t a, uint32_t b, uint32_t c) {
            indices.insert(indices.end(), {a, b, c});
        });
        const BlendMode blend = round % 4 == 0 ? BlendMode::Additive : BlendMode::Alpha;
        rasterizeConvex(whole.target(3, 2, 90, 57), outline, colour, blend);
        reference::rasterizeTrianglesReference(split.target(3, 2, 90, 57), v, indices, blend);
        for (size_t i = 0; i < whole.pixels.size(); ++i) {
            covered += split.pixels[i] != 0xFF000000u ? 1 : 0;
            differing += whole.pixels[i] != split.pixels[i] ? 1 : 0;
        }
    }
    ASSERT_GT(covered, 50000);
    EXPECT_LE(differing, covered / 2000) << differing << " of " << covered;
}

// Two halves of a disc that share a slanted cut, each blended at half alpha over black: every
// pixel of the disc is blended exactly once, none twice along the cut, none left out.
TEST(SoftRaster, ConvexOutlinesSharingAnEdgeBlendEachPixelOnce) {
    Frame f;
    f.pixels.assign(static_cast<size_t>(f.width * f.height), 0xFF000000u);
    std::vector<Vec2> left, right;
    const float cx = 48.3f, cy = 30.7f, r = 25.0f;
    for (int i = 0; i <= 16; ++i) {  // a cut from angle 1.1 to 1.1 + pi
        const float a = 1.1f + 3.14159265f * static_cast<float>(i) / 16.0f;
        left.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
        right.push_back({cx + r * std::cos(a + 3.14159265f), cy + r * std::sin(a + 3.14159265f)});
    }
    right.front() = left.back();  // the cut's ends are the same points in both halves
    right.back() = left.front();
    const Color half{1.0f, 1.0f, 1.0f, 0.5f};
    rasterizeConvex(f.target(0, 0, f.width, f.height), left, half, BlendMode::Alpha);
    rasterizeConvex(f.target(0, 0, f.width, f.height), right, half, BlendMode::Alpha);
    int once = 0;
    for (int y = 0; y < f.height; ++y)
        for (int x = 0; x < f.width; ++x) {
            const uint32_t p = f.pixels[static_cast<size_t>(y * f.width + x)];
            const int red = static_cast<int>((p >> 16) & 0xFF);
            ASSERT_TRUE(red == 0 || red == 128) << x << "," << y << " red " << red;
            const float dx = static_cast<float>(x) + 0.5f - cx,
                        dy = static_cast<float>(y) + 0.5f - cy;
            if (dx * dx + dy * dy < (r - 1.5f) * (r - 1.5f)) {
                EXPECT_EQ(red, 128) << "left out at " << x << "," << y;
            }
            once += red == 128 ? 1 : 0;
        }
    EXPECT_GT(once, 1700);
}

// Random discs, large and tiny, partly off the frame, under a clip, in both blend modes and
// alphas: a pixel changes exactly when its centre lies inside the circle (a hair's width at the
// rim aside) and the clip, and gets the bytes a one-colour outline over it would give.
TEST(SoftRaster, DiscsCoverThePixelCentresInsideTheirCircle) {
    std::mt19937 random(11);
    auto unit = [&] { return std::uniform_real_distribution<float>(0.0f, 1.0f)(random); };
    long covered = 0;
    for (int round = 0; round < 200; ++round) {
        Frame disc, outline;
        disc.pixels.assign(static_cast<size_t>(disc.width * disc.height), 0xFF203040u);
        outline.pixels = disc.pixels;
        const Vec2 c{unit() * 120.0f - 10.0f, unit() * 80.0f - 10.0f};
        const float r = round % 5 == 0 ? 0.2f + unit() * 2.0f : 1.0f + unit() * 35.0f;
        const Color colour{unit(), unit(), unit(), round % 3 == 0 ? 1.0f : unit()};
        const BlendMode blend = round % 4 == 0 ? BlendMode::Additive : BlendMode::Alpha;
        rasterizeDisc(disc.target(3, 2, 90, 57), c, r, colour, blend);
        // A whole frame filled by an outline in the same colour gives every blended byte.
        const std::vector<Vec2> everywhere{{-1, -1}, {200, -1}, {200, 200}, {-1, 200}};
        rasterizeConvex(outline.target(0, 0, outline.width, outline.height), everywhere, colour,
                        blend);
        for (int y = 0; y < disc.height; ++y)
            for (int x = 0; x < disc.width; ++x) {
                const size_t i = static_cast<size_t>(y * disc.width + x);
                const float dx = static_cast<float>(x) + 0.5f - c.x;
                const float dy = static_cast<float>(y) + 0.5f - c.y;
                const float d = std::sqrt(dx * dx + dy * dy);
                const bool clipped = x < 3 || x >= 90 || y < 2 || y >= 57;
                const bool changed = disc.pixels[i] != 0xFF203040u;
                if (changed) {
                    ++covered;
                    ASSERT_FALSE(clipped) << "round " << round << " at " << x << "," << y;
                    ASSERT_LT(d, r + 1e-3f) << "round " << round << " at " << x << "," << y;
                    ASSERT_EQ(disc.pixels[i], outline.pixels[i]) << "round " << round;
                } else if (!clipped && d < r - 1e-3f && outline.pixels[i] != 0xFF203040u) {
                    FAIL() << "left out in round " << round << " at " << x << "," << y;
                }
            }
    }
    EXPECT_GT(covered, 20000);
}

}  // namespace
}  // namespace engine
