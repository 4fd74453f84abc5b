#include <gtest/gtest.h>

#include "engine/audio/Mixer.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/bike/Bike.h"
#include "game/bike/Character.h"
#include "game/level/Cameraman2D.h"
#include "game/level/TriggerAreaInLevel.h"
#include "game/level/TriggerInLevel.h"
#include "tests/game/ride/GameRig.h"

namespace Trelvex {
namespace {

using testing::GameRig;

// What the controller hands the bike and takes from it: the selected bike's head, the sounds,
// the reactions to slow motion, stunts and camera triggers, a fresh world for every ride.
TEST(ControllerWiring, TheRideFollowsTheSelectionAndTheBikesReportsReachTheController) {
    engine::Mixer mixer;
    GameRig rig({}, testing::gameAssets(), [&](MainSetup& setup) { setup.mixer = &mixer; });
    rig.startUp();
    rig.data().GetBike(3)->l = false;
    rig.data().sbi = 3;
    if (Cameraman2D* camera = rig.main().cameraman()) {
        camera->AdditionalOffset = {4.0f, 2.0f};
        camera->AdditionalZoomOffsetTimer = 3.0f;
    }
    engine::PhysicsSystem::of(rig.world())->setGravity({2.0f, 9.81f});  // as a level turned it
    rig.startRide();

    Bike& bike = *rig.run().bike();
    ASSERT_NE(rig.run().rider(), nullptr);
    const Character& rider = *rig.run().rider();
    ASSERT_GE(rider.HeadSprites.size(), 3u);
    EXPECT_EQ(rider.HeadRenderer->sprite, rider.HeadSprites[2]) << "bike 3's rider";
    EXPECT_EQ(bike.sounds, rig.main().sounds()) << "the booster and the engine can be heard";
    EXPECT_EQ(engine::PhysicsSystem::of(rig.world())->gravity().y, -9.81f);
    EXPECT_EQ(engine::PhysicsSystem::of(rig.world())->gravity().x, 0.0f);
    Cameraman2D* camera = rig.main().cameraman();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->AdditionalOffset.x, 0.0f) << "the reset cleared the last ride's offsets";
    EXPECT_EQ(camera->AdditionalZoomOffsetTimer, 0.0f);
    EXPECT_EQ(camera->bike, &bike) << "the camera follows the new bike";

    // A slow-motion area, then its end; the camera triggers; a boost pickup.
    engine::GameObject& areaObject = rig.world().createObject("SlowArea");
    auto& area = areaObject.addComponent<TriggerAreaInLevel>();
    area.Key = TriggerAreaInLevel::TriggerKey::SlowMotion;
    area.FloatValue = 0.3f;
    bike.TriggerAreaEnter(area);
    EXPECT_FLOAT_EQ(rig.main().sounds()->Pitch, 0.7f);
    EXPECT_FLOAT_EQ(rig.run().targetTimeScale, 0.3f);
    bike.TriggerAreaExit(area);
    EXPECT_FLOAT_EQ(rig.main().sounds()->Pitch, 1.0f);
    EXPECT_FLOAT_EQ(rig.run().targetTimeScale, 0.85f);

    engine::GameObject& triggerObject = rig.world().createObject("CameraTrigger");
    auto& trigger = triggerObject.addComponent<TriggerInLevel>();
    trigger.FloatValue = 2.5f;
    trigger.VectorValue = {6.0f, 1.0f};
    trigger.Key = TriggerInLevel::TriggerKey::CameraOffset;
    bike.TriggerExecuted(trigger);
    EXPECT_EQ(camera->AdditionalOffset.x, 6.0f);
    EXPECT_EQ(camera->AdditionalOffsetTimer, 2.5f);
    trigger.Key = TriggerInLevel::TriggerKey::CameraZoomOffset;
    bike.TriggerExecuted(trigger);
    EXPECT_EQ(camera->AdditionalZoomOffset, 6.0f);
    trigger.Key = TriggerInLevel::TriggerKey::Boost;
    trigger.FloatValue = 0.5f;
    bike.TriggerExecuted(trigger);
    EXPECT_TRUE(rig.main().sounds()->IsPlaying(Sounds::Clip::ItemCollected));
}

// The controller's default choice is a time competition; with no opponent downloaded, the
// player's own ride is the ghost and a short message says so for three seconds.
TEST(ControllerWiring, AMissingOpponentFallsBackToTheOwnRideWithAShortMessage) {
    GameRig rig;
    rig.startRide();
    rig.rideToTheEnd(1500);
    ASSERT_EQ(rig.main().state(), State::LevelFinished);
    rig.click("InGameLevelFinishedRestartBtn");
    rig.rideToTheStart();
    EXPECT_NE(rig.run().oldRecording, nullptr) << "the own ride";
    EXPECT_EQ(rig.main().shortMessageText(), "Recording is null, falling back to local data.");
    rig.frames(170);
    EXPECT_FALSE(rig.main().shortMessageText().empty());
    rig.frames(20);
    EXPECT_TRUE(rig.main().shortMessageText().empty()) << "gone after three seconds";
}

}  // namespace
}  // namespace Trelvex
