#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/Camera.h"
#include "engine/render/Light2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PolygonRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

bool near(Color a, Color b, float tol = 0.02f) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

std::shared_ptr<VectorSprite> square(Color c) {
    auto s = std::make_shared<VectorSprite>();
    VectorShape shape;
    shape.kind = VectorShape::Kind::Rect;
    shape.rect = {-0.5f, -0.5f, 1, 1};
    shape.color = c;
    s->shapes.push_back(shape);
    s->computeBounds();
    return s;
}

// 200 x 100 pixels; the camera shows 20 x 10 world units centred on the origin, 10 px per unit.
struct RenderSystemTest : ::testing::Test {
    World world;
    std::unique_ptr<SdlRenderer> renderer = SdlRenderer::createHeadless(200, 100);
    std::unique_ptr<RenderSystem> system;
    Camera* camera = nullptr;

    void SetUp() override {
        ASSERT_TRUE(renderer);
        system = std::make_unique<RenderSystem>(world, *renderer);
        camera = &world.createObject("Camera").addComponent<Camera>();
        camera->backgroundColor = Color::rgba8(0, 0, 64);
        camera->orthographicSize = 5;
    }
    SpriteRenderer& sprite(const char* name, Vec3 at, Color c, int order) {
        auto& r = world.createObject(name).addComponent<SpriteRenderer>();
        r.transform().setPosition(at);
        r.sprite = square(c);
        r.sortingOrder = order;
        return r;
    }
    PixelBuffer frame() {
        system->renderWorld();
        system->renderUi();
        return renderer->readPixels();
    }
    // World point to pixel (x right, y down).
    static std::pair<int, int> px(float x, float y) {
        return {static_cast<int>(100 + x * 10), static_cast<int>(50 - y * 10)};
    }
    Color at(const PixelBuffer& img, float x, float y) {
        const auto [u, v] = px(x, y);
        return img.pixel(u, v);
    }
};

TEST_F(RenderSystemTest, WorldIsDrawnThroughTheCameraInSortingOrder) {
    auto& ground = world.createObject("Ground").addComponent<PolygonRenderer>();
    ground.color = Color::rgba8(0, 160, 0);
    // A valley: concave, its floor at y -3, its rims at y -1.
    ground.setPoints({{-10, -5}, {10, -5}, {10, -1}, {2, -1}, {0, -3}, {-2, -1}, {-10, -1}});
    sprite("Red", {3, 2, 0}, Color::rgba8(255, 0, 0), 1).transform().setLocalScale({2, 2, 1});
    sprite("Blue", {3.5f, 2, 0}, Color::rgba8(0, 0, 255), 0).transform().setLocalScale({2, 2, 1});

    const PixelBuffer img = frame();
    EXPECT_TRUE(near(at(img, -5, -3), Color::rgba8(0, 160, 0)));   // ground
    EXPECT_TRUE(near(at(img, 0, -1.5f), Color::rgba8(0, 0, 64)));  // inside the valley: sky
    EXPECT_TRUE(near(at(img, 0, -4), Color::rgba8(0, 160, 0)));    // under the valley
    // Red has the higher order: it covers Blue where they overlap, though Blue came later.
    EXPECT_TRUE(near(at(img, 3.7f, 2), Color::rgba8(255, 0, 0)));
    EXPECT_TRUE(near(at(img, 4.3f, 2), Color::rgba8(0, 0, 255)));

    // The camera follows its object.
    camera->transform().setPosition({3, 2, -10});
    const PixelBuffer moved = frame();
    EXPECT_TRUE(near(moved.pixel(100, 50), Color::rgba8(255, 0, 0)));
    EXPECT_EQ(system->stats().cameras, 1);
    EXPECT_EQ(system->stats().culled, 0);

    // Off-screen renderers are skipped, layers outside the culling mask are not drawn.
    sprite("FarAway", {500, 0, 0}, Color::white(), 0);
    camera->transform().setPosition({0, 0, -10});
    world.findByName("Red")->setLayer(3);
    camera->cullingMask = ~(1u << 3);
    const PixelBuffer culled = frame();
    EXPECT_EQ(system->stats().culled, 1);
    EXPECT_TRUE(near(at(culled, 3.7f, 2), Color::rgba8(0, 0, 255)));
}

