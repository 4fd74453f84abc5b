#pragma once
#include <optional>

namespace Trelvex {

// A best time of 999 (within a millionth) means the level was never finished.
bool isNoRaceTime(float seconds);
// Known and not the "never finished" mark.
inline bool hasRaceTime(const std::optional<float>& seconds) {
    return seconds.has_value() && !isNoRaceTime(*seconds);
}

}  // namespace Trelvex
