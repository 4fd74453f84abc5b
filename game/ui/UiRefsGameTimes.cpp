/*
 * Recognises the mark of a never finished level by closeness instead of exact equality.
 */
#include "game/ui/UiRefsGameTimes.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/data/PlayerLevel.h"

namespace Trelvex {

bool isNoRaceTime(float seconds) {
    // Around 999 the tolerance is about 0.001, so 998.99 still counts as a time.
    const float tolerance =
        std::max(1e-6f * std::max(std::fabs(seconds), PlayerLevel::NOT_FINISHED),
                 8.0f * std::numeric_limits<float>::min());
    return std::fabs(PlayerLevel::NOT_FINISHED - seconds) < tolerance;
}

}  // namespace Trelvex
