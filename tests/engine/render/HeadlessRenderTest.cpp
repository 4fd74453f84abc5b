#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/Painter.h"
#include "engine/render/SdlRenderer.h"

namespace engine {
namespace {

bool near(Color a, Color b, float tol = 0.02f) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

class HeadlessRender : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        renderer = SdlRenderer::createHeadless(200, 100, {}, &error);
        ASSERT_TRUE(renderer) << error;
    }
    std::unique_ptr<SdlRenderer> renderer;
};

// A concave polygon, a circle and an additive glow land on the pixels they cover and nowhere
// else; the pixels are read back from the backend.
void drawAndCheckShapes(IRenderer& renderer) {
    const Color bg = Color::rgba8(10, 20, 30);
    renderer.clear(bg);
    {
        Painter p(renderer);
        // A U opening upwards, in pixel space: the notch between x 40..60 stays background.
        const Vec2 u[] = {{20, 90}, {80, 90}, {80, 10}, {60, 10},
                          {60, 70}, {40, 70}, {40, 10}, {20, 10}};
        p.fillPolygon(u, Color::rgba8(255, 0, 0));
        p.fillCircle({150, 50}, 20, Color::rgba8(0, 255, 0, 128));
        p.setBlend(BlendMode::Additive);
        p.fillCircle({150, 50}, 5, Color::rgba8(0, 0, 255));
    }
    const PixelBuffer img = renderer.readPixels();
    ASSERT_EQ(img.width, 200);
    ASSERT_EQ(img.height, 100);
    EXPECT_TRUE(near(img.pixel(30, 50), Color::rgba8(255, 0, 0)));  // left arm
    EXPECT_TRUE(near(img.pixel(70, 50), Color::rgba8(255, 0, 0)));  // right arm
    EXPECT_TRUE(near(img.pixel(50, 80), Color::rgba8(255, 0, 0)));  // bottom bar
    EXPECT_TRUE(near(img.pixel(50, 40), bg));                       // notch
    EXPECT_TRUE(near(img.pixel(5, 5), bg));
    // Half-transparent green over the background.
    EXPECT_TRUE(near(img.pixel(150, 35), Color::rgba8(5, 138, 15), 0.03f));
    // Additive blue on top of that keeps the green.
    EXPECT_TRUE(near(img.pixel(150, 50), Color::rgba8(5, 138, 255), 0.03f));
    EXPECT_TRUE(near(img.pixel(150, 75), bg));
}

TEST_F(HeadlessRender, ShapesLandOnTheirPixels) {
    drawAndCheckShapes(*renderer);
}

// The window backend draws through SDL's own geometry; with the dummy video driver it runs
// without a display and must put the same pixels down.
TEST(WindowRender, ShapesLandOnTheirPixels) {
    if (std::string(SDL_getenv("SDL_VIDEODRIVER") ? SDL_getenv("SDL_VIDEODRIVER") : "") != "dummy")
        GTEST_SKIP() << "needs SDL_VIDEODRIVER=dummy (set by CTest)";
    WindowOptions options;
    options.width = 200;
    options.height = 100;
    options.vsync = false;
    std::string error;
    auto window = SdlRenderer::createWindow(options, &error);
    ASSERT_TRUE(window) << error;
    EXPECT_FALSE(window->headless());
    drawAndCheckShapes(*window);
    const auto path = std::filesystem::temp_directory_path() /
                      ("trelvex-window-" + std::to_string(::getpid()) + ".png");
    EXPECT_TRUE(window->saveScreenshot(path.string(), &error)) << error;
    EXPECT_GT(std::filesystem::file_size(path), 100u);
    std::filesystem::remove(path);
    window->present();
}

// Two half-transparent triangles sharing a diagonal: every pixel of the square is blended
// exactly once (a double-covered seam would show darker), and nothing leaks past the clip.
// A circle stays round under turns, mirrors and one scale, and becomes the ellipse a
// stretched transform makes of it (drawn as an outline then).
TEST_F(HeadlessRender, CirclesFollowThePaintersTransform) {
    const Color bg = Color::rgba8(0, 0, 0), red = Color::rgba8(255, 0, 0);
    struct Case {
        const char* what;
        Affine2 transform;
        Vec2 inside, outside;
    };
    const Case cases[] = {
        {"mirrored, scaled by 2", Affine2{2, 0, 0, -2, 100, 50}, {117, 50}, {122, 50}},
        {"turned 30 degrees", Affine2{0.866f, 0.5f, -0.5f, 0.866f, 100, 50}, {100, 41}, {100, 38}},
        {"stretched along x", Affine2{3, 0, 0, 1, 100, 50}, {127, 50}, {100, 62}},
    };
    for (const Case& c : cases) {
        renderer->clear(bg);
        {
            Painter p(*renderer);
            p.setTransform(c.transform);
            p.fillCircle({0, 0}, 10, red);
        }
        const PixelBuffer img = renderer->readPixels();
        EXPECT_TRUE(near(img.pixel(100, 50), red)) << c.what;
        EXPECT_TRUE(
            near(img.pixel(static_cast<int>(c.inside.x), static_cast<int>(c.inside.y)), red))
            << c.what;
        EXPECT_TRUE(
            near(img.pixel(static_cast<int>(c.outside.x), static_cast<int>(c.outside.y)), bg))
            << c.what;
    }
}

