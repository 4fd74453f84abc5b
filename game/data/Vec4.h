#pragma once
#include <array>
#include <cstdint>

#include "game/data/Thousandths.h"

namespace Trelvex {

// Four numbers kept as thousandths, so a touch layout survives saving to three decimals.
// All zero means that no custom layout was stored.
struct Vec4 {
    int32_t x = 0;
    int32_t y = 0;
    int32_t z = 0;
    int32_t w = 0;

    std::array<float, 4> toFloats() const {
        return {x / 1000.0f, y / 1000.0f, z / 1000.0f, w / 1000.0f};
    }
    static Vec4 fromFloats(float fx, float fy, float fz, float fw) {
        return {toThousandths(fx), toThousandths(fy), toThousandths(fz), toThousandths(fw)};
    }
    static Vec4 fromFloats(const std::array<float, 4>& v) {
        return fromFloats(v[0], v[1], v[2], v[3]);
    }
    bool isZero() const { return x == 0 && y == 0 && z == 0 && w == 0; }

    bool operator==(const Vec4&) const = default;
};

}  // namespace Trelvex
