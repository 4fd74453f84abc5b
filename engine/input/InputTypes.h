#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/scene/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger (or the mouse standing in for one) as seen in the current frame. Positions are in
// screen pixels, origin at the bottom left, y up, as the camera's screenToWorld takes them.
struct Touch {
    int64_t id = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;
    Vec2 delta;  // movement since the previous frame
    bool fromMouse = false;
};

// The id of the touch that the mouse's left button makes.
constexpr int64_t kMouseTouchId = -1;

enum class MouseButton { Left = 0, Middle = 1, Right = 2, X1 = 3, X2 = 4 };
constexpr int kMouseButtonCount = 5;

// The same order as SDL's game-controller buttons.
enum class ControllerButton {
    A = 0,
    B,
    X,
    Y,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DPadUp,
    DPadDown,
    DPadLeft,
    DPadRight,
    Misc1,
    Paddle1,
    Paddle2,
    Paddle3,
    Paddle4,
    Touchpad,
};
constexpr int kControllerButtonCount = 21;

// Sticks read -1..1 (y down is positive, as SDL reports), triggers 0..1.
enum class ControllerAxis { LeftX = 0, LeftY, RightX, RightY, TriggerLeft, TriggerRight };
constexpr int kControllerAxisCount = 6;

// SDL's names ("a", "b", "back", "dpup", "leftshoulder"; "leftx", "righttrigger"), any case.
std::optional<ControllerButton> controllerButtonFromName(std::string_view name);
std::optional<ControllerAxis> controllerAxisFromName(std::string_view name);

// In units of gravity along the device's axes (x to the right, y up, z out of the screen),
// reading the pull of gravity: a device lying flat on its back reads (0, 0, -1).
struct Acceleration {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

}  // namespace engine
