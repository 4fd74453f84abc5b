#pragma once
#include <map>
#include <string>

#include "game/input/BikeControls.h"

namespace engine {
class InputState;
}

namespace Trelvex {

// The developer entries' drive controls: arrows or WASD, Space or left Shift to boost, or the
// on-screen drive buttons held by name; `throttle` holds the gas on (headless rides).
BikeControls driveKeysToControls(const engine::InputState& input,
                                 const std::map<std::string, bool>& heldButtons, bool throttle);

}  // namespace Trelvex
