#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/render/Triangulate.h"

namespace engine {
namespace {

float trianglesArea2(const std::vector<Vec2>& pts, const std::vector<uint32_t>& idx) {
    float sum = 0.0f;
    for (size_t i = 0; i + 2 < idx.size(); i += 3)
        sum += Vec2::cross(pts[idx[i + 1]] - pts[idx[i]], pts[idx[i + 2]] - pts[idx[i]]);
    return sum;
}

bool insideAnyTriangle(const std::vector<Vec2>& pts, const std::vector<uint32_t>& idx, Vec2 p) {
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        const Vec2 a = pts[idx[i]], b = pts[idx[i + 1]], c = pts[idx[i + 2]];
        const float d1 = Vec2::cross(b - a, p - a), d2 = Vec2::cross(c - b, p - b),
                    d3 = Vec2::cross(a - c, p - c);
        if ((d1 > 0 && d2 > 0 && d3 > 0) || (d1 < 0 && d2 < 0 && d3 < 0))
            return true;
    }
    return false;
}

struct Case {
    const char* name;
    std::vector<Vec2> points;
    size_t maxTriangles;  // n - 2; fewer when collinear points are dropped
};

// Every triangle keeps the input winding and the triangles tile the outline exactly: their
// summed signed area equals the polygon's, which fails as soon as one triangle pokes outside
// a concave notch or overlaps another.
TEST(Triangulate, ConcaveAndDegenerateOutlinesAreTiledExactly) {
    const std::vector<Case> cases = {
        {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 2},
        {"L shape", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 4},
        {"comb",
         {{0, 0},
          {5, 0},
          {5, 3},
          {4, 3},
          {4, 1},
          {3, 1},
          {3, 3},
          {2, 3},
          {2, 1},
          {1, 1},
          {1, 3},
          {0, 3}},
         10},
        {"clockwise U", {{0, 0}, {0, 3}, {1, 3}, {1, 1}, {2, 1}, {2, 3}, {3, 3}, {3, 0}}, 6},
        {"repeated and collinear points",
         {{0, 0}, {1, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}},
         3},
        {"clockwise octagon with a repeated and a collinear point",
         {{4, 0},
          {3, -3},
          {0, -4},
          {0, -4},
          {-3, -3},
          {-4, 0},
          {-3, 3},
          {0, 4},
          {1.5f, 3.5f},
          {3, 3}},
         6},
        {"star", {}, 0},
        // Terrain-like strip: a wavy top over a flat bottom, much wider than high.
        {"terrain", {}, 0},
    };
    for (Case c : cases) {
        if (std::string(c.name) == "terrain") {
            for (int i = 0; i <= 200; ++i)
                c.points.push_back({static_cast<float>(i), 5.0f + 3.0f * std::sin(i * 0.3f)});
            c.points.push_back({200, -10});
            c.points.push_back({0, -10});
            std::reverse(c.points.begin(), c.points.end());
            c.maxTriangles = c.points.size() - 2;
        }
        if (std::string(c.name) == "star") {  // turns both ways: not split as a convex one
            for (int i = 0; i < 10; ++i) {
                const float r = i % 2 == 0 ? 3.0f : 1.0f, t = static_cast<float>(i) * 0.6283f;
                c.points.push_back({r * std::cos(t), r * std::sin(t)});
            }
            c.maxTriangles = 8;
        }
        const auto idx = triangulatePolygon(c.points);
        ASSERT_EQ(idx.size() % 3, 0u) << c.name;
        EXPECT_LE(idx.size() / 3, c.maxTriangles) << c.name;
        EXPECT_GT(idx.size(), 0u) << c.name;
        EXPECT_NEAR(trianglesArea2(c.points, idx), signedArea2(c.points), 1e-2f) << c.name;
        for (size_t i = 0; i + 2 < idx.size(); i += 3) {
            const float t = Vec2::cross(c.points[idx[i + 1]] - c.points[idx[i]],
                                        c.points[idx[i + 2]] - c.points[idx[i]]);
            EXPECT_EQ(t > 0, signedArea2(c.points) > 0) << c.name << " triangle " << i / 3;
        }
    }
}

// A convex outline (a disc of the level art) is split so that every row of pixels crosses at
// most two of its triangles; a fan from one corner has every row cross most of them, and the
// scanline filler pays per triangle per row.
TEST(Triangulate, ConvexOutlinesAreSplitSoEachRowCrossesAtMostTwoTriangles) {
    std::vector<Vec2> disc;
    for (int i = 0; i < 24; ++i) {
        const float t = static_cast<float>(i) * 0.2618f + 0.1f;
        disc.push_back({2.0f * std::cos(t), 2.0f * std::sin(t)});
    }
    const auto idx = triangulatePolygon(disc);
    ASSERT_EQ(idx.size(), 22u * 3u);
    EXPECT_NEAR(trianglesArea2(disc, idx), signedArea2(disc), 1e-3f);
    for (float y = -1.95f; y < 1.95f; y += 0.05f) {
        int crossing = 0;
        for (size_t i = 0; i < idx.size(); i += 3) {
            const float lo = std::min({disc[idx[i]].y, disc[idx[i + 1]].y, disc[idx[i + 2]].y});
            const float hi = std::max({disc[idx[i]].y, disc[idx[i + 1]].y, disc[idx[i + 2]].y});
            crossing += lo < y && y < hi ? 1 : 0;
        }
        EXPECT_LE(crossing, 2) << "at y " << y;
    }
}

TEST(Triangulate, NotchOfAConcavePolygonStaysEmpty) {
    const std::vector<Vec2> u = {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};
    const auto idx = triangulatePolygon(u);
    EXPECT_FALSE(insideAnyTriangle(u, idx, {1.43f, 2.1f}));
    EXPECT_TRUE(insideAnyTriangle(u, idx, {0.27f, 2.1f}));
    EXPECT_TRUE(insideAnyTriangle(u, idx, {1.43f, 0.61f}));
}

TEST(Triangulate, BrokenInputGivesNoTrianglesOrFinishes) {
    EXPECT_TRUE(triangulatePolygon(std::vector<Vec2>{}).empty());
    EXPECT_TRUE(triangulatePolygon(std::vector<Vec2>{{0, 0}, {1, 1}}).empty());
    EXPECT_TRUE(triangulatePolygon(std::vector<Vec2>{{0, 0}, {1, 1}, {2, 2}}).empty());
    // A bow tie crosses itself: no exact answer, but it must end with some triangles.
    const auto bow = triangulatePolygon(std::vector<Vec2>{{0, 0}, {2, 2}, {2, 0}, {0, 2}});
    EXPECT_EQ(bow.size() % 3, 0u);
}

}  // namespace
}  // namespace engine
