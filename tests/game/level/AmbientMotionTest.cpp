/*
 * Checks the scenery that moves by itself or when a bike brushes it: grass, trees, drifting and
 * swinging objects, fire light and the parallax background. Each test builds a small world,
 * advances it by whole frames or seconds, then reads transforms, particle states or light values.
 * The grass and tree tests share a rig with a real bike and call the trigger handler directly, so
 * no physical contact is needed. Frame counts matter, because idle sway starts by itself on an
 * early frame and a bend replaces it for a while.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/SceneLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/bike/Bike.h"
#include "game/bike/RideSetup.h"
#include "game/level/AmbientMotion.h"
#include "game/level/ParallaxBackground.h"
#include "tests/game/level/LevelRig.h"

namespace Trelvex {
namespace {

// Maps an angle above 180 to its negative equal, so 320 becomes -40 and a bend to the right can be
// compared as a plain minimum.
float signedZ(const engine::Transform& t) {
    const float z = t.localEulerZ();
    return z > 180.0f ? z - 360.0f : z;
}

// The real bike, held still in the air, and a tuft of grass beside it.
struct GrassRig {
    // The library is built on the world and the registry, so both are declared before it and
    // outlive it on destruction. The raw pointers below refer to components that live in this
    // world.
    LevelRig rig;
    engine::ComponentRegistry registry;
    std::unique_ptr<engine::SceneLibrary> library;
    Bike* bike = nullptr;
    MovingGrass* grass = nullptr;
    engine::ParticleSystem* fire = nullptr;
    engine::ParticleSystem* smoke = nullptr;

    GrassRig() {
        defineRideLayers(rig.world, rig.physics);
        registerRideComponents(registry);
        library = std::make_unique<engine::SceneLibrary>(
            rig.world, registry, std::filesystem::path(TRELVEX_SOURCE_DIR) / "assets");
        // Without gravity the bike keeps the velocity a test gives it instead of falling from its
        // height of 5.
        rig.physics.setGravity({0.0f, 0.0f});
        bike = spawnBike(*library, {0.0f, 5.0f}, 1, 0, 0, 0, 0).bike;
        auto& tuft = rig.world.createObject("Grass");
        tuft.transform().setPosition({30.0f, 0.0f, 0.0f});
        fire = &tuft.createChild("Fire").addComponent<engine::ParticleSystem>();
        smoke = &tuft.createChild("Smoke").addComponent<engine::ParticleSystem>();
        // Both particle systems are kept from starting by themselves and stopped, so one found
        // playing later was started by the grass.
        fire->settings().playOnAwake = false;
        smoke->settings().playOnAwake = false;
        fire->stop();
        smoke->stop();
        grass = &tuft.addComponent<MovingGrass>();
        grass->bikeLayer = rig.world.layers().mask({"Bike"});
        grass->characterLayer = rig.world.layers().mask({"Rider"});
        grass->bikeExhaustLayer = rig.world.layers().mask({"Bike"});
        grass->fireParticles.reset(fire);
        grass->smokeParticles.reset(smoke);
        // One frame passes here already, so frames counted in a test come on top of it.
        rig.frames(1);
    }
    // The bike's frame brushing the grass at that velocity.
    void brush(engine::Vec2 velocity) {
        // The velocity is set first because the handler's outcome depends on it: whether the grass
        // bends, which way, and whether it burns.
        bike->BikeBody->setVelocity(velocity);
        grass->OnTriggerEnter2D(*bike->BikeBody->attachedColliders().front());
    }
};

TEST(MovingGrass, ABikeMovingRightBendsItBackBetweenFortyAndEightyDegrees) {
    for (int seed = 0; seed < 8; ++seed) {
        GrassRig g;
        // Only x differs between the eight runs, from 30 to 37. Awake is called by hand since the
        // rig's frame ran with the tuft still at 30.
        g.grass->gameObject().transform().setPosition({30.0f + static_cast<float>(seed), 0, 0});
        g.grass->Awake();
        g.brush({20.0f, 0.0f});
        ASSERT_TRUE(g.grass->bending());
        // The bend swings out and returns, so its deepest angle is tracked over the frames rather
        // than read at the end.
        float lowest = 0.0f;
        for (int i = 0; i < 30; ++i) {
            g.rig.frames(1);
            lowest = std::min(lowest, signedZ(g.grass->transform()));
        }
        // Sampling once per frame can miss the exact peak, so 5 % is allowed: -38 is enough for a
        // 40 degree bend.
        EXPECT_LE(lowest, -40.0f * 0.95f) << "seed " << seed;
        EXPECT_GE(lowest, -80.0f) << "seed " << seed;
    }
}

TEST(MovingGrass, FastBikesPassUnbentAndOnlySlowExhaustsSetItOnFire) {
    struct Case {
        float speed;
        bool bends;
        bool burns;
    };
    for (const Case c :
         {Case{50.0f, false, false}, Case{30.0f, true, false}, Case{20.0f, true, true}}) {
        GrassRig g;
        g.brush({c.speed, 0.0f});
        EXPECT_EQ(g.grass->bending(), c.bends) << c.speed;
        // The particles are read after 0.4 s, not at once, which leaves room for a fire that
        // starts during the bend.
        g.rig.seconds(0.4);
        EXPECT_EQ(g.fire->isPlaying(), c.burns) << c.speed;
        EXPECT_EQ(g.smoke->isPlaying(), c.burns) << c.speed;
    }
}

TEST(MovingGrass, ABrushInterruptsTheIdleSwayAndASecondBrushIsIgnored) {
    GrassRig g;
    g.rig.frames(2);
    EXPECT_TRUE(g.grass->swaying()) << "idle sway from its second frame on";
    g.brush({-20.0f, 0.0f});
    EXPECT_FALSE(g.grass->swaying());
    const auto first = g.grass->_currentOnTriggerTween;
    g.brush({20.0f, 0.0f});
    // A restarted bend would have put another tween here; the same one shows that the first is
    // still running.
    EXPECT_EQ(g.grass->_currentOnTriggerTween, first);
    g.rig.frames(5);
    EXPECT_GT(signedZ(g.grass->transform()), 0.0f) << "bent the way the first brush went";
    g.rig.seconds(1.0);
    EXPECT_FALSE(g.grass->bending());
    g.rig.frames(2);
    EXPECT_TRUE(g.grass->swaying()) << "sways again once the bend is over";
}

TEST(MovingGrass, WithASwayChildOnlyTheDrawingTurnsAndTheTriggerStaysUpright) {
    GrassRig g;
    auto& drawing = g.grass->gameObject().createChild("Sway");
    g.grass->Sway.reset(&drawing);
    g.rig.frames(2);
    ASSERT_TRUE(g.grass->swaying());
    g.brush({20.0f, 0.0f});
    float lowest = 0.0f;
    for (int i = 0; i < 30; ++i) {
        g.rig.frames(1);
        lowest = std::min(lowest, signedZ(drawing.transform()));
        // The parent must not turn at all, hence the exact comparison, while the child below has
        // to reach the full bend.
        ASSERT_EQ(g.grass->transform().localEulerZ(), 0.0f) << "frame " << i;
    }
    EXPECT_LE(lowest, -40.0f * 0.95f);
}

TEST(MovingTree, BendsAtMostThreeDegreesAndSwaysOnlyOnce) {
    GrassRig g;
    auto& trunk = g.rig.world.createObject("Tree");
    auto& tree = trunk.addComponent<MovingTree>();
    tree.bikeLayer = g.rig.world.layers().mask({"Bike"});
    g.rig.frames(3);
    EXPECT_TRUE(tree.swaying());
    g.bike->BikeBody->setVelocity({40.0f, 0.0f});
    tree.OnTriggerEnter2D(*g.bike->BikeBody->attachedColliders().front());
    float lowest = 0.0f;
    for (int i = 0; i < 40; ++i) {
        g.rig.frames(1);
        lowest = std::min(lowest, signedZ(trunk.transform()));
    }
    EXPECT_LE(lowest, -0.9f);
    EXPECT_GE(lowest, -3.0f);
    // Three seconds outlast the bend. Grass would be swaying again by now; the tree must not be.
    g.rig.seconds(3.0);
    EXPECT_FALSE(tree.swaying()) << "a tree sways by itself once, in its second frame";
}

TEST(PeriodicMotion, MoveLoopDriftsAThousandUnitsThenJumpsBack) {
    LevelRig rig;
    auto& cloud = rig.world.createObject("Cloud");
    cloud.transform().setPosition({5.0f, 0.0f, 0.0f});
    auto& loop = cloud.addComponent<MoveLoop>();
    // The drift is one unit per second along z, so 999 s stays just short of the jump and two more
    // seconds pass it.
    rig.seconds(999.0);
    EXPECT_NEAR(cloud.transform().position().z, 999.0f, 0.5f);
    rig.seconds(2.0);
    EXPECT_LT(cloud.transform().position().z, 5.0f) << "jumped back";
    EXPECT_FLOAT_EQ(cloud.transform().position().x, 5.0f);
    (void)loop;
}

TEST(PeriodicMotion, SinusMoveAndRotateFollowTheirAnglesAndResetPutsTheRotationBack) {
    LevelRig rig;
    auto& buoy = rig.world.createObject("Buoy");
    auto& move = buoy.addComponent<SinusMove>();
    // Speed is in degrees per second; dividing 90 by the frame length makes one frame advance the
    // angle by exactly 90, where the sine is 1.
    move.Speed = 90.0f / static_cast<float>(LevelRig::kFrame);  // a quarter turn per frame
    rig.frames(1);  // Start and the first step, to 90 degrees
    EXPECT_NEAR(buoy.transform().localPosition().y, -1.0f - 1.0f - 2.0f, 1e-3f);
    auto& hat = rig.world.createObject("Hat");
    auto& rotate = hat.addComponent<SinusRotate>();
    rotate.Axis = {0.0f, 0.0f, 1.0f};
    rotate.Speed = 90.0f / static_cast<float>(LevelRig::kFrame);
    rig.frames(1);
    EXPECT_NEAR(hat.transform().localEulerZ(), 40.0f, 1e-2f);
    rotate.Reset();
    EXPECT_NEAR(hat.transform().localEulerZ(), 0.0f, 1e-3f);
    // The angle has to be cleared along with the rotation, or the next step would go on from the
    // old 90 degrees.
    EXPECT_FLOAT_EQ(rotate._angle, 0.0f);
}

TEST(FireLight, BlendsBetweenItsColoursAndSizesAndWandersInItsArea) {
    LevelRig rig;
    auto& fire = rig.world.createObject("Fire");
    fire.transform().setPosition({10.0f, 2.0f, 0.0f});
    auto& lamp = fire.createChild("Light").addComponent<engine::Light2D>();
    auto& flicker = fire.addComponent<FireLight>();
    flicker.light0.reset(&lamp);
    flicker.colors = {engine::Color{1, 0.5f, 0, 1}, engine::Color{1, 0.8f, 0.2f, 1}};
    for (int i = 0; i < 200; ++i) {
        rig.frames(1);
        EXPECT_GE(lamp.radius, flicker.minSize - 1e-4f);
        EXPECT_LE(lamp.radius, flicker.maxSize + 1e-4f);
        const engine::Vec3 p = lamp.transform().position();
        EXPECT_LE(std::fabs(p.x - 10.0f), 0.5f + 1e-4f);
        EXPECT_LE(std::fabs(p.y - 2.0f), 0.5f + 1e-4f);
        // Both colours have red 1, so any mix of them must keep it at 1.
        EXPECT_FLOAT_EQ(lamp.color.r, 1.0f);
    }
}

TEST(LevelHelper, RemovesItsObjectWhenTheLevelLoads) {
    LevelRig rig;
    auto& marker = rig.world.createObject("Marker");
    // The handle turns false once its object is destroyed, whereas the plain reference could no
    // longer be used.
    engine::Handle<engine::GameObject> handle(&marker);
    marker.addComponent<LevelHelper>();
    rig.frames(1);
    EXPECT_FALSE(handle);
}

struct ParallaxRig {
    LevelRig rig;
    engine::GameObject& canvas = rig.world.createObject("Canvas");
    engine::GameObject& background = canvas.createChild("Background");
    ParallaxBackground* parallax = nullptr;
    engine::RectTransform* layers[3] = {};

    ParallaxRig() {
        canvas.addComponent<engine::Canvas>();
        canvas.addComponent<engine::RectTransform>();
        auto& rect = background.addComponent<engine::RectTransform>();
        rect.sizeDelta = {1000.0f, 500.0f};
        const float widths[3] = {1200.0f, 1500.0f, 2000.0f};
        const char* names[3] = {"Back", "Middle", "Front"};
        for (int i = 0; i < 3; ++i) {
            auto& layer = background.createChild(names[i]);
            layers[i] = &layer.addComponent<engine::RectTransform>();
            // Half the width beyond the 1000 wide background: 100, 250 and 500 for the three
            // layers.
            layers[i]->sizeDelta = {widths[i], 500.0f};
            // Left edges aligned: the far end of the pan.
            layers[i]->anchoredPosition = {(widths[i] - 1000.0f) * 0.5f, 0.0f};
        }
        parallax = &background.addComponent<ParallaxBackground>();
        parallax->back.reset(&layers[0]->gameObject());
        parallax->middle.reset(&layers[1]->gameObject());
        parallax->front.reset(&layers[2]->gameObject());
    }
};

TEST(ParallaxBackground, SweepsEachLayerOverItsWidthAndCrawlsAndTurnsAtTheEnds) {
    ParallaxRig p;
    p.rig.frames(1);
    // The front layer is 2000 wide over 1000, which leaves 1000 to travel, 500 to either side of
    // centre.
    EXPECT_FLOAT_EQ(p.parallax->limits[2].min, -500.0f) << "right edges aligned";
    EXPECT_FLOAT_EQ(p.parallax->limits[2].max, 500.0f) << "left edges aligned";
    EXPECT_NEAR(p.parallax->Position, 0.0f, 1e-3f) << "starts where the back layer stands";
    // At the very end the pan crawls at 30 / 500 = 6 % of its speed.
    const float before = p.parallax->Position;
    p.rig.frames(1);
    // At full speed the whole pan from 0 to 1 takes 30 seconds; this is one frame's share of it.
    const float normal = static_cast<float>(LevelRig::kFrame) / 30.0f;
    EXPECT_NEAR((p.parallax->Position - before) / normal, 0.06f, 0.01f);
    // Halfway, every layer stands centred: the wider ones have travelled further.
    p.parallax->Position = 0.5f;
    p.rig.frames(1);
    // The pan moves on during the frame, so the layers are only near the centre; 3 units is 0.003
    // of the front layer's travel.
    for (auto* layer : p.layers) EXPECT_NEAR(layer->anchoredPosition.x, 0.0f, 3.0f);
    const float mid = p.parallax->Position;
    p.rig.frames(1);
    EXPECT_NEAR(p.parallax->Position - mid, normal, 1e-5f) << "full speed in the middle";
    // It reaches the other end, turns round and comes back.
    p.parallax->Position = 0.999f;
    // The remaining 0.001 is covered at about 6 % of 1/30 per second, roughly half a second, so
    // two seconds include the turn.
    p.rig.seconds(2.0);
    EXPECT_LT(p.parallax->_panDirection, 0.0f);
    EXPECT_LT(p.parallax->Position, 1.0f);
}

}  // namespace
}  // namespace Trelvex
