/*
 * Looks up controller buttons and axes by SDL's names and checks at compile time that the engine's
 * enums match SDL's numbering, which lets both lookups, and InputSystem, convert with a plain
 * cast.
 */
#include "engine/input/InputTypes.h"

#include <SDL.h>

#include <string>

namespace engine {

// An entry added or dropped earlier in the enum shifts this value and stops the build.
static_assert(static_cast<int>(ControllerButton::DPadRight) == SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
static_assert(static_cast<int>(ControllerButton::Touchpad) == SDL_CONTROLLER_BUTTON_TOUCHPAD);
static_assert(kControllerButtonCount == SDL_CONTROLLER_BUTTON_MAX);
static_assert(static_cast<int>(ControllerAxis::TriggerRight) == SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
static_assert(kControllerAxisCount == SDL_CONTROLLER_AXIS_MAX);

std::optional<ControllerButton> controllerButtonFromName(std::string_view name) {
    // The copy supplies the terminating zero that a string_view may lack.
    const SDL_GameControllerButton button =
        SDL_GameControllerGetButtonFromString(std::string(name).c_str());
    if (button == SDL_CONTROLLER_BUTTON_INVALID)
        return std::nullopt;
    return static_cast<ControllerButton>(button);
}

std::optional<ControllerAxis> controllerAxisFromName(std::string_view name) {
    const SDL_GameControllerAxis axis =
        SDL_GameControllerGetAxisFromString(std::string(name).c_str());
    if (axis == SDL_CONTROLLER_AXIS_INVALID)
        return std::nullopt;
    return static_cast<ControllerAxis>(axis);
}

}  // namespace engine
