#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/Object.h"
#include "game/core/GameEnums.h"
#include "game/core/UiRefs.h"
#include "game/input/InputDevice.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

namespace Trelvex {

class SettingsProvider;
class UISettingsAssignCustomTouch;

// The controls screen: the control scheme (one button per scheme, with a short moving hint
// of how it drives), and either the touch layout editor (under a finger) or the key bindings
// of the keyboard or the controller, each binding a button that waits for the next key or
// control. Buttons: "ControlsBackBtn", the scheme buttons of `schemeButtons()`,
// "BindingBtn:<setting>" per binding, "BindingsResetBtn", and the editor's own.
class UiRefsControls final : public UiRefs {
public:
    static constexpr std::string_view BACK_BUTTON = "ControlsBackBtn";
    static constexpr std::string_view BINDING_BUTTON_PREFIX = "BindingBtn:";
    static constexpr std::string_view RESET_BINDINGS_BUTTON = "BindingsResetBtn";

    UiRefsControls() { backButtonName = BACK_BUTTON; }

    // Every scheme's button name, in the order shown.
    static const std::vector<std::pair<std::string_view, ControlScheme>>& schemeButtons();

    // --- fields set by the controller ---
    ControlScheme Scheme = ControlScheme::ButtonsInverted;
    InputDevice LastInputDevice = InputDevice::Touch;
    // For display of the bindings' current values only.
    const SettingsProvider* settings = nullptr;
    // The binding waiting for a key or control (empty: none).
    std::string CapturingBinding;
    // What the last change did (a localised line; empty: nothing to say).
    std::string BindingNote;

    // While a binding waits: asked each frame for the key (keyboard) or control pressed in it.
    std::function<std::optional<std::string>(bool keyboard)> pollBindingValue;
    // A key or control was pressed for the waiting binding.
    std::function<void(const std::string& setting, const std::string& value)> onBindingValue;
    // The editor's "done": the screen is left as by its back button.
    std::function<void()> onEditorDone;

    // --- parts of the layout ---
    engine::Handle<UISettingsAssignCustomTouch> Editor;
    engine::Handle<engine::GameObject> KeyboardPanel, ControllerPanel;
    engine::Handle<engine::Label> HintLbl, NoteLbl;
    engine::Handle<engine::GameObject> HintIcon;

    bool editorShown() const;
    void LateUpdate() override;

protected:
    void OnShowMe() override;
    void OnHideMe() override;

private:
    void refresh();
    void animateHint();
    // Finds the scheme and binding buttons below the screen (once).
    void findButtons();

    bool buttonsFound_ = false;
    bool editorCompletionSet_ = false;
    std::vector<std::pair<engine::Handle<engine::GameObject>, ControlScheme>> schemeMarks_;
    std::vector<std::pair<engine::Handle<engine::Label>, std::string>> bindingLabels_;
    float hintTime_ = 0.0f;
};

// The localisation key of a scheme's hint ("controlsHintTilt" …).
std::string_view controlSchemeHintKey(ControlScheme scheme);

}  // namespace Trelvex