TEST_F(RenderSystemTest, SameOrderSortsByDepthAndLightsAdd) {
    sprite("Near", {0, 0, 0}, Color::rgba8(255, 255, 0), 0).transform().setLocalScale({4, 4, 1});
    sprite("Far", {0, 0, 5}, Color::rgba8(255, 0, 255), 0).transform().setLocalScale({6, 6, 1});
    auto& light = world.createObject("Light").addComponent<Light2D>();
    light.transform().setPosition({6, 0, 0});
    light.color = Color::rgba8(255, 0, 0);
    light.radius = 3;
    light.innerRadius = 1;
    light.sortingOrder = 10;
    const PixelBuffer img = frame();
    EXPECT_TRUE(near(at(img, 0, 0), Color::rgba8(255, 255, 0)));     // the nearer one on top
    EXPECT_TRUE(near(at(img, 2.5f, 0), Color::rgba8(255, 0, 255)));  // the farther one around it
    // The light adds red onto the dark blue sky and fades outwards.
    EXPECT_TRUE(near(at(img, 6, 0), Color::rgba8(255, 0, 64)));
    const Color mid = at(img, 8, 0);
    EXPECT_GT(mid.r, 0.2f);
    EXPECT_LT(mid.r, 0.8f);
    EXPECT_NEAR(mid.b, 64 / 255.0f, 0.02f);
    EXPECT_TRUE(near(at(img, 9.5f, 4), Color::rgba8(0, 0, 64)));
}

TEST_F(RenderSystemTest, UiIsDrawnOverTheWorldAndTheScreenshotHasItAll) {
    sprite("Behind", {0, 0, 0}, Color::rgba8(255, 0, 0), 0).transform().setLocalScale({20, 10, 1});
    GameObject& canvasObject = world.createObject("Canvas");
    canvasObject.addComponent<Canvas>();
    // A panel over the left half of the screen, half transparent white, with a label in it.
    GameObject& panel = canvasObject.createChild("Panel");
    auto& rt = panel.addComponent<RectTransform>();
    rt.anchorMin = {0, 0};
    rt.anchorMax = {0.5f, 1};
    rt.sizeDelta = {0, 0};
    panel.addComponent<Image>().color = Color{1, 1, 1, 0.5f};
    GameObject& text = panel.createChild("Text");
    auto& trt = text.addComponent<RectTransform>();
    trt.anchorMin = {0, 0};
    trt.anchorMax = {1, 1};
    trt.sizeDelta = {0, 0};
    auto& label = text.addComponent<Label>();
    label.setText("<color=#000000>MM</color>");
    label.fontSize = 400;  // canvas units: 1080 high at scale 100/1080
    label.bold = true;

    const auto path = std::filesystem::temp_directory_path() /
                      ("trelvex-render-" + std::to_string(::getpid()) + ".png");
    frame();
    system->requestScreenshot(path.string());
    system->present();
    ASSERT_TRUE(system->screenshotResult());
    EXPECT_EQ(*system->screenshotResult(), "");

    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    ASSERT_NE(loaded, nullptr);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    auto pixel = [&](int x, int y) {
        const auto* p = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
        return Color::rgba8(p[0], p[1], p[2]);
    };
    EXPECT_TRUE(near(pixel(190, 95), Color::rgba8(255, 0, 0)));          // world only
    EXPECT_TRUE(near(pixel(2, 2), Color::rgba8(255, 128, 128), 0.03f));  // panel over it
    int dark = 0;  // the label's black glyphs in the middle of the panel
    for (int y = 30; y < 70; ++y)
        for (int x = 20; x < 80; ++x)
            if (pixel(x, y).r < 0.2f)
                ++dark;
    EXPECT_GT(dark, 200);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(loaded);
    std::filesystem::remove(path);
}

TEST_F(RenderSystemTest, ParticlesAndWorldTextAreDrawnWhereTheyAre) {
    ParticleSettings burst;
    burst.emissionRate = 0;
    burst.bursts = {{0.0f, 30}};
    burst.startSpeed = {0, 0};
    burst.startSize = {1.0f, 1.0f};
    burst.startColorA = burst.startColorB = Color::rgba8(0, 255, 0);
    burst.playOnAwake = false;
    auto& sparks = world.createObject("Sparks").addComponent<ParticleSystem>(burst);
    sparks.transform().setPosition({-5, 0, 0});
    sparks.play();
    sparks.simulate(0.02f);
    ASSERT_EQ(sparks.particleCount(), 30u);

    auto& text = world.createObject("Sign").addComponent<TextRenderer>();
    text.setText("WWW");
    text.fontSize = 2;  // 20 px
    text.color = Color::rgba8(255, 255, 255);
    text.transform().setPosition({5, 0, 0});

    const PixelBuffer img = frame();
    EXPECT_TRUE(near(at(img, -5, 0), Color::rgba8(0, 255, 0)));
    EXPECT_TRUE(near(at(img, -5, 1), Color::rgba8(0, 0, 64)));  // a disc of diameter 1
    int lit = 0, litElsewhere = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 100; x < 200; ++x) {
            const bool white = img.pixel(x, y).r > 0.8f;
            const bool nearSign = std::abs(x - 150) < 40 && std::abs(y - 50) < 15;
            if (white && nearSign)
                ++lit;
            if (white && !nearSign)
                ++litElsewhere;
        }
    EXPECT_GT(lit, 50);
    EXPECT_EQ(litElsewhere, 0);
}

