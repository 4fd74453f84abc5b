#pragma once
#include <cstdint>

#include "game/data/Thousandths.h"

namespace Trelvex {

// One sampled pose of a ride. Time, position and rotation are kept to thousandths so the
// steps file and the uploaded text stay short.
struct RecordingStep {
    float t = 0.0f;  // ride time in seconds
    float x = 0.0f;
    float y = 0.0f;
    float r = 0.0f;  // rotation in degrees, 0 to 360 as the engine reports it
    int32_t b = 0;   // 1 while the booster fired

    RecordingStep() = default;
    RecordingStep(float time, float x_, float y_, float rotation, bool boost)
        : t(roundToThousandths(time)),
          x(roundToThousandths(x_)),
          y(roundToThousandths(y_)),
          r(roundToThousandths(rotation)),
          b(boost ? 1 : 0) {}

    float time() const { return t; }
    void time(float value) { t = roundToThousandths(value); }
    float rotation() const { return r; }
    void rotation(float value) { r = roundToThousandths(value); }
    bool boost() const { return b == 1; }
    void boost(bool value) { b = value ? 1 : 0; }

    bool operator==(const RecordingStep&) const = default;
};

}  // namespace Trelvex
