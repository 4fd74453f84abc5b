#pragma once
#include "engine/scene/Object.h"
#include "game/input/InputDevice.h"

namespace engine {
class GameObject;
}

namespace Trelvex {

// Lays a highlight frame over the element that keyboard or controller navigation selected.
class SelectionHighlight final {
public:
    // Once per frame: when the last device is not a finger and the selection changed, the
    // highlight becomes a child of the selected element, stretched over it.
    void update(engine::GameObject* selected, InputDevice lastDevice,
                engine::GameObject* highlight);
    engine::GameObject* lastSelected() const { return _lastSelectedGameObject.get(); }

private:
    engine::Handle<engine::GameObject> _lastSelectedGameObject;
};

}  // namespace Trelvex
