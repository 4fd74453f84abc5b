#pragma once
#include <string_view>

#include "game/core/GameEnums.h"

namespace engine {
class Preferences;
}

namespace Trelvex {

inline constexpr std::string_view CONTROL_SCHEME_PREFERENCE = "ControlScheme";

// The scheme kept in the preferences, ButtonsInverted when there is none. A number that names
// no scheme (a damaged or foreign file) also reads as the default instead of an invalid value.
ControlScheme LoadControlScheme(const engine::Preferences& preferences);

}  // namespace Trelvex
