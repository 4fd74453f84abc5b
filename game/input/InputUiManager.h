#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/Object.h"
#include "game/util/GameVariable.h"

namespace engine {
class EventSystem;
class GameObject;
struct PointerEvent;
}  // namespace engine

namespace Trelvex {

// Reports presses and releases of the event-trigger elements of one canvas to the scripts
// (IUiInputReceiver components) of a few named objects, for screens that need the pressed
// object and its position rather than a button name.
class InputUiManager final : public engine::Component {
public:
    // Objects whose IUiInputReceiver components get the reports, in order.
    std::vector<GameVariableReference<engine::Handle<engine::GameObject>>> receivers;

    engine::Handle<engine::GameObject> lastDownGameObject;
    engine::Vec2 lastDownPosition;

    // Attaches the handlers to every event trigger below this object, inactive ones included.
    void Awake() override;

    void OnPointerDown(const engine::PointerEvent& event);
    void OnPointerUp(const engine::PointerEvent& event);
    // A keyboard or controller submit of the selected element: a press and its release.
    void OnSubmit(engine::EventSystem& system);

private:
    // Resolves the reported element, remembers it and reports the press.
    void pointerDown(engine::GameObject* target, engine::Vec2 position);
    void reportUp();
    template <class Fn>
    void forEachReceiver(Fn&& fn);
};

}  // namespace Trelvex
