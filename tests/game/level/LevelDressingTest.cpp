#include <gtest/gtest.h>

#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/PolygonRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/World.h"
#include "game/level/DepthLayer.h"
#include "game/level/LevelDressing.h"
#include "game/level/TrackSurface.h"

namespace Trelvex {
namespace {

using engine::Color;
using engine::Vec2;

const Color kMeadowFill = Color::rgba8(122, 154, 69);
const Color kMeadowEdge = Color::rgba8(70, 97, 42);

// A level as the level compiler writes one: a sky, three hill layers and a terrain whose
// outline runs along the riding surface and closes through two corners far below.
struct DressedLevel {
    engine::World world;
    std::unique_ptr<engine::SdlRenderer> renderer = engine::SdlRenderer::createHeadless(400, 200);
    std::unique_ptr<engine::RenderSystem> system;
    engine::Camera* camera = nullptr;
    engine::GameObject* level = nullptr;
    engine::GameObject* ground = nullptr;
    std::vector<Vec2> surface{{-500, 0}, {-100, 0}, {0, 0.5f}, {100, 0}, {500, 0}};

    DressedLevel() {
        system = std::make_unique<engine::RenderSystem>(world, *renderer);
        camera = &world.createObject("Camera").addComponent<engine::Camera>();
        camera->orthographicSize = 10;  // 10 px a unit
        camera->transform().setPosition({0, 5, 0});
        level = &world.createObject("Level");
        auto& sky = level->createChild("Sky").addComponent<engine::PolygonRenderer>();
        sky.setPoints({{-200, -140}, {1100, -140}, {1100, 220}, {-200, 220}});
        sky.color = Color::rgba8(159, 211, 242);
        sky.sortingOrder = -20;
        int order = -17;
        for (const char* name : {"Hills", "Hills2", "Hills3"}) {
            auto& hills = level->createChild(name).addComponent<engine::PolygonRenderer>();
            hills.setPoints({{-200, -30}, {-200, 20}, {1100, 20}, {1100, -30}});
            hills.color = Color::rgba8(160, 200, 150);
            hills.sortingOrder = order++;
        }
        ground = &level->createChild("Ground");
        std::vector<Vec2> outline{{-500, -140}};
        outline.insert(outline.end(), surface.begin(), surface.end());
        outline.push_back({500, -140});
        ground->addComponent<engine::EdgeCollider2D>().setPoints(surface);
        auto& fill = ground->addComponent<engine::PolygonRenderer>();
        fill.color = kMeadowFill;
        fill.outlineColor = kMeadowEdge;
        fill.outlineWidth = 0.8f;
        fill.outlineClosed = false;
        fill.setPoints(outline);
        fill.sortingOrder = -5;
        dressLevel(*level);
    }
    engine::PixelBuffer frame() {
        system->renderWorld();
        return renderer->readPixels();
    }
    // The colour at a world point (the camera stays where the constructor put it).
    static Color at(const engine::PixelBuffer& img, float x, float y) {
        return img.pixel(static_cast<int>(200 + x * 10), static_cast<int>(100 - (y - 5) * 10));
    }
    DepthLayer* layer(engine::GameObject& o) { return o.getComponentInChildren<DepthLayer>(true); }
};

TEST(LevelDressing, TheTrackGetsALighterCapOverItsFillAndTheRideStaysTheSame) {
    DressedLevel d;
    auto* track = d.ground->getComponentInChildren<TrackSurface>(true);
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(track->surface(), d.surface);  // the bottom corners are no riding surface
    EXPECT_EQ(d.ground->getComponent<engine::EdgeCollider2D>()->points(), d.surface);
    // The centred edge line would stand above the surface; the cap lies under it instead.
    EXPECT_EQ(d.ground->getComponent<engine::PolygonRenderer>()->outlineWidth, 0.0f);

    const engine::PixelBuffer img = d.frame();
    const float top = 0.5f * (1.0f - 18.0f / 100.0f);  // the surface at x = -18
    const Color cap = DressedLevel::at(img, -18, top - 0.15f);
    const Color fill = DressedLevel::at(img, -18, top - 1.3f);
    EXPECT_GT(brightness(cap), brightness(fill) + 0.08f);
    EXPECT_NEAR(brightness(fill), brightness(kMeadowFill), 0.05f);
    // Above the surface lies what is behind the track, not the cap.
    EXPECT_NE(DressedLevel::at(img, -18, top + 0.3f), cap);
    // The sky is a gradient, deeper at the zenith than at the horizon.
    auto* sky = d.level->findChild("Sky")->getComponent<SkyGradient>();
    ASSERT_NE(sky, nullptr);
    EXPECT_LT(brightness(sky->top), brightness(sky->middle));
    EXPECT_LT(brightness(sky->middle), brightness(sky->horizon));
}

TEST(LevelDressing, CapColoursFollowTheTheme) {
    struct Case {
        const char* theme;
        Color fill, edge;
        bool capIsEdge;
    };
    const Case cases[] = {
        {"meadow", kMeadowFill, kMeadowEdge, false},
        {"canyon", Color::rgba8(184, 106, 53), Color::rgba8(110, 58, 23), false},
        {"dusk peaks (snow)", Color::rgba8(78, 64, 72), Color::rgba8(216, 210, 232), true},
        {"neon", Color::rgba8(34, 34, 46), Color::rgba8(57, 255, 20), true},
    };
    const std::vector<Vec2> outline{{0, -140}, {0, 0}, {50, 2}, {100, 0}, {100, -140}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.theme);
        engine::World world;
        auto& track = world.createObject("T").addComponent<TrackSurface>();
        track.build(outline, c.fill, c.edge, 1);
        if (c.capIsEdge) {
            EXPECT_EQ(track.capColor(), c.edge);
        } else {
            EXPECT_GT(brightness(track.capColor()), brightness(c.fill) + 0.1f);
        }
    }
}

TEST(LevelDressing, LayersMoveAtTheirShareOfTheCameraFarToNear) {
    DressedLevel d;
    d.frame();  // the layers take the camera's place in their first frame as their own
    struct Expect {
        const char* name;
        float rate;
    };
    float previous = 0.0f;
    for (const Expect e :
         {Expect{"FarSilhouettes", 0.1f}, Expect{"Hills", 0.2f}, Expect{"Hills2", 0.3f},
          Expect{"Hills3", 0.45f}, Expect{"NearProps", 0.6f}, Expect{"Foreground", 1.1f}}) {
        SCOPED_TRACE(e.name);
        engine::GameObject* o = d.level->findChild(e.name);
        ASSERT_NE(o, nullptr);
        DepthLayer* layer = d.layer(*o);
        ASSERT_NE(layer, nullptr);
        EXPECT_FLOAT_EQ(layer->rate, e.rate);
        EXPECT_GT(layer->pieceCount(), 0u);
        // The camera 100 to the right: the layer has gone along with all but its rate.
        EXPECT_NEAR(layer->offsetFor({100, 5}).x, 100 * (1 - e.rate), 1e-3);
        EXPECT_GT(e.rate, previous);
        previous = e.rate;
    }
    // The foreground passes in front of the bike (drawn from 5 to 17), the rest behind the track.
    EXPECT_GT(d.layer(*d.level->findChild("Foreground"))->sortingOrder, 17);
    EXPECT_LT(d.layer(*d.level->findChild("NearProps"))->sortingOrder, -5);
    EXPECT_FALSE(d.level->findChild("Hills")->getComponent<engine::PolygonRenderer>()->enabled());
}

}  // namespace
}  // namespace Trelvex
