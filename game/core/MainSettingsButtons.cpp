// The controls screen with the touch layout editor and the key bindings.
#include "engine/platform/Preferences.h"
#include "engine/scene/World.h"
#include "game/core/Main.h"
#include "game/data/PlayerData.h"
#include "game/input/BindingRemap.h"
#include "game/input/ControlInput.h"
#include "game/input/ControlSchemePreference.h"
#include "game/input/MainControls.h"
#include "game/ui/UISettingsAssignCustomTouch.h"
#include "game/ui/UiRefsControls.h"
#include "game/ui/UiRefsMainMenu.h"

namespace Trelvex {

// Connects the controls screen to the running game, from the lookup at start to the handling of
// its buttons. The screen gets callbacks for polling a key, storing a binding and leaving the
// editor; opening it then fills in the current scheme, input device and settings. A press on a
// binding button only marks which setting is being captured, and the chosen value arrives later
// through onBindingValue. Changed bindings take effect through updateControlsFromSettings, so
// paths that alter the settings end with that call.
void Main::wireSettingsScreens() {
    // Comes before the early return below, so stored volumes, window mode and language apply even
    // when the world has no controls screen.
    applyStoredSettings();
    wireDebugPanel();
    engine::World& w = world();
    controlsScreen_.reset(w.findObjectOfType<UiRefsControls>(true));
    UiRefsControls* controls = controlsScreen_.get();
    if (controls == nullptr) {
        return;
    }
    if (UiRefsMainMenu* menu = screens_.mainMenu.get()) {
        menu->ShowControlsBtn = true;
    }
    controls->pollBindingValue = [this](bool keyboard) -> std::optional<std::string> {
        if (setup_.input == nullptr) {
            return std::nullopt;
        }
        return pressedBindingValue(*setup_.input, keyboard);
    };
    controls->onBindingValue = [this](const std::string& setting, const std::string& value) {
        onBindingChosen(setting, value);
    };
    controls->onEditorDone = [this] { closeControlsScreen(); };
}

void Main::openControlsScreen() {
    UiRefsControls* controls = controlsScreen_.get();
    if (controls == nullptr) {
        return;
    }
    // The editor receives the player data, the save callback and the scheme on each opening,
    // before the screen becomes visible.
    if (UISettingsAssignCustomTouch* editor = controls->Editor.get()) {
        editor->Init(
            nullptr, [this](PlayerData&) { savePlayerData(); }, playerData(), ControlScheme);
    }
    controls->Scheme = ControlScheme;
    controls->LastInputDevice = controls_->devices().lastUsed();
    controls->settings = &controls_->settings();
    if (screens_.mainMenu) {
        screens_.mainMenu->setIsShown(false);
    }
    controls->setIsShown(true);
}

void Main::closeControlsScreen() {
    // Only a visible screen is swapped for the main menu, but the controls are updated from the
    // settings in either case.
    if (UiRefsControls* controls = controlsScreen_.get();
        controls != nullptr && controls->isShown()) {
        controls->setIsShown(false);
        if (screens_.mainMenu) {
            screens_.mainMenu->setIsShown(true);
        }
    }
    controlInput().updateControlsFromSettings();
}

void Main::chooseControlScheme(Trelvex::ControlScheme scheme) {
    // Set before the lookup, so the choice holds without a controls screen; openControlsScreen
    // copies it from here.
    ControlScheme = scheme;
    // Kept for the next start.
    if (setup_.preferences != nullptr) {
        setup_.preferences->setInt(CONTROL_SCHEME_PREFERENCE, static_cast<int>(scheme));
    }
    UiRefsControls* controls = controlsScreen_.get();
    if (controls == nullptr) {
        return;
    }
    controls->Scheme = scheme;
    if (UISettingsAssignCustomTouch* editor = controls->Editor.get()) {
        editor->setControlScheme(scheme);
        // With the editor hidden only its scheme changes. Show() runs just for an editor already
        // on display, so choosing a scheme does not open it.
        if (controls->editorShown()) {
            editor->Show();
        }
    }
}

void Main::onBindingChosen(const std::string& setting, const std::string& value) {
    SettingsProvider& settings = controls_->settings();
    const RemapResult result = remapBinding(settings, setting, value);
    if (UiRefsControls* controls = controlsScreen_.get()) {
        switch (result.outcome) {
            case RemapResult::Outcome::Swapped:
                controls->BindingNote =
                    formatText(Localize("controlsBindingSwapped"),
                               {Localize(std::string("binding_") + result.swappedWith)});
                break;
            case RemapResult::Outcome::Refused:
                controls->BindingNote = Localize("controlsBindingRefused");
                break;
            // Other outcomes clear the note, or the message of an earlier swap or refusal would
            // stay on the screen.
            default:
                controls->BindingNote.clear();
        }
    }
    controlInput().updateControlsFromSettings();
}

bool Main::handleSettingsButtonPress(std::string_view name, engine::GameObject* target) {
    // The settings screen and the debug panel get the name first; what they claim does not reach
    // the controls screen.
    if (handleSettingsScreenPress(name) || handleDebugButtonPress(name)) {
        return true;
    }
    UiRefsControls* controls = controlsScreen_.get();
    // Tested before the visibility check below, because this button is what makes the hidden
    // screen visible.
    if (name == "ControlsBtn") {
        openControlsScreen();
        return true;
    }
    if (controls == nullptr || !controls->isShown()) {
        return false;
    }
    if (name == UiRefsControls::BACK_BUTTON) {
        closeControlsScreen();
        return true;
    }
    for (const auto& [button, scheme] : UiRefsControls::schemeButtons()) {
        if (name == button) {
            chooseControlScheme(scheme);
            return true;
        }
    }
    if (name.starts_with(UiRefsControls::BINDING_BUTTON_PREFIX)) {
        // What follows the prefix in the button's name is the setting to bind. It is copied into a
        // string because name is only a view.
        controls->CapturingBinding =
            std::string(name.substr(UiRefsControls::BINDING_BUTTON_PREFIX.size()));
        controls->BindingNote.clear();
        return true;
    }
    if (name == UiRefsControls::RESET_BINDINGS_BUTTON) {
        resetAllBindings(controls_->settings());
        controls->BindingNote.clear();
        controlInput().updateControlsFromSettings();
        return true;
    }
    if (UISettingsAssignCustomTouch* editor = controls->Editor.get();
        editor != nullptr && editor->isOn()) {
        if (target != nullptr) {
            // A target outside the editor is left unhandled, so the caller can offer the press
            // elsewhere. Without a target the editor goes by the name alone.
            if (!editor->owns(target)) {
                return false;
            }
            editor->OnPointerDown(target, {});
            return true;
        }
        return editor->press(name);
    }
    return false;
}

bool Main::handleSettingsButtonRelease(std::string_view name, engine::GameObject* target) {
    (void)target;
    return handleSettingsScreenRelease(name);
}

}  // namespace Trelvex
