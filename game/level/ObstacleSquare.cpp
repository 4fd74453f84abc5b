/*
 * Drops a block into the physics simulation after its delay, removes it when its countdown ends,
 * and lets explosions push and spin it. Start keeps the body out of the simulation and Update
 * brings it in once. ExplosionAt spreads one blast over the centre and two ends, so a hit nearer
 * one end turns the block.
 */
#include <algorithm>
#include <cmath>

#include "engine/time/Time.h"
#include "game/level/Obstacles.h"

namespace Trelvex {

namespace {
engine::Vec2 unitTowards(engine::Vec2 from, engine::Vec2 to) {
    const engine::Vec2 d = to - from;
    const float length = d.length();
    // Points that coincide give a zero vector, so the caller applies no impulse instead of
    // dividing by zero.
    return length <= 0.00001f ? engine::Vec2{} : d / length;
}
}  // namespace

void ObstacleSquare::Start() {
    if (auto* b = body()) {
        b->setSimulated(false);
    }
}

void ObstacleSquare::Update() {
    if (!isActive || !delayPassed()) {
        return;
    }
    auto* b = body();
    if (!hasBeenActivated) {
        hasBeenActivated = true;
        if (b != nullptr) {
            b->setSimulated(true);
            b->setKinematic(false);
        }
    }
    if (deactivationExpired()) {
        // Undoes the release and also switches off the box, whose state is recorded so that a
        // rewind can bring it back.
        if (b != nullptr) {
            b->setKinematic(true);
            b->setSimulated(false);
        }
        if (auto* box = getComponent<engine::BoxCollider2D>()) {
            box->setEnabled(false);
        }
        gameObject().setActive(false);
    }
}

void ObstacleSquare::ExplosionAt(engine::Vec2 p, engine::Vec2 direction, float force) {
    (void)direction;
    auto* b = body();
    if (b == nullptr) {
        return;
    }
    const engine::Vec2 c = transform().position().xy();
    // A missing end falls back to the centre, where its weight comes out as 1.
    const engine::Vec2 a = EndA ? EndA->transform().position().xy() : c;
    const engine::Vec2 e = EndB ? EndB->transform().position().xy() : c;
    const float dc = engine::Vec2::distance(p, c);
    // A blast at the block's own origin weighs both ends fully.
    const float wa =
        dc > 0.00001f ? std::max(0.0f, 2.0f - engine::Vec2::distance(p, a) / dc) : 1.0f;
    const float wb =
        dc > 0.00001f ? std::max(0.0f, 2.0f - engine::Vec2::distance(p, e) / dc) : 1.0f;
    // Scales the three shares so that their strengths add up to force. With the centre at 0, ends
    // at -2 and 2 and a blast at 4 on the x axis, the weights are 0.5 and 1.5 and h is 1/3; a
    // force of 30 splits into 10, 5 and 15. The divisor is at least 1.
    const float h = 1.0f / (wa + 1.0f + wb);
    b->addForceAtPosition(unitTowards(p, c) * (force * h), p, engine::ForceMode::Impulse);
    b->addForceAtPosition(unitTowards(p, a) * (force * h * wa), a, engine::ForceMode::Impulse);
    b->addForceAtPosition(unitTowards(p, e) * (force * h * wb), e, engine::ForceMode::Impulse);
}

engine::Vec2 ObstacleSquare::GetCenterForExplosion() const {
    return transform().position().xy();
}

std::type_index ObstacleSquare::GetStateType() const {
    return typeid(RewindableObstacleSquareRecord);
}

std::unique_ptr<RewindState> ObstacleSquare::RewindGetState(std::unique_ptr<RewindState> existing) {
    auto r = reuseRewindState<RewindableObstacleSquareRecord>(std::move(existing));
    r->Timers.read(*this);
    // Looks only on this object, not its children, just as the restore and the removal do.
    const auto* box = getComponent<engine::BoxCollider2D>();
    r->IsBoxColliderEnabled = box != nullptr && box->enabled();
    return r;
}

void ObstacleSquare::RewindSetState(const RewindState& state) {
    const auto* r = dynamic_cast<const RewindableObstacleSquareRecord*>(&state);
    if (r == nullptr) {
        return;
    }
    // Read before the timers are written, because restoredObstacleDelay weighs the recorded delay
    // together with the running one.
    const float current = delayTimer;
    r->Timers.write(*this);
    delayTimer = restoredObstacleDelay(r->Timers.DelayTimer, current, Delay);
    if (auto* box = getComponent<engine::BoxCollider2D>()) {
        box->setEnabled(r->IsBoxColliderEnabled);
    }
}

}  // namespace Trelvex
