#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/data/Catalogue.h"
#include "game/data/LevelIds.h"

namespace Trelvex {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

const fs::path kLevels = fs::path(TRELVEX_SOURCE_DIR) / "assets" / "levels";

// What a level is made of: its ground line and how many of each component it has.
struct Layout {
    std::vector<std::pair<double, double>> ground;  // every terrain point, left to right
    std::map<std::string, int> pieces;
};

void collect(const Json& object, Layout& layout) {
    for (const Json& c : object.value("components", Json::array())) {
        const std::string type = c.value("type", "");
        ++layout.pieces[type];
        if (type == "EdgeCollider2D" && object.value("layer", "") == "Ground") {
            for (const Json& p : c["points"]) layout.ground.emplace_back(p[0], p[1]);
        }
    }
    for (const Json& child : object.value("children", Json::array())) collect(child, layout);
}

Layout layoutOf(const std::string& id) {
    std::ifstream in(kLevels / (id + ".json"));
    Layout layout;
    if (!in) {
        return layout;
    }
    const Json scene = Json::parse(in);
    for (const Json& o : scene["objects"]) collect(o, layout);
    std::sort(layout.ground.begin(), layout.ground.end());
    return layout;
}

// The ground's height at x, from the nearest terrain point at or before it.
double heightAt(const Layout& layout, double x) {
    double y = 0.0;
    for (const auto& [px, py] : layout.ground) {
        if (px > x) {
            break;
        }
        y = py;
    }
    return y;
}

// How far apart two ground lines lie on average over the first 600 units of ride.
double profileDistance(const Layout& a, const Layout& b) {
    double sum = 0.0;
    int n = 0;
    for (double x = 0.0; x <= 600.0; x += 5.0, ++n) {
        sum += std::fabs(heightAt(a, x) - heightAt(b, x));
    }
    return sum / n;
}

std::vector<std::vector<std::string>> catalogueRegions() {
    std::vector<std::vector<std::string>> regions;
    // Region 3 holds seven levels in the single-player screen.
    const int careerCounts[] = {30, 30, 7};
    for (int r = 1; r <= 3; ++r) {
        std::vector<std::string> ids;
        for (int n = 1; n <= careerCounts[r - 1]; ++n) {
            ids.push_back(*getRecordingId(PlayerLevel::Type::Career, r, n));
        }
        regions.push_back(ids);
    }
    for (int r = 1; r <= 2; ++r) {
        std::vector<std::string> ids;
        for (int n = 1; n <= Catalogue::crazyLevelCount(r); ++n) {
            ids.push_back(*getRecordingId(PlayerLevel::Type::Crazy, r, n));
        }
        regions.push_back(ids);
    }
    return regions;
}

// Every catalogue level has its scene, and two neighbours in a region never share their
// layout: each pair differs in its ground line and in its mix of pieces.
TEST(CatalogueLevels, EveryLevelHasASceneAndNeighboursDiffer) {
    int levels = 0;
    for (const auto& region : catalogueRegions()) {
        std::vector<Layout> layouts;
        for (const std::string& id : region) {
            layouts.push_back(layoutOf(id));
            EXPECT_FALSE(layouts.back().ground.empty()) << id << " has no scene with ground";
            ++levels;
        }
        for (size_t i = 1; i < region.size(); ++i) {
            const Layout& a = layouts[i - 1];
            const Layout& b = layouts[i];
            EXPECT_GT(profileDistance(a, b), 0.3)
                << region[i - 1] << " and " << region[i] << " have the same ground line";
            EXPECT_NE(a.pieces, b.pieces)
                << region[i - 1] << " and " << region[i] << " have the same pieces";
        }
    }
    EXPECT_EQ(levels, 82);
}

}  // namespace
}  // namespace Trelvex
