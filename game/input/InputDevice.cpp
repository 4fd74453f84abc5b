/*
 * Works out the last used device by letting each kind of input overwrite the one before it, so
 * within one frame a controller beats a key, a key beats mouse movement, and mouse movement beats
 * a new press.
 */
#include "game/input/InputDevice.h"

#include <cmath>

#include "engine/input/InputState.h"

namespace Trelvex {
namespace {

constexpr float kStickUsed = 0.5f;

bool controllerUsed(const engine::InputState& input) {
    for (int b = 0; b < engine::kControllerButtonCount; ++b) {
        if (input.controllerButtonPressed(static_cast<engine::ControllerButton>(b))) {
            return true;
        }
    }
    for (int a = 0; a < engine::kControllerAxisCount; ++a) {
        if (std::fabs(input.controllerAxis(static_cast<engine::ControllerAxis>(a))) > kStickUsed) {
            return true;
        }
    }
    return false;
}

}  // namespace

void InputDeviceDetector::update(const engine::InputState& input) {
    for (const engine::Touch& touch : input.touches()) {
        if (touch.phase == engine::TouchPhase::Began) {
            last_ = touch.fromMouse ? InputDevice::Pointer : InputDevice::Touch;
            touchSeen_ = touchSeen_ || !touch.fromMouse;
        }
    }
    // The first call only records the mouse position; without mouseSeen_ a mouse resting anywhere
    // but (0, 0) would count as moved at once.
    const bool mouseMoved = mouseSeen_ && (input.mouseX() != mouseX_ || input.mouseY() != mouseY_);
    mouseSeen_ = true;
    mouseX_ = input.mouseX();
    mouseY_ = input.mouseY();
    if (mouseMoved && input.mousePresent()) {
        last_ = InputDevice::Pointer;
    }
    if (input.anyKeyPressed()) {
        last_ = InputDevice::Keyboard;
    }
    if (controllerUsed(input)) {
        last_ = InputDevice::Controller;
    }
}

}  // namespace Trelvex
