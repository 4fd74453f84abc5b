#pragma once
#include <cmath>

namespace Trelvex {

// One frame of the ride's easing of the time scale towards a slow-motion area's scale (or
// back to the ride's): at most 4 per second of scaled time, left alone within 0.001.
inline float easeTimeScale(float current, float target, float scaledDeltaTime) {
    const float diff = target - current;
    if (std::fabs(diff) <= 0.001f) {
        return current;
    }
    const float most = 4.0f * scaledDeltaTime;
    return std::fabs(diff) <= most ? target : current + (diff > 0.0f ? most : -most);
}

}  // namespace Trelvex
