#pragma once
#include <vector>

#include "engine/scene/Component.h"

namespace engine {
class InputState;
}

namespace Trelvex {

// One reading of the device's sideways acceleration and how long ago it was taken.
struct AccelerationValue {
    float time = 0.0f;   // age in seconds
    float value = 0.0f;  // in units of gravity
};

// The sideways tilt of the device, with a dead zone and a short window of recent readings so
// that a quick turn can be told from a device held at an angle.
class AccelerationInput final : public engine::Component {
public:
    // Null input: no accelerometer.
    explicit AccelerationInput(const engine::InputState* input) : input_(input) {}

    float valueChangeTimeThreshold = 0.15f;
    float minThreshold = 0.05f;
    float maxThreshold = 0.2f;
    std::vector<AccelerationValue> accelerationValues;

    // -1..1: 0 inside the dead zone, ±1 from maxThreshold on.
    float Value = 0.0f;
    // Newest minus oldest reading of the window, and newest minus the one before.
    float DeltaAll = 0.0f;
    float DeltaLast = 0.0f;

    void Start() override;
    void Update() override;

    // One frame's step with a given reading (what Update does with the device's).
    void addReading(float acceleration, float dt);

private:
    const engine::InputState* input_;
};

}  // namespace Trelvex
