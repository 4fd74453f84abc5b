/*
 * Sends an object along a path once something enters its trigger, with wing beats in bursts and
 * two delayed cries. The trigger callback sets _isFlying and starts the first burst; from then on
 * Update moves the object and schedules further bursts. The rewind record carries only whether the
 * trigger object is active.
 */
#include <algorithm>

#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/tween/TransformTweens.h"
#include "game/level/LevelProps.h"
#include "game/level/Trigger2D.h"

namespace Trelvex {

void Eagle::Awake() {
    start_ = transform().localPosition();
    if (Trigger) {
        // A receiver already set on the trigger is kept.
        if (auto* forwarder = Trigger->getComponent<Trigger2D>();
            forwarder != nullptr && !forwarder->TriggerReceiver) {
            forwarder->setReceiver(this);
        }
    }
}

bool Eagle::wingsPlaying() const {
    return wings_ != engine::kNoTween && world().tweens().active(wings_);
}

void Eagle::playWings() {
    // Cleared ahead of the early return, so the flag cannot stay set when there are no wings to
    // animate.
    restartPending_ = false;
    if (!WingsFlapping) {
        return;
    }
    engine::Transform& wings = WingsFlapping->transform();
    wings_ = engine::tween::scale(world().tweens(), wings, {1.0f, 0.3f, 1.0f}, 0.15f)
                 .pingPong(6)
                 .ease(engine::Ease::InOutQuad)
                 .owner(WingsFlapping.get());
}

void Eagle::OnCustomTriggerEnter2D(Trigger2D&, engine::Collider2D&) {
    if (_isFlying) {
        return;
    }
    _isFlying = true;
    flown_ = 0.0f;
    playWings();
    if (CrySound) {
        auto& scheduler = world().scheduler();
        scheduler.delay(0.5, CrySound, engine::TimeBase::Unscaled, this);
        scheduler.delay(13.5, CrySound, engine::TimeBase::Unscaled, this);
    }
}

void Eagle::Update() {
    if (!_isFlying) {
        return;
    }
    if (!Path.empty() && PathDuration > 0.0f) {
        // Each segment gets an equal share of PathDuration, whatever its length. With 4 points, 8
        // seconds and 3 flown, along is 1.5, so the position is halfway from Path[0] to Path[1].
        flown_ = std::min(PathDuration, flown_ + time().deltaTime());
        const float along = flown_ / PathDuration * static_cast<float>(Path.size());
        // At the end along equals Path.size(); the cap keeps the index valid, and t becomes 1,
        // which holds the last point.
        const size_t i = std::min(static_cast<size_t>(along), Path.size() - 1);
        const engine::Vec2 from = i == 0 ? engine::Vec2{} : Path[i - 1];
        const engine::Vec2 to = Path[i];
        const float t = std::clamp(along - static_cast<float>(i), 0.0f, 1.0f);
        const engine::Vec2 at = from + (to - from) * t;
        transform().setLocalPosition(start_ + engine::Vec3{at.x, at.y, 0.0f});
    }
    // restartPending_ keeps Update from queuing another restart in each frame of the pause.
    if (!wingsPlaying() && !restartPending_) {
        restartPending_ = true;
        const int seconds = random_.range(1, 3);
        world().scheduler().delay(
            seconds, [this] { playWings(); }, engine::TimeBase::Scaled, this);
    }
}

std::type_index Eagle::GetStateType() const {
    return typeid(RewindableEagleRecord);
}

std::unique_ptr<RewindState> Eagle::RewindGetState(std::unique_ptr<RewindState> existing) {
    auto r = reuseRewindState<RewindableEagleRecord>(std::move(existing));
    r->TriggerIsActive = Trigger && Trigger->activeSelf();
    return r;
}

void Eagle::RewindSetState(const RewindState& state) {
    if (const auto* r = dynamic_cast<const RewindableEagleRecord*>(&state); r && Trigger) {
        Trigger->setActive(r->TriggerIsActive);
    }
}

}  // namespace Trelvex
