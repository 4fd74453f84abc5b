#pragma once
#include <cmath>
#include <cstdint>
#include <limits>

namespace Trelvex {

// Values kept to three decimals (touch layouts, ghost samples, ride times) round with halves
// going to the even neighbour, so 0.0625 keeps 0.062 and 0.1875 becomes 0.188.
inline double thousandthsRounded(float value) {
    return std::nearbyint(static_cast<double>(value) * 1000.0);  // default mode: half to even
}

inline float roundToThousandths(float value) {
    if (!std::isfinite(value)) {
        return value;
    }
    return static_cast<float>(thousandthsRounded(value) / 1000.0);
}

// The whole number of thousandths, saturated to the int32 range.
inline int32_t toThousandths(float value) {
    if (std::isnan(value)) {
        return 0;
    }
    double rounded = thousandthsRounded(value);
    constexpr double lo = std::numeric_limits<int32_t>::min();
    constexpr double hi = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(rounded < lo ? lo : (rounded > hi ? hi : rounded));
}

}  // namespace Trelvex
