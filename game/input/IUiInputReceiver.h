#pragma once
#include "engine/scene/Math.h"

namespace engine {
class GameObject;
}

namespace Trelvex {

// Takes the presses and releases of UI elements reported by an InputUiManager. The release
// always names the element that was pressed, at its press position.
class IUiInputReceiver {
public:
    virtual ~IUiInputReceiver() = default;
    virtual void OnPointerDown(engine::GameObject* target, engine::Vec2 position) = 0;
    virtual void OnPointerUp(engine::GameObject* target, engine::Vec2 position) = 0;
};

}  // namespace Trelvex
