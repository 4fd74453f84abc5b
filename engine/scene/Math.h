/*
 * Supplies the vector and quaternion arithmetic for positions, directions and rotations. Angles
 * come in and go out as degrees and are converted to radians only around the trigonometric calls.
 * Building a rotation from Euler angles and reading them back rely on the same axis order, so the
 * two must change together. Normalising and inverting fall back to a zero vector or the identity
 * when the length is too close to zero to divide by.
 */
#pragma once
// Small value types shared by the scene, physics, rendering and UI layers. Angles at this
// boundary are degrees, as the game writes them.
#include <cmath>

namespace engine {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 180.0f / kPi;

// An aggregate, so that Vec2{x, y} and designated initialisers both work.
struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) { return *this = *this + o; }
    Vec2& operator-=(Vec2 o) { return *this = *this - o; }
    Vec2& operator*=(float s) { return *this = *this * s; }
    constexpr bool operator==(const Vec2&) const = default;

    float length() const { return std::sqrt(x * x + y * y); }
    constexpr float sqrLength() const { return x * x + y * y; }
    Vec2 normalized() const {
        float len = length();
        // A vector too short to have a usable direction becomes zero instead of being divided by
        // almost nothing.
        return len > 1e-12f ? *this / len : Vec2{};
    }
    static constexpr float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    // z of the 3D cross product: positive when b is counter-clockwise from a.
    static constexpr float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
    // t is not clamped: between 2 and 6, t = 0.5 gives 4 and t = 1.5 gives 8.
    static constexpr Vec2 lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
    static float distance(Vec2 a, Vec2 b) { return (a - b).length(); }
};
constexpr Vec2 operator*(float s, Vec2 v) {
    return v * s;
}

struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vec3() = default;
    constexpr Vec3(float xValue, float yValue, float zValue = 0.0f)
        : x(xValue), y(yValue), z(zValue) {}
    // Explicit, so a 2D value does not turn into a 3D one unnoticed.
    constexpr explicit Vec3(Vec2 v, float zValue = 0.0f) : x(v.x), y(v.y), z(zValue) {}

    constexpr Vec2 xy() const { return {x, y}; }
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) { return *this = *this + o; }
    Vec3& operator-=(Vec3 o) { return *this = *this - o; }
    Vec3& operator*=(float s) { return *this = *this * s; }
    constexpr bool operator==(const Vec3&) const = default;

    float length() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float sqrLength() const { return x * x + y * y + z * z; }
    Vec3 normalized() const {
        float len = length();
        return len > 1e-12f ? *this / len : Vec3{};
    }
    static constexpr Vec3 scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static constexpr Vec3 cross(Vec3 a, Vec3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
    static float distance(Vec3 a, Vec3 b) { return (a - b).length(); }
};
constexpr Vec3 operator*(float s, Vec3 v) {
    return v * s;
}

// Unit quaternion for rotations. Euler angles follow the convention of the scene files:
// degrees, applied z first, then x, then y.
struct Quat {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quat() = default;
    constexpr Quat(float xValue, float yValue, float zValue, float wValue)
        : x(xValue), y(yValue), z(zValue), w(wValue) {}
    constexpr bool operator==(const Quat&) const = default;

    static constexpr Quat identity() { return {}; }
    static Quat axisAngle(Vec3 axis, float degrees) {
        // Normalising lets callers pass an axis of any usable length and still get a unit
        // quaternion. The angle is halved because rotating a vector applies the quaternion on both
        // sides: 90 degrees about z gives z = w = 0.7071.
        Vec3 a = axis.normalized();
        float half = degrees * kDegToRad * 0.5f;
        float s = std::sin(half);
        return {a.x * s, a.y * s, a.z * s, std::cos(half)};
    }
    static Quat fromEulerZ(float degrees) {
        float half = degrees * kDegToRad * 0.5f;
        return {0.0f, 0.0f, std::sin(half), std::cos(half)};
    }
    static Quat euler(float xDegrees, float yDegrees, float zDegrees) {
        // The rightmost factor acts on a vector first, which gives the order z, x, y.
        // eulerAngles() inverts exactly this product.
        return axisAngle({0, 1, 0}, yDegrees) * axisAngle({1, 0, 0}, xDegrees) *
               axisAngle({0, 0, 1}, zDegrees);
    }
    static Quat euler(Vec3 degrees) { return euler(degrees.x, degrees.y, degrees.z); }

