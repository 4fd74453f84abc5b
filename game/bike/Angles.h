#pragma once
#include <algorithm>
#include <cmath>

#include "engine/scene/Math.h"

namespace Trelvex {

// The angle between two directions in degrees, 0 to 180; 0 when either is (nearly) zero.
inline float unsignedAngle(engine::Vec2 a, engine::Vec2 b) {
    const float la = a.length();
    const float lb = b.length();
    if (la < 1e-15f || lb < 1e-15f) {
        return 0.0f;
    }
    const float c = std::clamp(engine::Vec2::dot(a, b) / (la * lb), -1.0f, 1.0f);
    return std::acos(c) * engine::kRadToDeg;
}

}  // namespace Trelvex
