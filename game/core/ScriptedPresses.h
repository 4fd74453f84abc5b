#pragma once
#include <functional>
#include <map>
#include <string>

#include "engine/input/InputScript.h"

namespace engine {
class InputState;
class RenderSystem;
class World;
}  // namespace engine

namespace Trelvex {

// Carries out the program-level events of an input script: a press of a named UI button
// becomes a touch at the centre of that button as it is on the screen at that moment, and a
// screenshot event asks the render system for a picture of that frame. A press of a button
// that is not visible and interactable right then is a failure of the script: `onFailure`
// hears why (the program ends with status 3).
class ScriptedPresses final {
public:
    ScriptedPresses(engine::World& world, engine::InputState& input, engine::RenderSystem* render,
                    std::function<void(const std::string&)> onFailure);

    void handle(const engine::InputEvent& event);
    // The handler to give to the script.
    engine::InputScript::ActionHandler handler() {
        return [this](const engine::InputEvent& e) { handle(e); };
    }

    // Touch ids of scripted presses, apart from real fingers and the mouse.
    static constexpr int64_t kFirstTouchId = 9000;

private:
    void press(const engine::InputEvent& event);

    engine::World& world_;
    engine::InputState& input_;
    engine::RenderSystem* render_;
    std::function<void(const std::string&)> onFailure_;
    // Held buttons ("down" without its "up" yet), by name and index.
    std::map<std::string, int64_t> held_;
    int64_t nextTouchId_ = kFirstTouchId;
};

}  // namespace Trelvex
