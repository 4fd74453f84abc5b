/*
 * Turns raw sideways acceleration into a signed tilt and two measures of recent change. Start
 * seeds the window, then each Update passes one reading to addReading, which ages the samples,
 * drops old ones, appends the new one and derives the public results.
 */
#include "game/input/AccelerationInput.h"

#include <algorithm>
#include <cmath>

#include "engine/input/InputState.h"
#include "engine/time/Time.h"

namespace Trelvex {
namespace {

float sign(float v) {
    return v > 0.0f ? 1.0f : (v < 0.0f ? -1.0f : 0.0f);
}

}  // namespace

void AccelerationInput::Start() {
    // Update uses input_ unchecked, so the component must turn itself off here when there is
    // nothing to read.
    if (input_ == nullptr || !input_->hasAccelerometer()) {
        setEnabled(false);
        return;
    }
    accelerationValues.assign(3, AccelerationValue{});
}

void AccelerationInput::Update() {
    addReading(input_->acceleration().x, time().deltaTime());
}

void AccelerationInput::addReading(float acceleration, float dt) {
    for (AccelerationValue& sample : accelerationValues) {
        sample.time += dt;
    }
    // Keep a few samples even after a long frame, so there is always something to compare.
    if (accelerationValues.size() > 3) {
        std::erase_if(accelerationValues, [this](const AccelerationValue& sample) {
            return sample.time > valueChangeTimeThreshold;
        });
    }
    accelerationValues.push_back({0.0f, acceleration});
    const size_t n = accelerationValues.size();
    if (n >= 3) {
        DeltaAll = accelerationValues.back().value - accelerationValues.front().value;
        DeltaLast = accelerationValues.back().value - accelerationValues[n - 2].value;
    }
    const float magnitude = std::clamp(std::fabs(acceleration), minThreshold, maxThreshold);
    // With the default thresholds, a reading of -0.125 gives -(0.125 - 0.05) / 0.15 = -0.5.
    Value = sign(acceleration) * (magnitude - minThreshold) / (maxThreshold - minThreshold);
}

}  // namespace Trelvex
