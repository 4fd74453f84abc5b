#include <gtest/gtest.h>

#include "engine/render/OrthoProjection.h"
#include "engine/render/Painter.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/VectorSprite.h"

namespace engine {
namespace {

void expectNear(Vec2 a, Vec2 b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
}

TEST(OrthoProjection, ConversionsAgreeAndRoundTrip) {
    OrthoProjection cam;
    cam.position = {10, -2};
    cam.orthographicSize = 5;
    cam.screenWidth = 1600;
    cam.screenHeight = 900;
    cam.viewport = {0.5f, 0, 0.5f, 1};  // right half: 800 x 900 pixels
    EXPECT_NEAR(cam.aspect(), 800.0f / 900.0f, 1e-5f);
    // The camera's position is the centre of its viewport.
    expectNear(cam.worldToViewport({10, -2}), {0.5f, 0.5f});
    expectNear(cam.worldToScreen({10, -2}), {1200, 450});
    // The top edge of the view is orthographicSize above the centre.
    expectNear(cam.worldToScreen({10, 3}), {1200, 900});
    expectNear(cam.viewportToWorld({0, 0}), {10 - 5 * cam.aspect(), -7});
    for (const Vec2 w : {Vec2{0, 0}, Vec2{12.5f, 1.25f}, Vec2{-100, 40}}) {
        expectNear(cam.screenToWorld(cam.worldToScreen(w)), w, 1e-3f);
        expectNear(cam.viewportToWorld(cam.worldToViewport(w)), w, 1e-3f);
        // Drawing uses the same mapping, flipped into pixel rows.
        expectNear(cam.worldToPixel().apply(w), screenToPixel(cam.worldToScreen(w), 900), 1e-2f);
    }
}

TEST(VectorSprite, LoadsFromJsonAndDrawsItsShapes) {
    std::string error;
    const auto sprite = parseVectorSprite(R"({
        "name": "flag",
        "shapes": [
            {"type": "polygon", "color": "#FF0000", "points": [[0,0],[4,0],[4,4],[2,2],[0,4]]},
            {"type": "circle", "color": "#00FF00", "center": [8, 2], "radius": 1},
            {"type": "polyline", "color": "#0000FFFF", "width": 0.5, "points": [[0,6],[8,6]]},
            {"type": "rect", "color": "#FFFFFF", "rect": [10, 0, 2, 2], "radius": 0.5}
        ]})",
                                          &error);
    ASSERT_TRUE(sprite) << error;
    EXPECT_EQ(sprite->name, "flag");
    ASSERT_EQ(sprite->shapes.size(), 4u);
    // (0,0), (2,2) and (4,4) are collinear: two triangles cover the outline.
    EXPECT_EQ(sprite->shapes[0].triangles.size(), 6u);
    EXPECT_FLOAT_EQ(sprite->bounds.x, -0.25f);  // the line's half width
    EXPECT_FLOAT_EQ(sprite->bounds.xMax(), 12);
    EXPECT_FLOAT_EQ(sprite->bounds.yMax(), 6.25f);

    auto r = SdlRenderer::createHeadless(130, 70);
    ASSERT_TRUE(r);
    r->clear(Color::black());
    {
        Painter p(*r);
        // 10 pixels per unit, y up, origin at pixel row 65.
        p.setTransform({10, 0, 0, -10, 0, 65});
        sprite->draw(p, Color::white());
    }
    const PixelBuffer img = r->readPixels();
    EXPECT_EQ(img.pixel(10, 55), Color::rgba8(255, 0, 0));  // polygon, left leg
    EXPECT_EQ(img.pixel(20, 35), Color::rgba8(0, 0, 0));    // the notch of the polygon
    EXPECT_EQ(img.pixel(80, 45), Color::rgba8(0, 255, 0));  // circle
    EXPECT_EQ(img.pixel(40, 5), Color::rgba8(0, 0, 255));   // line
    EXPECT_EQ(img.pixel(110, 55), Color::rgba8(255, 255, 255));
}

// A polygon with a colour per point is shaded between them, tinted like any shape: a sky of
// two stops goes from one to the other down the rows.
TEST(VectorSprite, PolygonShadedBetweenItsPointColours) {
    std::string error;
    const auto sky = parseVectorSprite(R"({"shapes": [{"type": "polygon",
        "points": [[0,10],[10,10],[10,0],[0,0]],
        "colors": ["#FF0000", "#FF0000", "#0000FF", "#0000FF"]}]})",
                                       &error);
    ASSERT_TRUE(sky) << error;
    auto r = SdlRenderer::createHeadless(100, 100);
    ASSERT_TRUE(r);
    r->clear(Color::black());
    {
        Painter p(*r);
        p.setTransform({10, 0, 0, -10, 0, 100});  // 10 pixels per unit, y up
        sky->draw(p, Color{1, 1, 1, 1});
    }
    const PixelBuffer img = r->readPixels();
    const Color top = img.pixel(50, 1), middle = img.pixel(50, 50), bottom = img.pixel(50, 98);
    EXPECT_GT(top.r, 0.97f);
    EXPECT_LT(top.b, 0.03f);
    EXPECT_NEAR(middle.r, 0.5f, 0.02f);
    EXPECT_NEAR(middle.b, 0.5f, 0.02f);
    EXPECT_GT(bottom.b, 0.97f);
    EXPECT_EQ(img.pixel(5, 50), img.pixel(95, 50));  // nothing changes along a row
}

TEST(VectorSprite, MalformedDataIsRefusedWithAReason) {
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"{", "JSON"},
        {R"({"shapes": 3})", "shapes"},
        {R"({"shapes": [{"type": "star"}]})", "star"},
        {R"({"shapes": [{"type": "polygon", "points": [[0,0],[1,1]]}]})", "3 points"},
        {R"({"shapes": [{"type": "circle", "radius": "big"}]})", "radius"},
        {R"({"shapes": [{"type": "circle", "radius": 1, "color": "#12"}]})", "color"},
        {R"({"shapes": [{"type": "polygon", "points": [[0,0],[1,0],[0,1]],
             "colors": ["#FFFFFF", "#000000"]}]})",
         "one colour per point"},
        {R"({"shapes": [{"type": "polygon", "points": [[0,0],[1,0],[0,1]],
             "colors": ["#FFFFFF", "#000000", "sky"]}]})",
         "bad color"},
    };
    for (const auto& [json, reason] : cases) {
        std::string error;
        EXPECT_FALSE(parseVectorSprite(json, &error)) << json;
        EXPECT_NE(error.find(reason), std::string::npos) << json << " -> " << error;
    }
    std::string error;
    EXPECT_FALSE(loadVectorSprite("/nonexistent/wheel.json", &error));
    EXPECT_NE(error.find("/nonexistent/wheel.json"), std::string::npos);
    const auto sheet = parseVectorSpriteSheet(
        R"({"sprites": [{"name": "a", "shapes": []}, {"name": "b", "shapes": []}]})", &error);
    ASSERT_TRUE(sheet) << error;
    EXPECT_EQ(sheet->find("b"), sheet->at(1));
    EXPECT_EQ(sheet->at(2), nullptr);
}

}  // namespace
}  // namespace engine