    // a * b rotates by b first and then by a; swapping the operands generally gives another
    // rotation.
    constexpr Quat operator*(Quat o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
                w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    constexpr Vec3 operator*(Vec3 v) const {
        // v' = v + 2w(q x v) + 2 q x (q x v)
        Vec3 q{x, y, z};
        // Holds for unit quaternions only. For 90 degrees about z and v = (1, 0, 0), t is (0,
        // 1.4142, 0), t * w is (0, 1, 0) and the last cross product is (-1, 0, 0), so the sum is
        // (0, 1, 0).
        Vec3 t = Vec3::cross(q, v) * 2.0f;
        return v + t * w + Vec3::cross(q, t);
    }
    // Equals the inverse only at unit length; inverse() also handles other lengths.
    constexpr Quat conjugate() const { return {-x, -y, -z, w}; }
    Quat inverse() const {
        // The squared length: dividing the conjugate by it undoes both the rotation and the scale
        // of a non-unit quaternion.
        float n = x * x + y * y + z * z + w * w;
        return n > 1e-12f ? Quat{-x / n, -y / n, -z / n, w / n} : Quat{};
    }
    Quat normalized() const {
        float n = std::sqrt(x * x + y * y + z * z + w * w);
        return n > 1e-12f ? Quat{x / n, y / n, z / n, w / n} : Quat{};
    }
    // Rotation about z in degrees, in (-180, 180]. Exact for pure z rotations, which is all a
    // 2D game uses; for others it is the z part of eulerAngles().
    float eulerZ() const;
    // Degrees in [0, 360) like the scene editor shows them, inverse of euler().
    Vec3 eulerAngles() const;

    static float dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // Shortest-path spherical interpolation.
    static Quat slerp(Quat a, Quat b, float t);
    // Angle in degrees between two rotations.
    static float angle(Quat a, Quat b);
};

// Wraps an angle into (-180, 180].
inline float wrapDegrees(float degrees) {
    // fmod keeps the sign and leaves a value between -360 and 360, so a single correction is
    // enough: 270 becomes -90, and -180 becomes 180.
    float d = std::fmod(degrees, 360.0f);
    if (d > 180.0f)
        d -= 360.0f;
    if (d <= -180.0f)
        d += 360.0f;
    return d;
}

inline Vec3 Quat::eulerAngles() const {
    // Inverse of q = qy * qx * qz.
    Quat q = normalized();
    float sinX = 2.0f * (q.w * q.x - q.y * q.z);
    // Rounding can push the value slightly past 1, where asin would return NaN.
    sinX = sinX > 1.0f ? 1.0f : (sinX < -1.0f ? -1.0f : sinX);
    float ex = std::asin(sinX);
    float ey = 0.0f;
    float ez = 0.0f;
    // Near x = 90 or -90 degrees the y and z turns share one axis, so only their combination can
    // be recovered. The other branch leaves z at 0 and gives y the whole turn: x = 90, y = 50, z =
    // 20 reads back as x = 90, y = 30, z = 0.
    if (std::fabs(sinX) < 0.9999f) {
        ey = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
        ez = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z));
    } else {
        ey = std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z));
    }
    auto positive = [](float radians) {
        float d = std::fmod(radians * kRadToDeg, 360.0f);
        // atan2 and asin also return negative angles; -90 is reported as 270.
        return d < 0.0f ? d + 360.0f : d;
    };
    return {positive(ex), positive(ey), positive(ez)};
}

inline float Quat::eulerZ() const {
    // eulerAngles() reports 0 to 360, so a z of 270 becomes -90 here.
    return wrapDegrees(eulerAngles().z);
}

inline Quat Quat::slerp(Quat a, Quat b, float t) {
    float cosHalf = dot(a, b);
    if (cosHalf < 0.0f) {
        // q and -q are the same rotation. Negating b when the dot product is negative makes the
        // blend take the shorter way round.
        b = {-b.x, -b.y, -b.z, -b.w};
        cosHalf = -cosHalf;
    }
    // For nearly equal rotations sinHalf approaches 0 and the weights below would divide by it. A
    // linear blend, brought back to unit length, is close enough over such a small arc.
    if (cosHalf > 0.9995f) {
        return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                    a.w + (b.w - a.w) * t}
            .normalized();
    }
    float half = std::acos(cosHalf);
    float sinHalf = std::sin(half);
    // The weights are 1 and 0 at t = 0, equal at t = 0.5, and 0 and 1 at t = 1. The inputs are
    // expected to be unit length, as they are not normalised here.
    float wa = std::sin((1.0f - t) * half) / sinHalf;
    float wb = std::sin(t * half) / sinHalf;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

inline float Quat::angle(Quat a, Quat b) {
    // The absolute value treats q and -q as the same rotation, so the result stays within 0 to
    // 180. Identity against 90 degrees about z has a dot product of 0.7071, whose acos is 45
    // degrees, doubled to 90.
    float d = std::fabs(dot(a.normalized(), b.normalized()));
    // Keeps a rounding excess above 1 from making acos return NaN.
    d = d > 1.0f ? 1.0f : d;
    return 2.0f * std::acos(d) * kRadToDeg;
}

}  // namespace engine
