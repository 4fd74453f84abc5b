/*
 * Holds a hinged obstacle still until its delay has passed, then lets it swing, and freezes it
 * again when the countdown ends. Body and joint are switched together: kinematic with the joint
 * off while held, dynamic with the joint on while swinging. The rewind methods carry the timers
 * and the enabled states of the joint and one box collider.
 */
#include "engine/time/Time.h"
#include "game/level/Obstacles.h"
#include "game/rewind/RewindText.h"

namespace Trelvex {

std::string ObstacleHinge::RewindableObstacleHingeRecord::ToString() const {
    std::string out = " * RewindableObstacleHingeRecord\n";
    out += "    - DelayTimer: " + rewindNumberText(Timers.DelayTimer) + "\n";
    out += std::string("    - IsActive: ") + rewindBool(Timers.IsActive) + "\n";
    out += std::string("    - HasBeenActivated: ") + rewindBool(Timers.HasBeenActivated) + "\n";
    out += std::string("    - AutoDeactivationTimerIsRunnig: ") +
           rewindBool(Timers.AutoDeactivationTimerIsRunnig) + "\n";
    out += "    - AutoDeactivationTimer: " + rewindNumberText(Timers.AutoDeactivationTimer) + "\n";
    out += std::string("    - HingeJointEnabled: ") + rewindBool(HingeJointEnabled) + "\n";
    out += std::string("    - BoxColliderEnabled: ") + rewindBool(BoxColliderEnabled) + "\n";
    return out;
}

void ObstacleHinge::Start() {
    // A joint assigned beforehand wins; otherwise the one on this object is used. With neither,
    // the later steps skip the joint and only switch the body.
    if (!HingeJoint) {
        HingeJoint.reset(getComponent<engine::HingeJoint2D>());
    }
    if (auto* b = body()) {
        b->setKinematic(true);
    }
    if (HingeJoint) {
        HingeJoint->setEnabled(false);
    }
}

void ObstacleHinge::Update() {
    if (!isActive || !delayPassed()) {
        return;
    }
    auto* b = body();
    // The flag stays set after the release, so later updates do not free the plank again once the
    // countdown has frozen it.
    if (!hasBeenActivated) {
        hasBeenActivated = true;
        if (b != nullptr) {
            b->setKinematic(false);
        }
        if (HingeJoint) {
            HingeJoint->setEnabled(true);
        }
    }
    if (deactivationExpired()) {
        // Stays active: only the countdown ends, so the plank freezes where it hangs.
        if (b != nullptr) {
            b->setKinematic(true);
        }
        if (HingeJoint) {
            HingeJoint->setEnabled(false);
        }
        // Vanishing goes further than freezing: the body leaves the simulation and the box
        // colliders go off before the object itself is deactivated.
        if (VanishAfterAutoDeactivation) {
            if (b != nullptr) {
                b->setSimulated(false);
            }
            disableBoxColliders();
            gameObject().setActive(false);
        }
    }
}

std::type_index ObstacleHinge::GetStateType() const {
    return typeid(RewindableObstacleHingeRecord);
}

std::unique_ptr<RewindState> ObstacleHinge::RewindGetState(std::unique_ptr<RewindState> existing) {
    auto r = reuseRewindState<RewindableObstacleHingeRecord>(std::move(existing));
    r->Timers.read(*this);
    // A missing joint is recorded as disabled, and so is a missing box below. Only the first box
    // collider found stands for the obstacle, even if there are several.
    r->HingeJointEnabled = HingeJoint && HingeJoint->enabled();
    const auto* box = gameObject().getComponentInChildren<engine::BoxCollider2D>(true);
    r->BoxColliderEnabled = box != nullptr && box->enabled();
    return r;
}

void ObstacleHinge::RewindSetState(const RewindState& state) {
    const auto* r = dynamic_cast<const RewindableObstacleHingeRecord*>(&state);
    if (r == nullptr) {
        return;
    }
    // Timers and flags go back first, including hasBeenActivated, which decides whether the next
    // update performs the release again.
    r->Timers.write(*this);
    if (HingeJoint) {
        HingeJoint->setEnabled(r->HingeJointEnabled);
    }
    // Uses the same lookup as RewindGetState, so the recorded state returns to the collider it was
    // read from as long as the hierarchy is unchanged.
    if (auto* box = gameObject().getComponentInChildren<engine::BoxCollider2D>(true)) {
        box->setEnabled(r->BoxColliderEnabled);
    }
}

}  // namespace Trelvex
