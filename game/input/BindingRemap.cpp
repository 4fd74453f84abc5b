/*
 * Edits bindings held by the settings and finds the control a player has just used for a new one.
 * A screen would take a value from pressedBindingValue and hand it to remapBinding, which checks
 * it, looks for another holder on the same device and then writes. Names are compared by the key
 * or control they resolve to, not as text.
 */
#include "game/input/BindingRemap.h"

#include <cmath>

#include "engine/input/InputState.h"
#include "engine/input/Key.h"
#include "game/input/ControllerControl.h"
#include "game/input/SettingsProvider.h"

namespace Trelvex {
namespace {

bool isKeyboard(std::string_view setting) {
    return setting.starts_with("keyboard.");
}

// Two values name the same key or control whatever their spelling ("up" and "Up").
bool sameBinding(bool keyboard, std::string_view a, std::string_view b) {
    if (keyboard) {
        return engine::keyFromName(a) == engine::keyFromName(b);
    }
    return ControllerControl::fromName(a) == ControllerControl::fromName(b);
}

}  // namespace

RemapResult remapBinding(SettingsProvider& settings, std::string_view setting,
                         std::string_view value) {
    RemapResult result;
    KeyCombinationSetting* target = settings.GetKeyCombinationSetting(setting);
    // Both checks come before any write, so the early return leaves the settings untouched with
    // the default outcome, Refused.
    if (target == nullptr || !isValidBindingValue(setting, value)) {
        return result;
    }
    const bool keyboard = isKeyboard(setting);
    // Copied before setValue overwrites it, because a swap must give this value to the other
    // binding.
    const std::string old = target->value();
    if (sameBinding(keyboard, old, value)) {
        result.outcome = RemapResult::Outcome::Unchanged;
        return result;
    }
    KeyCombinationSetting* holder = nullptr;
    for (const auto& [key, defaultValue] : SettingsProvider::defaults()) {
        (void)defaultValue;
        // The target itself is skipped, and so are bindings of the other device, whose values
        // belong to a different set of names.
        if (key == setting || isKeyboard(key) != keyboard) {
            continue;
        }
        KeyCombinationSetting* other = settings.GetKeyCombinationSetting(key);
        if (other != nullptr && sameBinding(keyboard, other->value(), value)) {
            holder = other;
            break;
        }
    }
    // If this setting held "up" and another held "down", asking for "down" leaves this one with
    // "down" and the other with "up".
    target->setValue(value);
    if (holder != nullptr) {
        holder->setValue(old);
        result.outcome = RemapResult::Outcome::Swapped;
        result.swappedWith = holder->key();
    } else {
        result.outcome = RemapResult::Outcome::Changed;
    }
    return result;
}

void resetAllBindings(SettingsProvider& settings) {
    for (const auto& [key, defaultValue] : SettingsProvider::defaults()) {
        (void)defaultValue;
        if (KeyCombinationSetting* s = settings.GetKeyCombinationSetting(key)) {
            s->resetToDefault();
        }
    }
}

std::optional<std::string> pressedBindingValue(const engine::InputState& input, bool keyboard) {
    if (keyboard) {
        if (!input.anyKeyPressed()) {
            return std::nullopt;
        }
        // When several keys go down in one frame, the lowest code wins.
        for (int code = 1; code < engine::kKeyCount; ++code) {
            const auto key = static_cast<engine::Key>(code);
            if (key != engine::Key::Escape && input.keyPressed(key)) {
                return engine::keyName(key);
            }
        }
        return std::nullopt;
    }
    // Buttons are looked at before axes, so a stick held over cannot hide a button press.
    for (int b = 0; b < engine::kControllerButtonCount; ++b) {
        ControllerControl control;
        control.button = static_cast<engine::ControllerButton>(b);
        if (input.controllerButtonPressed(control.button)) {
            return control.name();
        }
    }
    for (int a = 0; a < engine::kControllerAxisCount; ++a) {
        ControllerControl control;
        control.axis = static_cast<engine::ControllerAxis>(a);
        const float v = input.controllerAxis(control.axis);
        // The same strict threshold as isPressed, so a control taken here already counts as held.
        // A reading of -0.8 on the left stick's x axis yields "-leftx", while exactly 0.5 yields
        // nothing.
        if (std::fabs(v) > ControllerControl::kAxisPressed) {
            control.kind = v > 0.0f ? ControllerControl::Kind::AxisPositive
                                    : ControllerControl::Kind::AxisNegative;
            return control.name();
        }
    }
    return std::nullopt;
}

}  // namespace Trelvex
