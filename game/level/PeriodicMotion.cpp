/*
 * Moves, turns and lights scenery in endless loops. SinusMove, SinusRotate and MoveLoop store
 * their starting pose in Start and compute each frame's pose from it, so rounding errors do not
 * pile up in the transform. FireLight instead blends from one random colour and size to the next,
 * and picks a new target when the blend is complete.
 */
#include <algorithm>
#include <cmath>

#include "engine/time/Time.h"
#include "game/level/AmbientMotion.h"

namespace Trelvex {

namespace {
constexpr float kDegrees = 3.14159265f / 180.0f;

// Wrapping keeps the angle small, so long play does not cost precision: 350 plus 90 per second for
// 0.2 s is 368, which becomes 8. A negative speed gives angles down to -360.
float advance(float angle, float speed, float dt) {
    return std::fmod(angle + speed * dt, 360.0f);
}
// The swing of the periodic motions, kept as the game has always drawn it: centred half a
// range beyond the minimum, swinging a full range either way.
float swing(float min, float max, float angle) {
    // For 0 and 10 the centre is 5 and the result runs from -5 to 15.
    return min + (max - min) * 0.5f + (max - min) * std::sin(angle * kDegrees);
}
}  // namespace

void SinusMove::Start() {
    _initialPosition = transform().localPosition();
}

void SinusMove::Update() {
    _angle = advance(_angle, Speed, time().deltaTime());
    // The range is MinDelta - MaxDelta, opposite in sign to swing(), so the two are not
    // interchangeable: 0 and 2 give a centre of -1 and offsets from -3 to 1.
    const float offset = MinDelta + (MinDelta - MaxDelta) * 0.5f +
                         (MinDelta - MaxDelta) * std::sin(_angle * kDegrees);
    transform().setLocalPosition(_initialPosition + Axis * offset);
}

void SinusRotate::Start() {
    _initialRotation = transform().localRotation();
    started_ = true;
}

void SinusRotate::Update() {
    _angle = advance(_angle, Speed, time().deltaTime());
    engine::Quat q =
        _initialRotation * engine::Quat::axisAngle(Axis, swing(MinAngle, MaxAngle, _angle));
    if (UseSecondary) {
        _angle2 = advance(_angle2, Speed2, time().deltaTime());
        q = q * engine::Quat::axisAngle(Axis2, swing(MinAngle2, MaxAngle2, _angle2));
    }
    transform().setLocalRotation(q);
}

void SinusRotate::Reset() {
    _angle = 0.0f;
    _angle2 = 0.0f;
    // Before Start there is no stored rotation to go back to.
    if (started_) {
        transform().setLocalRotation(_initialRotation);
    }
}

void MoveLoop::Start() {
    _initialPosition = transform().position();
}

void MoveLoop::Update() {
    _delta += Speed * time().deltaTime();
    if (_delta.length() > distanceLimit) {
        // The overshoot is dropped, so each lap begins exactly at the starting position.
        _delta = {};
    }
    transform().setPosition(_initialPosition + _delta);
}

void FireLight::Start() {
    // Must come before change(), which moves nextSize into currentSize; the first blend thus
    // starts at minSize.
    nextSize = minSize;
    change();
}

void FireLight::change() {
    if (!light0 || colors.empty()) {
        return;
    }
    // The old target becomes the new start, which keeps colour and size continuous.
    currentColor = nextColor;
    currentSize = nextSize;
    nextSize = random_.range(minSize, maxSize);
    // Relies on the integer range leaving out its upper bound, as size() is one past the last
    // index.
    nextColor = colors[static_cast<size_t>(random_.range(0, static_cast<int>(colors.size())))];
    lerpTime = random_.range(minTime, maxTime);
    if (enableMoveLight) {
        const engine::Vec3 jitter{random_.range(-0.5f, 0.5f) * moveArea.x,
                                  random_.range(-0.5f, 0.5f) * moveArea.y,
                                  random_.range(-0.5f, 0.5f) * moveArea.z};
        // The position jumps here and is not blended, by up to half of moveArea on each axis.
        light0->transform().setPosition(transform().position() + movePosition + jitter);
    }
    timer = time().time();
}

void FireLight::FixedUpdate() {
    if (!light0 || colors.empty()) {
        return;
    }
    const float t =
        lerpTime > 0.0f
            ? std::clamp(static_cast<float>((time().time() - timer) / lerpTime), 0.0f, 1.0f)
            : 1.0f;
    light0->color = engine::Color{currentColor.r + (nextColor.r - currentColor.r) * t,
                                  currentColor.g + (nextColor.g - currentColor.g) * t,
                                  currentColor.b + (nextColor.b - currentColor.b) * t,
                                  currentColor.a + (nextColor.a - currentColor.a) * t};
    light0->radius = currentSize + (nextSize - currentSize) * t;
    // Checked after the light is written, so the target itself is shown before a new one is drawn.
    if (t >= 1.0f) {
        change();
    }
}

}  // namespace Trelvex
