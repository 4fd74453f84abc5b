/*
 * Turns an on/off input into a level that ramps between an off value and an on value. Two clocks,
 * one for the attack and one for the release, hold the position on the ramps: Update advances the
 * one that On selects, zeroes the other and derives value and phase from it. SetPhaseAndValue
 * works backwards and computes the clocks from a recorded level, so the next Update carries on
 * from there. It leaves On alone, so On has to be set to match separately.
 */
#include "game/input/InputASR.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Trelvex {
namespace {

// The bound is a few of the smallest denormals, so in practice this picks out a clock that was
// reset to zero.
bool approximatelyZero(float t) {
    return std::fabs(t) < 8.0f * std::numeric_limits<float>::denorm_min();
}

float lerpClamped(float from, float to, float t) {
    return from + std::clamp(t, 0.0f, 1.0f) * (to - from);
}

// A zero-length ramp is already complete (no division by zero).
float fraction(float time, float duration) {
    return duration > 0.0f ? time / duration : 1.0f;
}

}  // namespace

// Starting on counts as a finished attack and starting off as a finished release, so the first
// Update settles at the end level instead of ramping.
InputASR::InputASR(float offValue, float onValue, float attackDuration, float releaseDuration,
                   bool initiallyOn)
    : AttackDurationInSec(attackDuration),
      AttackValue(offValue),
      SustainValue(onValue),
      ReleaseDurationInSec(releaseDuration),
      ReleaseValue(offValue),
      On(initiallyOn),
      _value(initiallyOn ? onValue : offValue),
      _attackTime(initiallyOn ? attackDuration : 0.0f),
      _releaseTime(initiallyOn ? 0.0f : releaseDuration),
      _initiallyOn(initiallyOn) {}

void InputASR::Update(float dt) {
    if (On) {
        // With a release of 2 s and an attack of 1 s, a release broken off at 0.5 s is a quarter
        // done, so the attack resumes at 0.75 s. The levels meet as long as AttackValue equals
        // ReleaseValue, as the constructor sets them.
        if (!approximatelyZero(_releaseTime) && _releaseTime < ReleaseDurationInSec) {
            // A release was under way: pick the attack up at the level it fell to.
            _attackTime =
                (1.0f - fraction(_releaseTime, ReleaseDurationInSec)) * AttackDurationInSec;
        }
        _attackTime += dt;
        // Cleared so that the attack time is taken over from the release once and not again next
        // frame.
        _releaseTime = 0.0f;
        if (_attackTime >= AttackDurationInSec) {
            _value = SustainValue;
            _phase = Phases::Sustain;
        } else {
            _value =
                lerpClamped(AttackValue, SustainValue, fraction(_attackTime, AttackDurationInSec));
            _phase = Phases::Attack;
        }
        return;
    }
    // The mirror case: an attack of 1 s broken off at 0.25 s starts a release of 2 s at 1.5 s. A
    // finished attack fails this test and falls the whole way, since its release time is still
    // zero.
    if (!approximatelyZero(_attackTime) && _attackTime < AttackDurationInSec) {
        _releaseTime = (1.0f - fraction(_attackTime, AttackDurationInSec)) * ReleaseDurationInSec;
    }
    _attackTime = 0.0f;
    _releaseTime += dt;
    if (_releaseTime >= ReleaseDurationInSec) {
        _value = ReleaseValue;
        _phase = Phases::None;
    } else {
        _value =
            lerpClamped(SustainValue, ReleaseValue, fraction(_releaseTime, ReleaseDurationInSec));
        _phase = Phases::Release;
    }
}

void InputASR::SetPhaseAndValue(Phases phase, std::optional<float> value) {
    switch (phase) {
        case Phases::None:
            _attackTime = _initiallyOn ? AttackDurationInSec : 0.0f;
            _releaseTime = _initiallyOn ? 0.0f : ReleaseDurationInSec;
            _value = _initiallyOn ? SustainValue : AttackValue;
            _phase = Phases::None;
            break;
        case Phases::Attack: {
            if (!value) {
                return;
            }
            // The on level may lie below the off level, and std::clamp needs its bounds in
            // ascending order.
            const float v = std::clamp(*value, std::min(AttackValue, SustainValue),
                                       std::max(AttackValue, SustainValue));
            _value = v;
            const float span = SustainValue - AttackValue;
            // Inverts the ramp: from 0 to 10 over 2 s, a level of 5 gives 1 s. Equal levels leave
            // nothing to invert, so the attack counts as finished.
            _attackTime =
                span != 0.0f ? AttackDurationInSec * (v - AttackValue) / span : AttackDurationInSec;
            // A stale release time would otherwise make the next Update resume the release
            // level instead of the restored one.
            _releaseTime = 0.0f;
            _phase = Phases::Attack;
            break;
        }
        case Phases::Sustain:
            _attackTime = AttackDurationInSec;
            _releaseTime = 0.0f;
            _value = SustainValue;
            _phase = Phases::Sustain;
            break;
        case Phases::Release: {
            if (!value) {
                return;
            }
            const float v = std::clamp(*value, std::min(ReleaseValue, SustainValue),
                                       std::max(ReleaseValue, SustainValue));
            _value = v;
            const float span = SustainValue - ReleaseValue;
            // Falling from 10 to 0 over 4 s, a recorded 2.5 gives 4 * (1 - 0.25) = 3 s already
            // spent.
            _releaseTime = span != 0.0f ? ReleaseDurationInSec * (1.0f - (v - ReleaseValue) / span)
                                        : ReleaseDurationInSec;
            _attackTime = 0.0f;
            _phase = Phases::Release;
            break;
        }
    }
}

}  // namespace Trelvex
