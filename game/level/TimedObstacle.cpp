/*
 * Keeps the two clocks of an obstacle and copies them to and from rewind records. Activate arms
 * both; a derived class then asks delayPassed and deactivationExpired as frames go by, and each
 * call takes one frame off its timer, so neither should be called twice in a frame.
 */
#include "game/level/TimedObstacle.h"

#include <cmath>

#include "engine/physics/Collider2D.h"
#include "engine/time/Time.h"

namespace Trelvex {

void TimedObstacle::Awake() {
    // A body assigned in the scene is kept.
    if (!RigidBody) {
        RigidBody.reset(getComponent<engine::Rigidbody2D>());
    }
}

void TimedObstacle::Activate() {
    // hasBeenActivated is left alone here, so a repeated activation can be told from the first.
    isActive = true;
    delayTimer = Delay;
    if (AutoDeactivation) {
        autoDeactivationTimerIsRunnig = true;
        autoDeactivationTimer = AutoDeactivationTime;
    }
}

bool TimedObstacle::delayPassed() {
    // Undoes the time scale: 0.005 s at scale 0.25 is 0.02 s of real time. At scale 0 the result
    // is not finite, and the timer holds.
    const float real = time().deltaTime() / time().timeScale();
    if (!std::isnan(real) && !std::isinf(real)) {
        delayTimer -= real;
    }
    // Written as a negation so that a timer that is not a number counts as still waiting.
    if (!(delayTimer < 0.01f)) {
        return false;
    }
    delayTimer = 0.0f;
    return true;
}

bool TimedObstacle::deactivationExpired() {
    if (!AutoDeactivation || !autoDeactivationTimerIsRunnig) {
        return false;
    }
    autoDeactivationTimer -= time().deltaTime();
    if (autoDeactivationTimer >= 0.0f) {
        return false;
    }
    // Cleared so that later frames do not report the same expiry again.
    autoDeactivationTimerIsRunnig = false;
    return true;
}

void TimedObstacle::disableBoxColliders() {
    for (auto* box : gameObject().getComponentsInChildren<engine::BoxCollider2D>(true)) {
        box->setEnabled(false);
    }
}

float restoredObstacleDelay(float recorded, float current, float delay) {
    return std::isnan(recorded) || std::isnan(current) ? delay : recorded;
}

void ObstacleTimers::read(const TimedObstacle& o) {
    DelayTimer = o.delayTimer;
    IsActive = o.isActive;
    HasBeenActivated = o.hasBeenActivated;
    AutoDeactivationTimerIsRunnig = o.autoDeactivationTimerIsRunnig;
    AutoDeactivationTimer = o.autoDeactivationTimer;
}

void ObstacleTimers::write(TimedObstacle& o) const {
    o.delayTimer = DelayTimer;
    o.isActive = IsActive;
    o.hasBeenActivated = HasBeenActivated;
    o.autoDeactivationTimerIsRunnig = AutoDeactivationTimerIsRunnig;
    o.autoDeactivationTimer = AutoDeactivationTimer;
}

}  // namespace Trelvex
