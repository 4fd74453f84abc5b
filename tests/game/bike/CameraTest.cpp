#include <gtest/gtest.h>

#include <cstdio>

#include "BikeRig.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "game/level/CameraRefVarAssigner.h"
#include "game/level/Cameraman2D.h"

namespace Trelvex::testing {
namespace {

// The base constructor has already spawned the bike, so rider and bike are valid when handed to
// the cameraman. The size of 12 is set before the first frame, and the first test expects it back
// as the minimum size.
struct CameraRig : BikeRig {
    engine::Camera* camera = nullptr;
    Cameraman2D* man = nullptr;
    CameraRig() {
        engine::GameObject& o = world.createObject("GameCamera");
        camera = &o.addComponent<engine::Camera>();
        camera->orthographicSize = 12.0f;
        camera->setScreenSize(1280, 720);
        man = &o.addComponent<Cameraman2D>();
        man->character = rider;
        man->bike = bike;
    }
    float torsoX() const { return rider->GetTorso()->transform().position().x; }
};

TEST(Camera, FollowsTheRiderAndZoomsOutWithSpeed) {
    CameraRig rig;
    rig.run(30);
    const float restingSize = rig.camera->orthographicSize;
    EXPECT_FLOAT_EQ(rig.man->minOrthographicSize, 12.0f);
    EXPECT_FALSE(rig.man->IsSquare);
    rig.controls.bikeSpeedUp = true;
    rig.runSeconds(6.0f);
    const float lead = rig.camera->transform().position().x - rig.torsoX();
    std::printf("[figure] at %.1f units/s the camera leads the rider by %.2f, size %.2f -> %.2f\n",
                rig.speed(), lead, restingSize, rig.camera->orthographicSize);
    EXPECT_GT(rig.camera->orthographicSize, restingSize + 2.0f);
    EXPECT_LE(rig.camera->orthographicSize, rig.man->maxOrthographicSizeDueToSpeed);
    EXPECT_GT(lead, 0.0f);  // the look-ahead shows what comes
    const engine::Rect view = rig.camera->visibleWorldRect();
    EXPECT_LT(lead, 0.3f * view.width);  // and the rider stays well in view
    // Riding out of view is impossible: the tracked object inactive freezes the camera.
    rig.rider->gameObject().setActive(false);
    const float frozenX = rig.camera->transform().position().x;
    rig.run(20);
    EXPECT_FLOAT_EQ(rig.camera->transform().position().x, frozenX);
}

// On a phone held upright the view is narrow: at speed the rider keeps at least three eighths
// of the width behind, so the rear wheel (about six units behind the torso) stays in view,
// while the camera still looks ahead.
TEST(Camera, AnUprightPhoneKeepsTheWholeBikeInView) {
    CameraRig rig;
    rig.camera->setScreenSize(390, 844);
    rig.run(30);
    rig.controls.bikeSpeedUp = true;
    rig.runSeconds(6.0f);
    const float aspect = 390.0f / 844.0f;
    const float halfWidth = rig.camera->orthographicSize * aspect;
    const float lead = rig.camera->transform().position().x - rig.torsoX();
    std::printf("[figure] upright: lead %.2f of a half width %.2f\n", lead, halfWidth);
    EXPECT_GT(lead, 0.0f);
    EXPECT_LT(lead, 0.3f * halfWidth);
    EXPECT_GT(halfWidth - lead, 6.5f);  // the rear wheel's far edge is inside
}

// The bike from the outer edge of one tyre to the other's, in world x.
std::pair<float, float> bikeSpan(const Bike& bike) {
    float lo = 1e9f, hi = -1e9f;
    for (const engine::GameObject* wheel : {bike.FrontWheel, bike.BackWheel}) {
        const float x = wheel->transform().position().x;
        const auto* circle = wheel->getComponent<engine::CircleCollider2D>();
        const float r = circle != nullptr ? circle->radius() : 0.0f;
        lo = std::min(lo, x - r);
        hi = std::max(hi, x + r);
    }
    return {lo, hi};
}

TEST(Camera, FramesTheBikeAtAnEighthOfTheWidthWithMoreAheadInEveryShape) {
    struct Shape {
        int width, height;
        float minShare, maxShare;
    };
    // An upright phone is let a little closer so the bike is not lost on it.
    for (const Shape shape : {Shape{1280, 720, 0.11f, 0.14f}, Shape{1024, 768, 0.11f, 0.14f},
                              Shape{720, 1280, 0.13f, 0.17f}, Shape{390, 844, 0.13f, 0.17f}}) {
        SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
        CameraRig rig;
        rig.camera->orthographicSize = 16.0f;  // the game's resting size
        rig.camera->setScreenSize(shape.width, shape.height);
        rig.run(10);
        // Up to cruising speed, then held there by easing off and on, until the view settles.
        const float cruising = rig.man->cruisingSpeed;
        for (int i = 0; i < 1500 && rig.speed() < cruising; ++i) {
            rig.controls.bikeSpeedUp = true;
            rig.run(1);
        }
        ASSERT_GE(rig.speed(), cruising - 0.5f);
        for (int i = 0; i < 250; ++i) {
            rig.controls.bikeSpeedUp = rig.speed() < cruising;
            rig.run(1);
        }
        EXPECT_NEAR(rig.speed(), cruising, 2.0f);
        const engine::Rect view = rig.camera->visibleWorldRect();
        const auto [rear, front] = bikeSpan(*rig.bike);
        const float share = (front - rear) / view.width;
        const float ahead = view.x + view.width - front;
        const float behind = rear - view.x;
        std::printf(
            "[figure] %dx%d at %.1f units/s: the bike %.3f of the width, %.1f ahead, "
            "%.1f behind\n",
            shape.width, shape.height, rig.speed(), share, ahead, behind);
        EXPECT_GE(share, shape.minShare);
        EXPECT_LE(share, shape.maxShare);
        EXPECT_GT(ahead, 1.5f * behind);           // more of what comes than of what has passed
        EXPECT_GT(behind, 0.5f * (front - rear));  // and the whole bike in view
        // Top and bottom: the bike inside the view too.
        const float y = rig.bike->transform().position().y;
        EXPECT_GT(y, view.y + 0.15f * view.height);
        EXPECT_LT(y, view.y + 0.85f * view.height);
    }
}

TEST(Camera, BoostRollsAndTintsThenSettlesBack) {
    CameraRig rig;
    engine::GameObject& bg = rig.world.createObject("Background");
    auto& sprite = bg.addComponent<engine::SpriteRenderer>();
    rig.man->BackgroundSprite = &sprite;
    rig.man->GameCamera = rig.camera;
    // Switched on directly, so the effect is tested without fuel or a boosting bike.
    rig.man->BoostEffectEnabled = true;
    rig.run(25);  // 0.5 s
    EXPECT_TRUE(rig.man->isShakingRotation);
    EXPECT_NEAR(sprite.color.g, 188.0f / 255.0f, 0.02f);
    // The bound needs a signed angle: a small roll the other way must read as -0.1, not 359.9.
    EXPECT_LE(std::fabs(rig.camera->transform().localEulerAngles().z), 0.2f + 1e-4f);
    rig.man->BoostEffectEnabled = false;
    // One frame after switching off, the roll must already be zero while the tint is still on its
    // way; 25 more frames must bring the green channel back to 1.
    rig.run(1);
    EXPECT_FLOAT_EQ(rig.camera->transform().localEulerAngles().z, 0.0f);
    EXPECT_LT(sprite.color.g, 1.0f);  // the tint fades, it does not jump
    rig.run(25);
    EXPECT_FLOAT_EQ(sprite.color.g, 1.0f);
}

TEST(Camera, StaysPutWhenTheBikeItFollowedIsReplaced) {
    CameraRig rig;
    rig.run(5);
    rig.world.destroy(*rig.spawned.root);  // a fresh ride start removes the old bike
    // These would dangle once the root is destroyed. With bike null, run skips the controls and
    // still steps the camera.
    rig.bike = nullptr;
    rig.rider = nullptr;
    rig.spawned = {};
    // Lets a frame pass with the bike gone before taking the reference position, so the ten frames
    // after it test standing still.
    rig.run(1);
    const engine::Vec3 at = rig.camera->transform().position();
    rig.run(10);
    EXPECT_EQ(rig.camera->transform().position().x, at.x);
    EXPECT_EQ(rig.man->objectToTrack.get(), nullptr);
}

TEST(Camera, AssignerPublishesItsCameraToTheSharedReference) {
    engine::World world;
    auto shared = std::make_shared<CameraVariable>("GameCamera");
    engine::GameObject& o = world.createObject("GameCamera");
    auto& camera = o.addComponent<engine::Camera>();
    {
        engine::World::CreationBatch batch(world);
        auto& assigner = o.addComponent<CameraRefVarAssigner>();
        // The camera can be published only once this reference is set; the shared value is read
        // after the batch has closed at the brace.
        assigner.camVar = CameraReference(shared);
    }
    EXPECT_EQ(shared->Value.get(), &camera);
    world.destroyImmediate(o);
    EXPECT_EQ(shared->Value.get(), nullptr);  // reads as null once the camera is gone
}

}  // namespace
}  // namespace Trelvex::testing
