/*
 * Checks the ground sensor and the cameraman at the level of single steps and fields. The sensor
 * is fed by hand: the test makes the trigger calls and the fixed updates itself, so it decides
 * what falls into which step. The camera tests instead set fields on Cameraman2D beside a full
 * bike rig, step the world and read the targets or the camera. The last one also takes a rewind
 * record, disturbs the state and restores it.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "BikeRig.h"
#include "engine/render/Camera.h"
#include "game/bike/GroundTouchTrigger.h"
#include "game/level/Cameraman2D.h"

namespace Trelvex::testing {
namespace {

TEST(GroundSensor, DecidesOverWindowsOfThreeStepsAndIgnoresOtherLayers) {
    engine::World world;
    world.layers().define("Ground");
    engine::GameObject& ground = world.createObject("Ground");
    ground.setLayer("Ground");
    auto& groundCollider = ground.addComponent<engine::BoxCollider2D>();
    engine::GameObject& banner = world.createObject("Banner");
    auto& bannerCollider = banner.addComponent<engine::BoxCollider2D>();
    auto& sensor = world.createObject("Sensor").addComponent<GroundTouchTrigger>();
    sensor.groundLayers = world.layers().mask({"Ground"});

    // One report in the first window, none in the second; the default layer never counts.
    const bool reports[] = {true, false, false, false, false, false};
    std::vector<bool> touching;
    // The report in step 1 counts when its window closes at step 3, so IsTouching turns true there
    // and holds through steps 4 and 5. The second window closes at step 6 without a ground report
    // and turns it false, although the banner reported in each step.
    for (bool report : reports) {
        sensor.OnTriggerStay2D(bannerCollider);
        if (report)
            sensor.OnTriggerStay2D(groundCollider);
        sensor.FixedUpdate();
        touching.push_back(sensor.IsTouching);
    }
    EXPECT_EQ(touching, (std::vector<bool>{false, false, true, true, true, false}));
    EXPECT_EQ(sensor.Other(), nullptr);  // forgotten once not touching
    EXPECT_TRUE(sensor.HasChanged);
}

TEST(Camera, TriggerOffsetsAndZoomApplyWhileTheirTimersRunAndSquareScreensGetMore) {
    struct Case {
        int width, height;
        float offsetTimer, zoomTimer;
        bool square;
        float targetAtRest;  // after one step at rest on the ground (it still rolls a little)
    };
    // The wide screen at size 12 shows 12 * 1280 / 720 = 21.33 units to each side of the centre.
    // To show the same, 1000x1000 needs 21.33 / 1 and 900x1000 needs 21.33 / 0.9 = 23.7. The
    // upright phone needs 0.8 * 21.33 / 0.5625 = 30.34.
    const Case cases[] = {
        {1280, 720, 0.0f, 0.0f, false, 12.0f},
        {1280, 720, 0.01f, 0.01f, false, 12.0f},  // 0.01 s or less is ignored
        {1280, 720, 1.0f, 1.0f, false, 15.0f},    // + the zoom offset of 3
        // Narrower screens see the width of a wide one (an upright phone 80 % of it).
        {1000, 1000, 0.0f, 0.0f, true, 21.33f},  // square
        {900, 1000, 0.0f, 0.0f, false, 23.7f},   // exactly 0.9 is not square
        {720, 1280, 0.0f, 0.0f, false, 30.34f},  // upright phone
    };
    for (const Case& c : cases) {
        BikeRig rig;
        rig.run(30);
        engine::GameObject& o = rig.world.createObject("GameCamera");
        auto& camera = o.addComponent<engine::Camera>();
        camera.orthographicSize = 12.0f;
        camera.setScreenSize(c.width, c.height);
        auto& man = o.addComponent<Cameraman2D>();
        man.character = rig.rider;
        man.bike = rig.bike;
        rig.world.runStarts();
        man.AdditionalOffset = {0.0f, 10.0f};
        man.AdditionalOffsetTimer = c.offsetTimer;
        man.AdditionalZoomOffset = 3.0f;
        man.AdditionalZoomOffsetTimer = c.zoomTimer;
        rig.run(1);
        EXPECT_EQ(man.IsSquare, c.square) << c.width << "x" << c.height;
        // 4 % of 12 is 0.48, far below the zoom offset of 3, so the margin cannot hide an offset
        // applied by mistake.
        EXPECT_NEAR(man.targetOrthographicSize, c.targetAtRest, 0.04f * c.targetAtRest)
            << c.width << "x" << c.height;
        const float wantedY = (c.offsetTimer > 0.01f ? 10.0f : 0.0f) + man.defaultOffset.y;
        EXPECT_FLOAT_EQ(man.targetOffset.y, wantedY);
    }
}

TEST(Camera, RewindRecordRestoresSizeAndTintAndPrintsItsFields) {
    BikeRig rig;
    engine::GameObject& o = rig.world.createObject("GameCamera");
    auto& camera = o.addComponent<engine::Camera>();
    camera.orthographicSize = 12.0f;
    auto& man = o.addComponent<Cameraman2D>();
    auto& bg = rig.world.createObject("Background").addComponent<engine::SpriteRenderer>();
    man.GameCamera = &camera;
    man.BackgroundSprite = &bg;
    man.character = rig.rider;
    man.BoostEffectEnabled = true;
    rig.run(10);
    auto record = man.RewindGetState(nullptr);
    const float size = camera.orthographicSize;
    const float tint = bg.color.g;
    man.BoostEffectEnabled = false;
    rig.run(40);
    // Overwritten by hand so that the size differs clearly from the recorded one before the
    // restore.
    camera.orthographicSize = 30.0f;
    man.RewindSetState(*record);
    EXPECT_FLOAT_EQ(camera.orthographicSize, size);
    EXPECT_FLOAT_EQ(bg.color.g, tint);  // at once, not faded
    EXPECT_TRUE(man.BoostEffectEnabled);
    const std::string text = record->ToString();
    // rfind with position 0 can match only at the very beginning, so this is a starts-with test.
    EXPECT_EQ(text.rfind(" * RewindableCameraman2DRecord\n    - Offset: ", 0), 0u);
    EXPECT_NE(text.find("    - BoostBackgroundColorASRPhase: 1\n"), std::string::npos);
}

}  // namespace
}  // namespace Trelvex::testing
