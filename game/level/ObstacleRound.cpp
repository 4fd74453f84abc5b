/*
 * Releases a ball into the physics simulation when it is activated and removes it when its
 * countdown ends. Start clears the timers and keeps the body out of the simulation until Update
 * frees it. The rewind methods save the timers and the state of one circle collider, which the
 * removal switches off.
 */
#include "engine/time/Time.h"
#include "game/level/Obstacles.h"
#include "game/rewind/RewindText.h"

namespace Trelvex {

std::string ObstacleRound::RewindableObstacleRoundRecord::ToString() const {
    std::string out = " * RewindableObstacleRoundRecord\n";
    out += "    - DelayTimer: " + rewindNumberText(Timers.DelayTimer) + "\n";
    out += std::string("    - IsActive: ") + rewindBool(Timers.IsActive) + "\n";
    out += std::string("    - HasBeenActivated: ") + rewindBool(Timers.HasBeenActivated) + "\n";
    out += std::string("    - AutoDeactivationTimerIsRunnig: ") +
           rewindBool(Timers.AutoDeactivationTimerIsRunnig) + "\n";
    out += "    - AutoDeactivationTimer: " + rewindNumberText(Timers.AutoDeactivationTimer);
    out += std::string("\n    - CirceColliderEnabled: ") + rewindBool(CircleColliderEnabled) + "\n";
    return out;
}

void ObstacleRound::Start() {
    // A ball never waits: whatever delay the scene gives it.
    Delay = 0.0f;
    // Timers and flags are cleared before Activate may run below, so none of these resets can undo
    // an activation.
    delayTimer = 0.0f;
    autoDeactivationTimer = 0.0f;
    autoDeactivationTimerIsRunnig = false;
    isActive = false;
    if (auto* b = body()) {
        b->setSimulated(false);
    }
    if (AutoActiveAtStart) {
        Activate();
    }
}

void ObstacleRound::Update() {
    // A stopped time scale skips everything, so a ball activated during a pause is not released
    // until time runs again. The delay is asked for only while the ball is active.
    if (time().timeScale() <= 0.0f || !isActive || !delayPassed()) {
        return;
    }
    auto* b = body();
    // Happens once: the body joins the simulation and becomes dynamic, so gravity and contacts act
    // on it from then on.
    if (!hasBeenActivated) {
        hasBeenActivated = true;
        if (b != nullptr) {
            b->setSimulated(true);
            b->setKinematic(false);
        }
    }
    // The ball is removed whenever the countdown ends, without asking for a vanish setting. Its
    // body and collider are switched off before the object.
    if (deactivationExpired()) {
        if (b != nullptr) {
            b->setKinematic(true);
            b->setSimulated(false);
        }
        if (auto* circle = gameObject().getComponentInChildren<engine::CircleCollider2D>(true)) {
            circle->setEnabled(false);
        }
        gameObject().setActive(false);
    }
}

std::type_index ObstacleRound::GetStateType() const {
    return typeid(RewindableObstacleRoundRecord);
}

std::unique_ptr<RewindState> ObstacleRound::RewindGetState(std::unique_ptr<RewindState> existing) {
    auto r = reuseRewindState<RewindableObstacleRoundRecord>(std::move(existing));
    r->Timers.read(*this);
    const auto* circle = gameObject().getComponentInChildren<engine::CircleCollider2D>(true);
    // A ball without a circle collider is recorded as disabled; restoring then finds no collider
    // and changes nothing.
    r->CircleColliderEnabled = circle != nullptr && circle->enabled();
    return r;
}

void ObstacleRound::RewindSetState(const RewindState& state) {
    const auto* r = dynamic_cast<const RewindableObstacleRoundRecord*>(&state);
    if (r == nullptr) {
        return;
    }
    // The recorded delay goes back as it stands, with no adjustment against the running one, as
    // Start has set Delay to zero.
    r->Timers.write(*this);
    if (auto* circle = gameObject().getComponentInChildren<engine::CircleCollider2D>(true)) {
        circle->setEnabled(r->CircleColliderEnabled);
    }
}

}  // namespace Trelvex
