#pragma once

namespace engine {
class GameObject;
class InputState;
class World;
}  // namespace engine

namespace Trelvex {

class AccelerationInput;
class InputController;

struct InputObjects {
    InputController* touchLayer = nullptr;
    AccelerationInput* acceleration = nullptr;
    engine::GameObject* selectionHighlight = nullptr;
};

// The input objects of the main scene: the touch layer "InputController", the tilt filter
// "AccelerationInput" and, under the canvas when there is one, the selection highlight
// "SelectionHiglight" (a faint frame laid over the element keys and controllers selected).
// The controller finds them by type and name.
InputObjects createInputObjects(engine::World& world, const engine::InputState* input,
                                engine::GameObject* canvas);

}  // namespace Trelvex
