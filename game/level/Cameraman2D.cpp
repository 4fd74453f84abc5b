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
float deltaAngle(float a, float b) {
    float d = std::fmod(b - a, 360.0f);
    if (d <= -180.0f)
        d += 360.0f;
    if (d > 180.0f)
        d -= 360.0f;
    return d;
}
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

void Cameraman2D::Start() {
    if (Character* rider = character.get()) {
        objectToTrack.reset(rider);
    }
    if (GameCamera == nullptr) {
        GameCamera = getComponent<engine::Camera>();
    }
    if (GameCamera != nullptr && GameCamera->screenHeight() > 0) {
        const float aspect = static_cast<float>(GameCamera->screenWidth()) /
                             static_cast<float>(GameCamera->screenHeight());
        IsSquare = aspect > 0.9f && aspect < 1.11f;
    }
    defaultOffset = IsSquare ? engine::Vec2{2.7f, -2.0f} : engine::Vec2{6.0f, 0.0f};
    offset = defaultOffset;
    followSpeedX = 0.4f;
    followSpeedY = 0.3f;
    if (GameCamera != nullptr) {
        minOrthographicSize = GameCamera->orthographicSize;
        targetOrthographicSize = minOrthographicSize;
    }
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
    targetOffset = defaultOffset;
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
    offset += (targetOffset - offset) * 0.005f;
    const float s = GameCamera->orthographicSize;
    const float m = minOrthographicSize > 0.0f ? minOrthographicSize : s;
    cam.setPosition({p.x + (t.x + s * offset.x / m - p.x) * followSpeedX,
                     p.y + (t.y + s * offset.y / m - p.y) * followSpeedY, p.z});

    const float speed = std::clamp(tracked->Velocity(), 0.0f, maxSpeed);
    const float a = std::min(m + (maxOrthographicSizeDueToSpeed - m) * speed / maxSpeed,
                             maxOrthographicSizeDueToSpeed);
    float b = m;
    if (Bike* ridden = bike.get(); ridden == nullptr || !ridden->IsTouchingGround()) {
        b = std::min(m * (tracked->DistanceToGround() / m) + 8.0f,
                     maxOrthographicSizeDueToDistance);
    }
    targetOrthographicSize = std::max(a, b);
    if (AdditionalZoomOffsetTimer > 0.01f) {
        AdditionalZoomOffsetTimer -= dt;
        targetOrthographicSize += AdditionalZoomOffset;
    }
    if (IsSquare)
        targetOrthographicSize += 4.0f;
    // A tall screen (a phone held upright) sees less ahead at the same height: widen the view
    // so that the road ahead stays in sight, to about 60 % of what a wide screen shows.
    if (GameCamera->screenHeight() > 0) {
        const float aspect = static_cast<float>(GameCamera->screenWidth()) /
                             static_cast<float>(GameCamera->screenHeight());
        if (aspect < 0.75f) {
            targetOrthographicSize *= 0.6f * (16.0f / 9.0f) / aspect;
        }
    }
    if (std::fabs(targetOrthographicSize - s) > 0.01f) {
        GameCamera->orthographicSize = s + (targetOrthographicSize - s) / 30.0f;
        scaleBgToFitCamSize();
    }
}

void Cameraman2D::Update() {
    if (!BoostEffectEnabled) {
        StopShakingRotation(GameCamera);
    } else if (!isShakingRotation) {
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
    BackgroundSprite->color = {(c.r - 1.0f) * w + 1.0f, (c.g - 1.0f) * w + 1.0f,
                               (c.b - 1.0f) * w + 1.0f, (c.a - 1.0f) * w + 1.0f};
}

void Cameraman2D::StartShakingRotation(engine::Camera* camera, float duration, float maxRotZ,
                                       float shakeSpeedInSec) {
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
    if (!(shakeRotationDurationInSec > 0.0f)) {
        StopShakingRotation(camera);
        setRoll(camera, 0.0f);
        return;
    }
    if (rotationDelta == 0.0f || sign(rotationDelta) != sign(deltaAngle(current, target))) {
        const float next =
            target < 0.0f ? random_.range(0.0f, maxRotZ) : random_.range(-maxRotZ, 0.0f);
        rotationShakeTargetValue = next;
        rotationDelta = deltaAngle(current, next);
    }
    const float z = camera->transform().localEulerAngles().z;
    const float c = currentRotationShakeValue;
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
    const float k = GameCamera->orthographicSize / minOrthographicSize;
    CameraBackground->transform().setLocalScale({k, k, 1.0f});
}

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
    scaleBgToFitCamSize();
    boostBackgroundColorASR.SetPhaseAndValue(s.BoostBackgroundColorASRPhase,
                                             s.BoostBackgroundColorASRValue);
    tintBackground(s.BoostBackgroundColorASRValue);
}

std::string Cameraman2D::RewindableCameraman2DState::ToString() const {
    std::ostringstream o;
    auto v2 = [](engine::Vec2 v) {
        std::ostringstream t;
        t << "(" << v.x << ", " << v.y << ")";
        return t.str();
    };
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