// Particle systems are skipped when all their particles are out of view, so their bounds
// must follow the particles: world-space ones stay where they were emitted when the emitter
// moves on, local-space ones move (and scale) with it.
TEST_F(RenderSystemTest, ParticlesAreCulledWhereTheyAreNotWhereTheEmitterIs) {
    auto burst = [](Color c, bool worldSpace, float speed) {
        ParticleSettings s;
        s.emissionRate = 0;
        s.bursts = {{0.0f, 5}};
        s.startSpeed = {speed, speed};
        s.directionDegrees = 0.0f;
        s.spreadDegrees = 0.0f;
        s.startLifetime = {10.0f, 10.0f};
        s.startSize = {1.0f, 1.0f};
        s.startColorA = s.startColorB = c;
        s.playOnAwake = false;
        s.worldSpace = worldSpace;
        return s;
    };
    auto& left = world.createObject("Left").addComponent<ParticleSystem>(
        burst(Color::rgba8(0, 255, 0), true, 0.0f));
    left.transform().setPosition({-5, 0, 0});
    left.play();
    left.simulate(0.02f);
    left.transform().setPosition({500, 0, 0});  // the particles stay at x = -5
    // Local space, scaled 2: particles 12 units out along x, out of view if those were world
    // units, are 24 world units from x = -20.
    auto& right = world.createObject("Right").addComponent<ParticleSystem>(
        burst(Color::rgba8(255, 0, 0), false, 12.0f));
    right.transform().setPosition({-20, 2, 0});
    right.transform().setLocalScale({2, 2, 1});
    right.play();
    right.simulate(0.02f);
    right.simulate(1.0f);
    auto& away = world.createObject("Away").addComponent<ParticleSystem>(
        burst(Color::rgba8(255, 255, 255), true, 0.0f));
    away.transform().setPosition({0, 40, 0});
    away.play();
    away.simulate(0.02f);

    const PixelBuffer img = frame();
    EXPECT_TRUE(near(at(img, -5, 0), Color::rgba8(0, 255, 0)));
    EXPECT_TRUE(near(at(img, 4, 2), Color::rgba8(255, 0, 0)));
    EXPECT_EQ(system->stats().culled, 1);
}

TEST_F(RenderSystemTest, InlineIconsComeFromTheCanvasSheet) {
    camera->backgroundColor = Color::black();
    GameObject& canvasObject = world.createObject("Canvas");
    auto& canvas = canvasObject.addComponent<Canvas>();
    auto sheet = std::make_shared<VectorSpriteSheet>();
    sheet->sprites.push_back(*square(Color::rgba8(0, 0, 255)));
    sheet->sprites.push_back(*square(Color::rgba8(255, 0, 255)));
    canvas.iconSheet = sheet;
    GameObject& text = canvasObject.createChild("Coins");
    auto& rt = text.addComponent<RectTransform>();
    rt.anchorMin = {0, 0};
    rt.anchorMax = {1, 1};
    rt.sizeDelta = {0, 0};
    auto& label = text.addComponent<Label>();
    label.fontSize = 300;  // 28 px on this 100-pixel-high screen
    label.horizontalAlign = HorizontalAlign::Left;
    label.setText("<sprite=1> <sprite=7>");  // 7 is not in the sheet: nothing drawn
    const PixelBuffer img = frame();
    int magenta = 0, other = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x) {
            const Color c = img.pixel(x, y);
            if (near(c, Color::rgba8(255, 0, 255)))
                ++magenta;
            else if (!near(c, Color::black()))
                ++other;
        }
    EXPECT_GT(magenta, 20 * 20);  // a square of about the font size
    EXPECT_EQ(other, 0);
}

TEST_F(RenderSystemTest, CameraComponentConvertsThroughItsObject) {
    camera->transform().setPosition({10, 20, -10});
    camera->setScreenSize(200, 100);
    const Vec3 screen = camera->worldToScreen({11, 21, 0});
    EXPECT_NEAR(screen.x, 110, 1e-3f);
    EXPECT_NEAR(screen.y, 60, 1e-3f);  // y up from the bottom
    const Vec3 back = camera->screenToWorld({110, 60, 7});
    EXPECT_NEAR(back.x, 11, 1e-4f);
    EXPECT_NEAR(back.y, 21, 1e-4f);
    EXPECT_EQ(back.z, 0.0f);
    const Vec3 vp = camera->worldToViewport({10, 25, 0});
    EXPECT_NEAR(vp.x, 0.5f, 1e-5f);
    EXPECT_NEAR(vp.y, 1.0f, 1e-5f);
    const Vec3 w = camera->viewportToWorld({0, 0, 0});
    EXPECT_NEAR(w.x, 0, 1e-4f);
    EXPECT_NEAR(w.y, 15, 1e-4f);
}

}  // namespace
}  // namespace engine
