#pragma once
#include <cmath>

namespace engine {

// The game speaks degrees and degrees per second; Box2D speaks radians. Everything crossing the
// boundary goes through these two functions.
inline constexpr float kPhysicsPi = 3.14159265358979323846f;
inline constexpr float degreesToRadians(float degrees) {
    return degrees * (kPhysicsPi / 180.0f);
}
inline constexpr float radiansToDegrees(float radians) {
    return radians * (180.0f / kPhysicsPi);
}

// The transform's z angle lives in [0, 360) while a body's angle is unbounded.
inline float wrapDegrees360(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) {
        wrapped += 360.0f;
    }
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

// One world unit is one Box2D metre. Box2D caps a body at 2 units of travel and a quarter turn per
// step; at the longest step we run (1/30 s at time scale 1) that is 60 units/s and 2700 deg/s,
// above a bike at 45 units/s and a wheel of radius 1 or more rolling at that speed. See
// docs/physics.md for the numbers.
inline constexpr float kLongestPhysicsStep = 1.0f / 30.0f;

}  // namespace engine
