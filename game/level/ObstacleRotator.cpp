/*
 * Turns an obstacle from StartRotation to EndRotation at a steady speed once its delay has passed.
 * Update advances targetRotation and FixedUpdate applies it to the transform, so the angle is the
 * state the two share and the one that rewinding restores.
 */
#include <cmath>

#include "engine/time/Time.h"
#include "game/level/Obstacles.h"

namespace Trelvex {

void ObstacleRotator::Start() {
    targetRotation = StartRotation;
    // Equal start and end angles count as a positive turn.
    rotationDirection = StartRotation > EndRotation ? -1.0f : 1.0f;
}

void ObstacleRotator::Update() {
    // Stands before the active check, so a turn already under way continues even if isActive is
    // cleared. A turn begun further down therefore first advances on the next update. At
    // RotationSpeed 90 and a frame of 0.02 seconds it moves 1.8 degrees.
    if (rotationIsRunnig) {
        targetRotation += rotationDirection * RotationSpeed * time().deltaTime();
        const float left = EndRotation - targetRotation;
        if ((rotationDirection > 0.0f && left < 1.0f) ||
            (rotationDirection < 0.0f && left > 1.0f)) {
            rotationIsRunnig = false;
            targetRotation = EndRotation;
            transform().setLocalEulerZ(targetRotation);
        }
    }
    if (!isActive || !delayPassed()) {
        return;
    }
    if (!hasBeenActivated) {
        hasBeenActivated = true;
        rotationIsRunnig = true;
    }
    if (deactivationExpired() && VanishAfterAutoDeactivation) {
        disableBoxColliders();
        gameObject().setActive(false);
    }
}

void ObstacleRotator::FixedUpdate() {
    // Applied on every physics step, also before and after the turn, so an angle set elsewhere is
    // overwritten.
    transform().setLocalEulerZ(targetRotation);
}

std::type_index ObstacleRotator::GetStateType() const {
    return typeid(RewindableObstacleRotatorRecord);
}

std::unique_ptr<RewindState> ObstacleRotator::RewindGetState(
    std::unique_ptr<RewindState> existing) {
    auto r = reuseRewindState<RewindableObstacleRotatorRecord>(std::move(existing));
    r->Timers.read(*this);
    r->RotationIsRunnig = rotationIsRunnig;
    r->TargetRotation = targetRotation;
    return r;
}

void ObstacleRotator::RewindSetState(const RewindState& state) {
    const auto* r = dynamic_cast<const RewindableObstacleRotatorRecord*>(&state);
    if (r == nullptr) {
        return;
    }
    // Keeps the running delay before the timer write replaces it.
    const float current = delayTimer;
    r->Timers.write(*this);
    delayTimer = restoredObstacleDelay(r->Timers.DelayTimer, current, Delay);
    rotationIsRunnig = r->RotationIsRunnig;
    targetRotation = r->TargetRotation;
}

}  // namespace Trelvex
