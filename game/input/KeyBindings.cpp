/*
 * Translates named settings into keys and controller controls and answers whether a drive action
 * is held or was just pressed. The order is to fetch the settings once, derive the bindings from
 * them again whenever their values change, and call beginFrame each frame before the queries. The
 * arrays are indexed by Action, and the press queries compare the two held states that beginFrame
 * keeps for controls other than buttons.
 */
#include "game/input/KeyBindings.h"

#include "engine/input/InputState.h"
#include "game/input/SettingsProvider.h"

namespace Trelvex {
namespace {

// The order has to follow the Action enum, because the tables are indexed with it; a new action
// needs an entry at the same place in both.
constexpr const char* kKeyboardKeys[] = {"keyboard.speed",  "keyboard.brake", "keyboard.boost",
                                         "keyboard.left",   "keyboard.right", "keyboard.pause",
                                         "keyboard.restart"};
constexpr const char* kControllerKeys[] = {
    "controller.speed", "controller.brake", "controller.boost",  "controller.left",
    "controller.right", "controller.pause", "controller.restart"};

// A missing setting and an unreadable key name both end up as Unknown, so unlike a controller
// control, a key does not keep its previous value.
engine::Key keyOf(const KeyCombinationSetting* setting) {
    if (setting == nullptr) {
        return engine::Key::Unknown;
    }
    return engine::keyFromName(setting->value()).value_or(engine::Key::Unknown);
}

}  // namespace

void KeyBindings::initInputSettingsIfNeeded(SettingsProvider& provider) {
    if (_keyboardSpeedSetting != nullptr) {
        return;
    }
    for (int a = 0; a < kActionCount; ++a) {
        keyboardSettings_[a] = provider.GetKeyCombinationSetting(kKeyboardKeys[a]);
        controllerSettings_[a] = provider.GetKeyCombinationSetting(kControllerKeys[a]);
    }
    _keyboardLeftAltSetting = provider.GetKeyCombinationSetting("keyboard.leftAlt");
    _keyboardRightAltSetting = provider.GetKeyCombinationSetting("keyboard.rightAlt");
    // Assigned last because this pointer doubles as the mark that the settings have been fetched.
    _keyboardSpeedSetting = keyboardSettings_[Speed];
}

void KeyBindings::updateControlsFromSettings() {
    for (int a = 0; a < kActionCount; ++a) {
        keys_[a] = keyOf(keyboardSettings_[a]);
        if (const KeyCombinationSetting* setting = controllerSettings_[a]) {
            if (auto control = ControllerControl::fromName(setting->value())) {
                controls_[a] = control;
            }
        }
    }
    _keyboardLeftAltKey = keyOf(_keyboardLeftAltSetting);
    _keyboardRightAltKey = keyOf(_keyboardRightAltSetting);
}

// Just the two tilt directions have a second key.
engine::Key KeyBindings::keyboardAltKey(Action action) const {
    if (action == Left) {
        return _keyboardLeftAltKey;
    }
    if (action == Right) {
        return _keyboardRightAltKey;
    }
    return engine::Key::Unknown;
}

// Must run once per frame: a second call would copy the new state over the old one, and a push
// made in this frame would go unnoticed.
void KeyBindings::beginFrame(const engine::InputState& input) {
    for (int a = 0; a < kActionCount; ++a) {
        heldBefore_[a] = heldNow_[a];
        heldNow_[a] = controls_[a] && controls_[a]->isPressed(input);
    }
}

bool KeyBindings::held(Action action, const engine::InputState& input) const {
    // An action whose controller control is unset counts as unbound, keys included.
    if (!controls_[action]) {
        return false;
    }
    if (input.key(keys_[action]) || input.key(keyboardAltKey(action))) {
        return true;
    }
    return controls_[action]->isPressed(input);
}

// For actions that fire once per press. The alternative keys are not consulted here.
bool KeyBindings::wentDown(Action action, const engine::InputState& input) const {
    if (!controls_[action]) {
        return false;
    }
    if (input.keyPressed(keys_[action])) {
        return true;
    }
    const ControllerControl& control = *controls_[action];
    if (control.kind == ControllerControl::Kind::Button) {
        return input.controllerButtonPressed(control.button);
    }
    // Controls other than buttons have no press event, so the change is taken from beginFrame:
    // pushed in frame 5, before is false and now is true; in frame 6 both are true and the answer
    // is false again.
    return heldNow_[action] && !heldBefore_[action];
}

bool KeyBindings::isSpeedPressed(const engine::InputState& input) const {
    return held(Speed, input);
}

// Differs from wentDown in the key test alone, so holding the key keeps answering true frame after
// frame.
bool KeyBindings::wasSpeedPressed(const engine::InputState& input) const {
    if (!controls_[Speed]) {
        return false;
    }
    // The key counts while held; the controller only in the frame it was pressed.
    if (input.key(keys_[Speed])) {
        return true;
    }
    const ControllerControl& control = *controls_[Speed];
    if (control.kind == ControllerControl::Kind::Button) {
        return input.controllerButtonPressed(control.button);
    }
    return heldNow_[Speed] && !heldBefore_[Speed];
}

bool KeyBindings::isBrakePressed(const engine::InputState& input) const {
    return held(Brake, input);
}

bool KeyBindings::isBoostPressed(const engine::InputState& input) const {
    return held(Boost, input);
}

bool KeyBindings::isTiltLeftPressed(const engine::InputState& input) const {
    return held(Left, input);
}

bool KeyBindings::isTiltRightPressed(const engine::InputState& input) const {
    return held(Right, input);
}

bool KeyBindings::wasPausePressed(const engine::InputState& input) const {
    return wentDown(Pause, input);
}

bool KeyBindings::wasRestartPressed(const engine::InputState& input) const {
    return wentDown(Restart, input);
}

}  // namespace Trelvex
