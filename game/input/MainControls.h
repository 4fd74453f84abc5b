#pragma once
#include <memory>

#include "engine/scene/Object.h"
#include "game/input/ControlInput.h"
#include "game/input/InputDevice.h"
#include "game/input/SelectionHighlight.h"
#include "game/input/SettingsProvider.h"

namespace engine {
class GameObject;
class InputState;
class Preferences;
class World;
}  // namespace engine

namespace Trelvex {

class AccelerationInput;
class InputController;

// Everything of the controls that the game controller holds: the key-binding store, the
// control logic, the last used device and the selection highlight.
class MainControls final {
public:
    // The name of the highlight frame that keyboard and controller navigation moves around.
    static constexpr std::string_view SELECTION_HIGHLIGHT = "SelectionHiglight";

    // Neither is owned; preferences may be null (bindings then live in memory only).
    MainControls(const engine::InputState* input, engine::Preferences* preferences);
    ~MainControls();
    MainControls(const MainControls&) = delete;
    MainControls& operator=(const MainControls&) = delete;

    SettingsProvider& settings() { return settings_; }
    ControlInput& control() { return control_; }
    InputDeviceDetector& devices() { return devices_; }
    SelectionHighlight& highlight() { return highlight_; }

    // Looks for the touch layer, the acceleration filter and the highlight
    // frame until each is found (every second or so while one is missing); the control logic
    // registers with the touch layer once.
    void bind(engine::World& world);
    engine::GameObject* highlightObject() const { return highlightObject_.get(); }
    InputController* touchLayer() const { return touchLayer_.get(); }

private:
    SettingsProvider settings_;
    ControlInput control_;
    InputDeviceDetector devices_;
    SelectionHighlight highlight_;
    engine::Handle<InputController> touchLayer_;
    engine::Handle<AccelerationInput> acceleration_;
    engine::Handle<engine::GameObject> highlightObject_;
    // Frames until the next search for pieces still missing (a search walks the world).
    int framesToNextSearch_ = 0;
};

}  // namespace Trelvex
