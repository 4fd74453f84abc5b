#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/input/InputTypes.h"

namespace engine {
class InputState;
}

namespace Trelvex {

// One control of a game controller that an action can be bound to: a button, or one
// direction of a stick or trigger (pushed past half way).
struct ControllerControl {
    enum class Kind { Button, AxisPositive, AxisNegative };

    Kind kind = Kind::Button;
    engine::ControllerButton button = engine::ControllerButton::A;
    engine::ControllerAxis axis = engine::ControllerAxis::LeftX;

    static constexpr float kAxisPressed = 0.5f;

    // "a", "start", "dpleft" (buttons); "righttrigger", "+leftx", "-lefty" (axes; no sign
    // means the positive direction). Any letter case.
    static std::optional<ControllerControl> fromName(std::string_view name);
    std::string name() const;

    // Held on any connected controller.
    bool isPressed(const engine::InputState& input) const;

    bool operator==(const ControllerControl&) const = default;
};

}  // namespace Trelvex
