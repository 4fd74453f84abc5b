#pragma once
#include <string>
#include <vector>

#include "engine/input/InputTypes.h"
#include "engine/scene/Math.h"

namespace Trelvex {

enum class TouchState : int {
    Null = 0,
    Down = 1,
    Stay = 2,
    Up = 3,
    Exit = 4,
};

// One finger of this frame as the ride controls see it: where it is in the world.
struct TouchData {
    engine::Vec2 TouchPos2D;
    Trelvex::TouchState TouchState = TouchState::Null;
    // The finger's index in this frame's list of touches.
    int TouchIndex = 0;

    std::string ToString() const;
};

const char* touchStateName(TouchState state);
TouchState touchStateFromPhase(engine::TouchPhase phase);

// Receives the frame's touches from the touch layer.
class I2dInputReceiver {
public:
    virtual ~I2dInputReceiver() = default;
    virtual void receiveInput2D(const std::vector<TouchData>& touchData) = 0;
};

}  // namespace Trelvex
