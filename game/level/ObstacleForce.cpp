/*
 * Launches a physics obstacle once its delay has passed, keeps pushing it while it moves, and
 * stops it when its deactivation countdown ends. Start decides whether the body is simulated from
 * the outset, and Update then runs launch, push and shutdown in that order, guarded by isActive,
 * hasBeenActivated and isMoving. The rewind methods save and restore those flags, the timers and
 * the follower's position.
 */
#include "engine/time/Time.h"
#include "game/level/Obstacles.h"
#include "game/rewind/RewindText.h"

namespace Trelvex {

namespace {
std::string vecText(const std::optional<engine::Vec3>& v) {
    // An unset position prints as empty text, so the record keeps its line with nothing after the
    // label.
    if (!v) {
        return std::string();
    }
    return "(" + rewindNumberText(v->x) + ", " + rewindNumberText(v->y) + ", " +
           rewindNumberText(v->z) + ")";
}
}  // namespace

std::string ObstacleForce::RewindableObstacleForceRecord::ToString() const {
    std::string out = " * RewindableObstacleForceRecord\n";
    out +=
        "    - PhysicsFollowerCtnLocalPosition: " + vecText(PhysicsFollowerCtnLocalPosition) + "\n";
    out += "    - DelayTimer: " + rewindNumberText(Timers.DelayTimer) + "\n";
    out += std::string("    - IsActive: ") + rewindBool(Timers.IsActive) + "\n";
    out += std::string("    - HasBeenActivated: ") + rewindBool(Timers.HasBeenActivated) + "\n";
    out += std::string("    - AutoDeactivationTimerIsRunnig: ") +
           rewindBool(Timers.AutoDeactivationTimerIsRunnig) + "\n";
    out += "    - AutoDeactivationTimer: " + rewindNumberText(Timers.AutoDeactivationTimer) + "\n";
    out += std::string("    - IsMoving: ") + rewindBool(IsMoving) + "\n";
    return out;
}

void ObstacleForce::Start() {
    // Without AutoStart the body stays out of the simulation, so it cannot fall or be knocked
    // about before Update launches it.
    if (auto* b = body()) {
        b->setSimulated(AutoStart);
    }
    if (AutoStart) {
        Activate();
    }
}

void ObstacleForce::Update() {
    if (!isActive || !delayPassed()) {
        return;
    }
    auto* b = body();
    // Runs once per activation flag, so the start force is not applied again each frame. Forces of
    // 0.001 or less count as none. The spin is set to a random value in the range, not added to
    // the existing one.
    if (!hasBeenActivated) {
        hasBeenActivated = true;
        isMoving = true;
        if (b != nullptr) {
            b->setSimulated(true);
            if (StartForce.length() > 0.001f) {
                b->addForceAtPosition(StartForce, StartForcePosition, StartForceMode);
            }
            b->setAngularVelocity(random_.range(AngularVelocityMin, AngularVelocityMax));
        }
    }
    if (isMoving) {
        if (b != nullptr && ContinuousForce.length() > 0.001f) {
            b->addForceAtPosition(ContinuousForce, ContinuousForcePosition, ContinuousForceMode);
        }
        // Copies the local position unchanged, so the follower matches the body only if both
        // parents share the same frame.
        if (PhysicsFollowerCtn && b != nullptr) {
            PhysicsFollowerCtn->transform().setLocalPosition(
                b->gameObject().transform().localPosition());
        }
    }
    // Comes after the push, so the follower still receives this frame's position. Clearing
    // isActive makes later updates return at the top.
    if (deactivationExpired()) {
        isActive = false;
        isMoving = false;
        if (b != nullptr) {
            b->setKinematic(true);
        }
        if (VanishAfterAutoDeactivation) {
            disableBoxColliders();
            gameObject().setActive(false);
        }
    }
}

std::type_index ObstacleForce::GetStateType() const {
    return typeid(RewindableObstacleForceRecord);
}

std::unique_ptr<RewindState> ObstacleForce::RewindGetState(std::unique_ptr<RewindState> existing) {
    auto r = reuseRewindState<RewindableObstacleForceRecord>(std::move(existing));
    // The record may be a reused one, so an old position has to be cleared first; otherwise an
    // obstacle without a follower would carry a stale value.
    r->PhysicsFollowerCtnLocalPosition.reset();
    if (PhysicsFollowerCtn) {
        r->PhysicsFollowerCtnLocalPosition = PhysicsFollowerCtn->transform().localPosition();
    }
    r->Timers.read(*this);
    r->IsMoving = isMoving;
    return r;
}

void ObstacleForce::RewindSetState(const RewindState& state) {
    const auto* r = dynamic_cast<const RewindableObstacleForceRecord*>(&state);
    if (r == nullptr) {
        return;
    }
    // Needs both a recorded position and a live follower. A record of another type has already
    // been ignored above.
    if (r->PhysicsFollowerCtnLocalPosition && PhysicsFollowerCtn) {
        PhysicsFollowerCtn->transform().setLocalPosition(*r->PhysicsFollowerCtnLocalPosition);
    }
    r->Timers.write(*this);
    isMoving = r->IsMoving;
}

}  // namespace Trelvex
