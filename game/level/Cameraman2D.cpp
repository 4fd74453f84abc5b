/*
 * Steers the game camera after a tracked rider. Start chooses the target and takes the camera's
 * current size as the resting size that all later framing and zooming is measured against. Each
 * FixedUpdate moves the camera towards the torso plus a slowly eased offset, then eases the zoom
 * according to speed and ground distance, while Update runs the boost's roll shake and background
 * tint. Offsets, timers, zoom and boost state go into a rewind record; the camera's position does
 * not.
 */
#include "game/level/Cameraman2D.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/bike/Bike.h"
#include "game/bike/Character.h"

namespace Trelvex {

namespace {
// Shortest signed turn from a to b, above -180 and up to 180 degrees: from 350 to 10 the remainder
// is -340, which becomes 20.
float deltaAngle(float a, float b) {
    float d = std::fmod(b - a, 360.0f);
    if (d <= -180.0f)
        d += 360.0f;
    if (d > 180.0f)
        d -= 360.0f;
    return d;
}
// Zero counts as positive, so the result is 1 or -1 and two signs can be compared directly.
float sign(float x) {
    return x >= 0.0f ? 1.0f : -1.0f;
}
void setRoll(engine::Camera* camera, float z) {
    if (camera != nullptr) {
        engine::Vec3 e = camera->transform().localEulerAngles();
        e.z = z;
        camera->transform().setLocalEulerAngles(e);
    }
}
}  // namespace

float Cameraman2D::aspect() const {
    // Falls back to 16:9 without a camera or a screen height, which avoids a division by zero and
    // makes the shape factor 1.
    if (GameCamera == nullptr || GameCamera->screenHeight() <= 0) {
        return 16.0f / 9.0f;
    }
    return static_cast<float>(GameCamera->screenWidth()) /
           static_cast<float>(GameCamera->screenHeight());
}

float Cameraman2D::sizeForShape() const {
    // Sizes are worked out for a 16:9 screen; a narrower one is given the same width of
    // world, an upright phone a little less so that the bike is not lost on it.
    const float a = aspect();
    const float wide = 16.0f / 9.0f;
    // A 4:3 screen gets 1.78 / 1.33, about 1.33 times the size; screens wider than 16:9 stay at 1.
    return std::max(1.0f, wide / a) * (a < 0.75f ? portraitCloser : 1.0f);
}

void Cameraman2D::Start() {
    // A character, when set, replaces whatever objectToTrack held before.
    if (Character* rider = character.get()) {
        objectToTrack.reset(rider);
    }
    if (GameCamera == nullptr) {
        GameCamera = getComponent<engine::Camera>();
    }
    const float a = aspect();
    IsSquare = a > 0.9f && a < 1.11f;
    followSpeedX = 0.4f;
    followSpeedY = 0.3f;
    if (GameCamera != nullptr) {
        // Has to come before framingOffset, which scales its result by this size and otherwise
        // falls back to 16.
        minOrthographicSize = GameCamera->orthographicSize;
        targetOrthographicSize = minOrthographicSize;
    }
    defaultOffset = framingOffset();
    offset = defaultOffset;
}

engine::Vec2 Cameraman2D::framingOffset() const {
    // Shares of the view at rest, in units of this shape's resting view; the camera scales
    // them with the view as it zooms out.
    const float a = aspect();
    const float m = minOrthographicSize > 0.0f ? minOrthographicSize : 16.0f;
    const float restSize = m * sizeForShape();
    // Twice the size is the view's height, and times the aspect its width: with size 16 on 16:9, a
    // leadShare of 0.1 gives 0.1 * 32 * 1.78, about 5.7 units ahead.
    return {leadShare * 2.0f * restSize * a,
            (a < 0.75f ? portraitRise : landscapeRise) * 2.0f * restSize};
}

void Cameraman2D::FixedUpdate() {
    ICameraman2DObject* tracked = objectToTrack.get();
    if (tracked == nullptr || !tracked->IsActiveInScene() || GameCamera == nullptr ||
        tracked->GetTorso() == nullptr) {
        return;
    }
    const float dt = time().deltaTime();
    engine::Transform& cam = GameCamera->transform();
    const engine::Vec3 p = cam.position();
    const engine::Vec3 t = tracked->GetTorso()->transform().position();
    const engine::Vec2 v = tracked->VelocityVector();
    defaultOffset = framingOffset();  // the screen may have turned
    targetOffset = defaultOffset;
    // Fast backward or vertical motion replaces that axis of the resting offset with 2 units
    // towards the motion; the additional offset comes later and so adds to either.
    if (v.x < -5.0f)
        targetOffset.x = -2.0f;
    if (v.y > 5.0f)
        targetOffset.y = 2.0f;
    if (v.y < -5.0f)
        targetOffset.y = -2.0f;
    if (AdditionalOffsetTimer > 0.01f) {
        AdditionalOffsetTimer -= dt;
        targetOffset += AdditionalOffset;
    }
    // Closes 0.5 % of the gap per step, so about 138 steps cover half of it and the jumps of
    // targetOffset stay unseen. The share is per call, not per second: another fixed step rate
    // changes the pace.
    offset += (targetOffset - offset) * 0.005f;
    const float s = GameCamera->orthographicSize;
    const float m = minOrthographicSize > 0.0f ? minOrthographicSize : s;
    const float restSize = m * sizeForShape();
    // The offset is in units of the resting view, so it grows with the zoom: an offset of 5 at a
    // resting size of 16 becomes 7.5 at size 24.
    float aheadX = s * offset.x / restSize;
    // A phone held upright sees little to either side: looking as far ahead as a wide screen
    // does would put the rear wheel past the left edge. The rider stays at least three eighths
    // of the width from that edge, the rest of the view is the road ahead.
    if (GameCamera->screenHeight() > 0) {
        const float aspect = static_cast<float>(GameCamera->screenWidth()) /
                             static_cast<float>(GameCamera->screenHeight());
        if (aspect < 0.75f) {
            // Half the width is s * aspect, so the cap is an eighth of the full width. At size 16
            // and aspect 0.5 the view is 16 wide, the cap is 2, and the rider stays 6 from the
            // left edge.
            aheadX = std::min(aheadX, 0.25f * s * aspect);
        }
    }
    // Each step closes 40 % of the horizontal and 30 % of the vertical gap with the values from
    // Start; z is kept, so the camera holds its depth.
    cam.setPosition({p.x + (t.x + aheadX - p.x) * followSpeedX,
                     p.y + (t.y + s * offset.y / restSize - p.y) * followSpeedY, p.z});

    // At cruising speed the view is cruisingBikes bike lengths wide; slower it closes in
    // towards the resting size, faster it opens a little more up to its limit.
    const float speed = std::clamp(tracked->Velocity(), 0.0f, maxSpeed);
    // Turns a view width into a size for 16:9: a view 32 units wide needs size 9.
    const float cruise = cruisingBikes * bikeLength / (2.0f * 16.0f / 9.0f);
    float a = cruise;
    // Speed is at least 0 here, so a cruisingSpeed of 0 never reaches the division below.
    if (speed < cruisingSpeed) {
        a = m + (cruise - m) * speed / cruisingSpeed;
    } else if (maxSpeed > cruisingSpeed) {
        a = cruise + (maxOrthographicSizeDueToSpeed - cruise) * (speed - cruisingSpeed) /
                         (maxSpeed - cruisingSpeed);
    }
    // The upper limit is raised to m when it is set lower, so the speed zoom never goes below the
    // resting size.
    a = std::min(std::max(a, m), std::max(maxOrthographicSizeDueToSpeed, m));
    float b = m;
    // Off the ground, or with no bike set, the height asks for a size too: the m factors cancel,
    // so a distance of 20 asks for 28, up to the limit.
    if (Bike* ridden = bike.get(); ridden == nullptr || !ridden->IsTouchingGround()) {
        b = std::min(m * (tracked->DistanceToGround() / m) + 8.0f,
                     maxOrthographicSizeDueToDistance);
    }
    targetOrthographicSize = std::max(a, b);
    if (AdditionalZoomOffsetTimer > 0.01f) {
        AdditionalZoomOffsetTimer -= dt;
        targetOrthographicSize += AdditionalZoomOffset;
    }
    // Applied last, so the additional zoom is widened for narrow screens as well.
    targetOrthographicSize *= sizeForShape();
    if (std::fabs(targetOrthographicSize - s) > 0.01f) {
        // Moves a thirtieth of the gap per step: from 16 towards 22 the first step gives 16.2.
        // Gaps of 0.01 or less are left alone, which also spares rescaling the background.
        GameCamera->orthographicSize = s + (targetOrthographicSize - s) / 30.0f;
        scaleBgToFitCamSize();
    }
}

void Cameraman2D::Update() {
    // Runs in every frame without boost, so the camera's roll is held at 0 for that time.
    if (!BoostEffectEnabled) {
        StopShakingRotation(GameCamera);
    } else if (!isShakingRotation) {
        // The long duration leaves it to the boost flag to end the shake; should it run out during
        // a boost, the next Update starts another.
        StartShakingRotation(GameCamera, 999.0f, boostRotShakeMaxAngle, boostRotShakeSpeed);
    }
    boostBackgroundColorASR.On = BoostEffectEnabled;
    boostBackgroundColorASR.Update(time().deltaTime());
    tintBackground(boostBackgroundColorASR.Value());
    ShakeRotation(rotationShakeTargetCam, currentRotationShakeValue, rotationShakeTargetValue,
                  shakeRotationMaxDeg, shakeRotationSpeedInSec);
}

void Cameraman2D::tintBackground(float w) {
    if (BackgroundSprite == nullptr)
        return;
    w = std::clamp(w, 0.0f, 1.0f);
    const engine::Color c = boostBackgroundColor;
    // Blends each channel, alpha included, from 1 (no tint) to the boost colour: a channel of 0.4
    // at w 0.5 gives 0.7.
    BackgroundSprite->color = {(c.r - 1.0f) * w + 1.0f, (c.g - 1.0f) * w + 1.0f,
                               (c.b - 1.0f) * w + 1.0f, (c.a - 1.0f) * w + 1.0f};
}

void Cameraman2D::StartShakingRotation(engine::Camera* camera, float duration, float maxRotZ,
                                       float shakeSpeedInSec) {
    // Levels the camera and clears the previous shake first; the new values must be set after this
    // call, which zeroes them.
    StopShakingRotation(camera);
    rotationShakeTargetCam = camera;
    shakeRotationSpeedInSec = shakeSpeedInSec;
    shakeRotationDurationInSec = duration;
    shakeRotationMaxDeg = maxRotZ;
    currentRotationShakeValue = 0.0f;
    rotationShakeTargetValue = 0.0f;
    isShakingRotation = true;
}

void Cameraman2D::StopShakingRotation(engine::Camera* camera) {
    isShakingRotation = false;
    setRoll(camera, 0.0f);
    rotationShakeTargetCam = nullptr;
    shakeRotationSpeedInSec = 0.0f;
    shakeRotationDurationInSec = 0.0f;
    shakeRotationMaxDeg = 0.0f;
    currentRotationShakeValue = 0.0f;
    rotationShakeTargetValue = 0.0f;
}

void Cameraman2D::ShakeRotation(engine::Camera* camera, float current, float target, float maxRotZ,
                                float singleShakeDuration) {
    if (!isShakingRotation || camera == nullptr)
        return;
    shakeRotationDurationInSec -= time().deltaTime();
    // The negated test also ends the shake when the duration is NaN.
    if (!(shakeRotationDurationInSec > 0.0f)) {
        StopShakingRotation(camera);
        setRoll(camera, 0.0f);
        return;
    }
    // The opposite sign means the swing has passed its target: moving up, at 2.1 with target 2,
    // the rest is -0.1. The next target is then drawn from the other side of 0, so the camera
    // rocks to and fro.
    if (rotationDelta == 0.0f || sign(rotationDelta) != sign(deltaAngle(current, target))) {
        const float next =
            target < 0.0f ? random_.range(0.0f, maxRotZ) : random_.range(-maxRotZ, 0.0f);
        rotationShakeTargetValue = next;
        rotationDelta = deltaAngle(current, next);
    }
    const float z = camera->transform().localEulerAngles().z;
    const float c = currentRotationShakeValue;
    // The whole swing takes singleShakeDuration: at 0.1 s and a frame of 0.02 s, a fifth of it per
    // frame. A duration of 0 skips the division and leaves the swing where it is.
    if (singleShakeDuration > 0.0f) {
        currentRotationShakeValue += rotationDelta * time().deltaTime() / singleShakeDuration;
    }
    const float roll = std::clamp(z - c + std::clamp(currentRotationShakeValue, -maxRotZ, maxRotZ),
                                  -maxRotZ, maxRotZ);
    setRoll(camera, roll);
}

void Cameraman2D::scaleBgToFitCamSize() {
    if (CameraBackground == nullptr || GameCamera == nullptr || minOrthographicSize <= 0.0f)
        return;
    // Keeps the background's share of the view constant: size 24 over a resting 16 gives scale
    // 1.5. At rest the scale is 1, whatever it was set to before.
    const float k = GameCamera->orthographicSize / minOrthographicSize;
    CameraBackground->transform().setLocalScale({k, k, 1.0f});
}

// Has to name the same type that RewindGetState fills and RewindSetState casts to.
std::type_index Cameraman2D::GetStateType() const {
    return typeid(RewindableCameraman2DState);
}

std::unique_ptr<RewindState> Cameraman2D::RewindGetState(std::unique_ptr<RewindState> existing) {
    auto record = reuseRewindState<RewindableCameraman2DState>(std::move(existing));
    RewindableCameraman2DState& s = *record;
    s.Offset = offset;
    s.TargetOffset = targetOffset;
    s.AdditionalOffset = AdditionalOffset;
    s.AdditionalOffsetTimer = AdditionalOffsetTimer;
    s.AdditionalZoomOffset = AdditionalZoomOffset;
    s.AdditionalZoomOffsetTimer = AdditionalZoomOffsetTimer;
    s.TargetOrthographicSize = targetOrthographicSize;
    s.IsShakingRotation = isShakingRotation;
    s.BoostEffectEnabled = BoostEffectEnabled;
    s.GameCameraOrthographicsSize = GameCamera != nullptr ? GameCamera->orthographicSize : 0.0f;
    s.BoostBackgroundColorASRValue = boostBackgroundColorASR.Value();
    s.BoostBackgroundColorASRPhase = boostBackgroundColorASR.Phase();
    return record;
}

void Cameraman2D::RewindSetState(const RewindState& state) {
    // A record of another type is ignored and changes nothing.
    const auto* recorded = dynamic_cast<const RewindableCameraman2DState*>(&state);
    if (recorded == nullptr)
        return;
    const RewindableCameraman2DState& s = *recorded;
    offset = s.Offset;
    targetOffset = s.TargetOffset;
    AdditionalOffset = s.AdditionalOffset;
    AdditionalOffsetTimer = s.AdditionalOffsetTimer;
    AdditionalZoomOffset = s.AdditionalZoomOffset;
    AdditionalZoomOffsetTimer = s.AdditionalZoomOffsetTimer;
    targetOrthographicSize = s.TargetOrthographicSize;
    // The record keeps whether a shake ran, not its camera or its swing: a shake restored
    // without them would never move the camera, nor be started again while it seems to run.
    if (s.IsShakingRotation && (!isShakingRotation || rotationShakeTargetCam == nullptr)) {
        StartShakingRotation(GameCamera, 999.0f, boostRotShakeMaxAngle, boostRotShakeSpeed);
    } else if (!s.IsShakingRotation && isShakingRotation) {
        StopShakingRotation(GameCamera);
    }
    BoostEffectEnabled = s.BoostEffectEnabled;
    if (GameCamera != nullptr)
        GameCamera->orthographicSize = s.GameCameraOrthographicsSize;
    // Needs the restored camera size, so it follows that assignment.
    scaleBgToFitCamSize();
    boostBackgroundColorASR.SetPhaseAndValue(s.BoostBackgroundColorASRPhase,
                                             s.BoostBackgroundColorASRValue);
    // Shows the recorded tint at once instead of at the next Update.
    tintBackground(s.BoostBackgroundColorASRValue);
}

std::string Cameraman2D::RewindableCameraman2DState::ToString() const {
    std::ostringstream o;
    auto v2 = [](engine::Vec2 v) {
        std::ostringstream t;
        t << "(" << v.x << ", " << v.y << ")";
        return t.str();
    };
    // The phase is printed as its number, so 1 stands for Attack.
    o << " * RewindableCameraman2DRecord\n"
      << "    - Offset: " << v2(Offset) << "\n"
      << "    - TargetOffset: " << v2(TargetOffset) << "\n"
      << "    - AdditionalOffset: " << v2(AdditionalOffset) << "\n"
      << "    - AdditionalOffsetTimer: " << AdditionalOffsetTimer << "\n"
      << "    - AdditionalZoomOffset: " << AdditionalZoomOffset << "\n"
      << "    - AdditionalZoomOffsetTimer: " << AdditionalZoomOffsetTimer << "\n"
      << "    - TargetOrthographicSize: " << TargetOrthographicSize << "\n"
      << "    - IsShakingRotation: " << (IsShakingRotation ? "True" : "False") << "\n"
      << "    - BoostEffectEnabled: " << (BoostEffectEnabled ? "True" : "False") << "\n"
      << "    - GameCameraOrthographicsSize: " << GameCameraOrthographicsSize << "\n"
      << "    - BoostBackgroundColorASRValue: " << BoostBackgroundColorASRValue << "\n"
      << "    - BoostBackgroundColorASRPhase: " << static_cast<int>(BoostBackgroundColorASRPhase)
      << "\n";
    return o.str();
}

}  // namespace Trelvex
