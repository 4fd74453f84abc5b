#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "engine/render/SoftRaster.h"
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

}  // namespace
}  // namespace engine