TEST_F(HeadlessRender, SharedEdgesBlendOnceAndClipsHold) {
    renderer->clear(Color::white());
    const Color half{0, 0, 0, 0.5f};
    renderer->setClip(Rect{0, 0, 150, 100});
    {
        Painter p(*renderer);
        const Vec2 a[] = {{10.3f, 10.7f}, {90.6f, 10.7f}, {90.6f, 90.2f}};
        const Vec2 b[] = {{10.3f, 10.7f}, {90.6f, 90.2f}, {10.3f, 90.2f}};
        p.fillConvex(a, half);
        p.fillConvex(b, half);
        p.fillRect({140, 0, 60, 100}, Color::rgba8(255, 0, 0));
    }
    renderer->setClip(std::nullopt);
    {
        // Far-off and broken coordinates (a camera zoomed out to a dot, a NaN from a
        // division by zero upstream) draw nothing and break nothing.
        Painter p(*renderer);
        const Vec2 far[] = {{-1e30f, 200}, {1e30f, 200}, {0, 1e30f}};
        const Vec2 nan[] = {{std::nanf(""), 0}, {10, 10}, {0, 10}};
        p.fillConvex(far, Color::black());
        p.fillConvex(nan, Color::black());
    }
    const PixelBuffer img = renderer->readPixels();
    int inside = 0, wrong = 0;
    for (int y = 11; y < 90; ++y)
        for (int x = 11; x < 90; ++x) {
            ++inside;
            if (!near(img.pixel(x, y), Color::rgba8(128, 128, 128), 0.01f))
                ++wrong;
        }
    EXPECT_EQ(wrong, 0) << "of " << inside;
    EXPECT_TRUE(near(img.pixel(5, 50), Color::white()));
    EXPECT_TRUE(near(img.pixel(145, 50), Color::rgba8(255, 0, 0)));
    EXPECT_TRUE(near(img.pixel(155, 50), Color::white()));  // clipped
}

TEST_F(HeadlessRender, TextIsRasterisedAndCached) {
    renderer->clear(Color::black());
    const TextStyle style{40, FontWeight::Bold};
    const TextSize size = renderer->measureText(style, "HI");
    ASSERT_GT(size.width, 20) << "is fonts-dejavu-core installed?";
    ASSERT_GT(size.height, 30);
    renderer->drawText(style, "HI", {10, 10}, Color::rgba8(255, 255, 0));
    renderer->drawText(style, "HI", {100, 10}, Color::rgba8(0, 255, 255, 255));
    EXPECT_EQ(renderer->cachedTextCount(), 1u);  // the tint is not part of the cache key
    const PixelBuffer img = renderer->readPixels();
    int yellow = 0, cyan = 0, elsewhere = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            const Color c = img.pixel(x, y);
            const bool lit = c.r + c.g + c.b > 1.5f;
            const bool inFirst = x >= 10 && x < 10 + size.width && y >= 10 && y < 10 + size.height;
            const bool inSecond =
                x >= 100 && x < 100 + size.width && y >= 10 && y < 10 + size.height;
            if (lit && inFirst && c.b < 0.1f)
                ++yellow;
            else if (lit && inSecond && c.r < 0.1f)
                ++cyan;
            else if (lit)
                ++elsewhere;
        }
    EXPECT_GT(yellow, 100);
    EXPECT_GT(cyan, 100);
    EXPECT_EQ(elsewhere, 0);
}

TEST_F(HeadlessRender, ScreenshotIsAPngOfTheFrame) {
    renderer->clear(Color::rgba8(0, 0, 255));
    {
        Painter p(*renderer);
        p.fillRect({0, 0, 100, 100}, Color::rgba8(255, 128, 0));
    }
    const auto path = std::filesystem::temp_directory_path() /
                      ("trelvex-shot-" + std::to_string(::getpid()) + ".png");
    std::string error;
    ASSERT_TRUE(renderer->saveScreenshot(path.string(), &error)) << error;
    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->w, 200);
    EXPECT_EQ(rgba->h, 100);
    auto at = [&](int x, int y) {
        const auto* p = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
        return Color::rgba8(p[0], p[1], p[2], p[3]);
    };
    EXPECT_TRUE(near(at(50, 50), Color::rgba8(255, 128, 0)));
    EXPECT_TRUE(near(at(150, 50), Color::rgba8(0, 0, 255)));
    EXPECT_EQ(at(150, 50).a, 1.0f);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(loaded);
    std::filesystem::remove(path);

    EXPECT_FALSE(renderer->saveScreenshot("/nonexistent-dir/x.png", &error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace engine
