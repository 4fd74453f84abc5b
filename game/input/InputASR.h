#pragma once
#include <optional>

namespace Trelvex {

// A value that rises from an off level to an on level over an attack time while its input is
// on and falls back over a release time when it goes off. Switching half-way continues from
// the level reached, so an effect never jumps.
class InputASR final {
public:
    enum class Phases : int { None = 0, Attack = 1, Sustain = 2, Release = 3 };

    InputASR(float offValue, float onValue, float attackDuration, float releaseDuration,
             bool initiallyOn);

    float AttackDurationInSec;
    float AttackValue;
    float SustainValue;
    float ReleaseDurationInSec;
    float ReleaseValue;
    // The input: on rises towards SustainValue, off falls towards ReleaseValue.
    bool On;

    // Once per frame with the frame's time.
    void Update(float dt);
    // Restores a recorded state; Attack and Release need the value and ignore a call without.
    void SetPhaseAndValue(Phases phase, std::optional<float> value = std::nullopt);

    float Value() const { return _value; }
    void setValue(float value) { _value = value; }
    Phases Phase() const { return _phase; }
    void setPhase(Phases phase) { _phase = phase; }

    float attackTime() const { return _attackTime; }
    float releaseTime() const { return _releaseTime; }

private:
    float _value;
    Phases _phase = Phases::None;
    float _attackTime;
    float _releaseTime;
    bool _initiallyOn;
};

}  // namespace Trelvex
