/*
 * Converts controller controls between binding text and a typed value, and tests whether one is
 * held. fromName and name are counterparts: what one writes, the other has to read back as the
 * same control, which is why the tables here must agree with the engine's name lookup.
 */
#include "game/input/ControllerControl.h"

#include "engine/input/InputState.h"

namespace Trelvex {
namespace {

// Indexed by the numeric value of engine::ControllerButton, so the order must match that enum and
// a new button needs an entry, or name() reads the wrong one or past the end.
constexpr const char* kButtonNames[] = {"a",
                                        "b",
                                        "x",
                                        "y",
                                        "back",
                                        "guide",
                                        "start",
                                        "leftstick",
                                        "rightstick",
                                        "leftshoulder",
                                        "rightshoulder",
                                        "dpup",
                                        "dpdown",
                                        "dpleft",
                                        "dpright",
                                        "misc1",
                                        "paddle1",
                                        "paddle2",
                                        "paddle3",
                                        "paddle4",
                                        "touchpad"};
// Indexed by engine::ControllerAxis in the same way.
constexpr const char* kAxisNames[] = {"leftx",  "lefty",       "rightx",
                                      "righty", "lefttrigger", "righttrigger"};

}  // namespace

std::optional<ControllerControl> ControllerControl::fromName(std::string_view name) {
    // Starting from defaults leaves the unused field equal in every result, so the member-wise ==
    // works: "leftx" and "+leftx" compare equal.
    ControllerControl control;
    if (auto button = engine::controllerButtonFromName(name)) {
        control.kind = Kind::Button;
        control.button = *button;
        return control;
    }
    Kind direction = Kind::AxisPositive;
    // The empty check must come first, since front() on an empty view is undefined. "-lefty"
    // becomes AxisNegative and "lefty".
    if (!name.empty() && (name.front() == '+' || name.front() == '-')) {
        direction = name.front() == '-' ? Kind::AxisNegative : Kind::AxisPositive;
        name.remove_prefix(1);
    }
    if (auto axis = engine::controllerAxisFromName(name)) {
        control.kind = direction;
        control.axis = *axis;
        return control;
    }
    return std::nullopt;
}

std::string ControllerControl::name() const {
    if (kind == Kind::Button) {
        return kButtonNames[static_cast<int>(button)];
    }
    const std::string axisName = kAxisNames[static_cast<int>(axis)];
    const bool trigger =
        axis == engine::ControllerAxis::TriggerLeft || axis == engine::ControllerAxis::TriggerRight;
    // A trigger's positive direction is written without a sign, while a stick's gets "+" to set it
    // apart from "-".
    if (trigger && kind == Kind::AxisPositive) {
        return axisName;
    }
    return (kind == Kind::AxisNegative ? "-" : "+") + axisName;
}

bool ControllerControl::isPressed(const engine::InputState& input) const {
    switch (kind) {
        case Kind::Button:
            return input.controllerButton(button);
        case Kind::AxisPositive:
            // The comparison is strict, so an axis resting at exactly 0.5 is not held in either
            // direction.
            return input.controllerAxis(axis) > kAxisPressed;
        case Kind::AxisNegative:
            return input.controllerAxis(axis) < -kAxisPressed;
    }
    return false;
}

}  // namespace Trelvex
