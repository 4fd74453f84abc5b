#pragma once

namespace engine {
class InputState;
}

namespace Trelvex {

enum class InputDevice { Pointer, Touch, Keyboard, Controller };

// Which device the player used last: the selection highlight is only drawn for keys and
// controllers, never under a finger.
class InputDeviceDetector final {
public:
    InputDevice lastUsed() const { return last_; }
    // A finger (not the mouse) has touched the screen in this run.
    bool touchSeen() const { return touchSeen_; }
    // Once per frame.
    void update(const engine::InputState& input);

private:
    InputDevice last_ = InputDevice::Touch;
    float mouseX_ = 0.0f;
    float mouseY_ = 0.0f;
    bool mouseSeen_ = false;
    bool touchSeen_ = false;
};

}  // namespace Trelvex
