/*
 * Translates the engine's touch phases into the game's touch states and formats a touch as text,
 * for example "TouchData((1.50, -2.00), Down, 0)".
 */
#include "game/input/TouchData.h"

#include <cstdio>

namespace Trelvex {

const char* touchStateName(TouchState state) {
    switch (state) {
        case TouchState::Null:
            return "Null";
        case TouchState::Down:
            return "Down";
        case TouchState::Stay:
            return "Stay";
        case TouchState::Up:
            return "Up";
        case TouchState::Exit:
            return "Exit";
    }
    // Reached only by a number outside the enumerators. With no default case, compilers can warn
    // when a new state is not handled above.
    return "Null";
}

TouchState touchStateFromPhase(engine::TouchPhase phase) {
    switch (phase) {
        case engine::TouchPhase::Began:
            return TouchState::Down;
        // Both mean that the finger is still down; whether it moved shows in the position.
        case engine::TouchPhase::Moved:
        case engine::TouchPhase::Stationary:
            return TouchState::Stay;
        case engine::TouchPhase::Ended:
            return TouchState::Up;
        case engine::TouchPhase::Canceled:
            return TouchState::Exit;
    }
    return TouchState::Null;
}

std::string TouchData::ToString() const {
    char position[64];
    // Huge coordinates are cut off at 63 characters instead of running past the buffer.
    std::snprintf(position, sizeof position, "(%.2f, %.2f)", static_cast<double>(TouchPos2D.x),
                  static_cast<double>(TouchPos2D.y));
    return "TouchData(" + std::string(position) + ", " + touchStateName(TouchState) + ", " +
           std::to_string(TouchIndex) + ")";
}

}  // namespace Trelvex
