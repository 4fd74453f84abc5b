#pragma once
#include <memory>
#include <string>
#include <typeindex>

#include "engine/platform/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Color.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/Object.h"
#include "game/bike/Character.h"
#include "game/input/InputASR.h"
#include "game/level/ICameraman2DObject.h"
#include "game/rewind/IRewindable.h"

namespace Trelvex {

// A forward declaration is enough for the handle below; code that reaches into the bike must
// include its header.
class Bike;
class Character;

// Drives the ride camera: follows the tracked object with a look-ahead, zooms out with speed
// and with height above the ground, applies level triggers' extra offset and zoom, and rolls
// and tints the picture while the booster fires.
class Cameraman2D final : public engine::Component, public IRewindable {
public:
    class RewindableCameraman2DState final : public RewindState {
    public:
        engine::Vec2 Offset, TargetOffset, AdditionalOffset;
        float AdditionalOffsetTimer = 0, AdditionalZoomOffset = 0, AdditionalZoomOffsetTimer = 0,
              TargetOrthographicSize = 0;
        bool IsShakingRotation = false, BoostEffectEnabled = false;
        // The camera's own size is kept beside TargetOrthographicSize because the two can differ
        // while a zoom is still under way.
        float GameCameraOrthographicsSize = 0, BoostBackgroundColorASRValue = 0;
        InputASR::Phases BoostBackgroundColorASRPhase = InputASR::Phases::None;
        std::string ToString() const override;
    };

    // These three are plain pointers, unlike the handles below, so nothing clears them when their
    // target is destroyed.
    engine::Camera* GameCamera = nullptr;
    engine::GameObject* CameraBackground = nullptr;
    engine::SpriteRenderer* BackgroundSprite = nullptr;
    // Handles: the controller replaces the bike and rider at every fresh ride start.
    engine::Handle<Character> character;
    engine::Handle<Bike> bike;
    bool IsSquare = false;
    engine::Handle<ICameraman2DObject> objectToTrack;

    float followSpeedX = 0.4f;
    float followSpeedY = 0.3f;
    engine::Vec2 defaultOffset, offset, targetOffset;
    engine::Vec2 AdditionalOffset;
    float AdditionalOffsetTimer = 0.0f;
    float AdditionalZoomOffset = 0.0f;
    float AdditionalZoomOffsetTimer = 0.0f;
    float maxSpeed = 71.0f;
    float minOrthographicSize = 0.0f;
    // Sizes are those of a 16:9 screen; other shapes see the same width (sizeForShape).
    float maxOrthographicSizeDueToSpeed = 28.0f;
    float maxOrthographicSizeDueToDistance = 32.0f;
    float targetOrthographicSize = 0.0f;

    // The framing: at cruisingSpeed the view is cruisingBikes bike lengths wide (the bike an
    // eighth of it), its centre leadShare of the width ahead of the rider so that more of what
    // comes shows than of what has passed, and a little above, more so on a tall screen.
    static constexpr float bikeLength = 12.7f;  // tyre to tyre, world units
    float cruisingSpeed = 24.0f;
    float cruisingBikes = 8.0f;
    float leadShare = 0.16f;
    float landscapeRise = 0.06f;
    float portraitRise = 0.18f;
    float portraitCloser = 0.8f;  // an upright phone sees 80 % of the width of a wide screen

    bool isShakingRotation = false;
    // Of the shake, only isShakingRotation has a field in the rewind state. The duration, speed,
    // angle and progress values from here to rotationShakeTargetCam do not.
    float shakeRotationSpeedInSec = 0.0f;
    float shakeRotationDurationInSec = 0.0f;
    float shakeRotationMaxDeg = 0.0f;
    float currentRotationShakeValue = 0.0f;
    float rotationShakeTargetValue = 0.0f;
    float rotationDelta = 0.0f;
    engine::Camera* rotationShakeTargetCam = nullptr;

    bool BoostEffectEnabled = false;
    engine::Color boostBackgroundColor = engine::Color::rgba8(234, 188, 188, 255);
    // The state record stores this object's value and phase as two separate fields.
    InputASR boostBackgroundColorASR{0.0f, 1.0f, 0.5f, 0.5f, false};
    float boostRotShakeSpeed = 0.02f;
    float boostRotShakeMaxAngle = 0.2f;

    // Swaps the target only; the current offsets and zoom stay as they are.
    void SetObjectToTrack(ICameraman2DObject* object) { objectToTrack.reset(object); }
    void StartShakingRotation(engine::Camera* camera, float duration, float maxRotZ,
                              float shakeSpeedInSec);
    void StopShakingRotation(engine::Camera* camera);
    void ShakeRotation(engine::Camera* camera, float currentRotationValue,
                       float rotationTargetValue, float maxRotZ, float singleShakeDuration);
    void scaleBgToFitCamSize();

    std::type_index GetStateType() const override;
    std::unique_ptr<RewindState> RewindGetState(std::unique_ptr<RewindState> existing) override;
    void RewindSetState(const RewindState& state) override;

    void Start() override;
    void FixedUpdate() override;
    void Update() override;

    // The screen's width over its height (16:9 until the camera knows the screen).
    float aspect() const;
    // How much larger than a 16:9 screen's this screen's orthographic size is.
    float sizeForShape() const;
    // The lead and rise of the framing for this screen, in the units of `offset`.
    engine::Vec2 framingOffset() const;

private:
    void tintBackground(float w);
    engine::Random random_{7};
};

}  // namespace Trelvex
