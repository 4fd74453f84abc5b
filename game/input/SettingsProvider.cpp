/*
 * Holds the key bindings for keyboard and controller and checks each value before it is taken
 * over. SettingsProvider builds one KeyCombinationSetting per row of the defaults table, and that
 * setting loads its own stored value from the preferences. Later changes go through the setting
 * found by key, which updates memory first and then the store, if there is one. The prefix of the
 * setting's key decides whether a value is read as a keyboard key or a controller control.
 */
#include "game/input/SettingsProvider.h"

#include "engine/input/Key.h"
#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "game/input/ControllerControl.h"

namespace Trelvex {
namespace {

bool isKeyboardSetting(std::string_view key) {
    return key.starts_with("keyboard.");
}

}  // namespace

bool isValidBindingValue(std::string_view settingKey, std::string_view value) {
    if (isKeyboardSetting(settingKey)) {
        // A name that maps to Key::Unknown is refused just like one that maps to nothing.
        const auto key = engine::keyFromName(value);
        return key.has_value() && *key != engine::Key::Unknown;
    }
    return ControllerControl::fromName(value).has_value();
}

// value_ copies default_, not the parameter, which has been moved from by then. This needs
// default_ to stay declared before value_ in the class.
KeyCombinationSetting::KeyCombinationSetting(std::string key, std::string defaultValue,
                                             engine::Preferences* store)
    : key_(std::move(key)), default_(std::move(defaultValue)), value_(default_), store_(store) {
    if (store_ == nullptr || !store_->hasKey(key_)) {
        return;
    }
    std::string stored = store_->getString(key_);
    if (isValidBindingValue(key_, stored)) {
        value_ = std::move(stored);
    } else {
        // The bad value stays in the store; only setValue or resetToDefault replaces or removes
        // it.
        engine::Log::warning("Key binding \"" + key_ + "\": unknown value \"" + stored +
                             "\", using \"" + default_ + "\"");
    }
}

bool KeyCombinationSetting::isKeyboard() const {
    return isKeyboardSetting(key_);
}

bool KeyCombinationSetting::setValue(std::string_view value) {
    if (!isValidBindingValue(key_, value)) {
        return false;
    }
    // The text is copied before the assignment, so value may be a view into value_ itself.
    value_ = std::string(value);
    if (store_ != nullptr) {
        store_->setString(key_, value_);
    }
    return true;
}

void KeyCombinationSetting::resetToDefault() {
    value_ = default_;
    if (store_ != nullptr) {
        // Deleting the key instead of storing the default means that the next start takes whatever
        // the defaults table holds then.
        store_->deleteKey(key_);
    }
}

const std::vector<std::pair<std::string_view, std::string_view>>& SettingsProvider::defaults() {
    // Arrows drive, A and D lean as well, space boosts; on a controller the triggers are
    // throttle and brake, the left stick leans and A boosts.
    static const std::vector<std::pair<std::string_view, std::string_view>> table = {
        {"keyboard.speed", "Up"},
        {"keyboard.brake", "Down"},
        {"keyboard.boost", "Space"},
        {"keyboard.left", "Left"},
        {"keyboard.leftAlt", "A"},
        {"keyboard.right", "Right"},
        {"keyboard.rightAlt", "D"},
        {"keyboard.pause", "Escape"},
        {"keyboard.restart", "R"},
        {"controller.speed", "righttrigger"},
        {"controller.brake", "lefttrigger"},
        {"controller.boost", "a"},
        {"controller.left", "-leftx"},
        {"controller.right", "+leftx"},
        {"controller.pause", "start"},
        {"controller.restart", "y"},
    };
    return table;
}

SettingsProvider::SettingsProvider(engine::Preferences* store) {
    // Entries are created here and none is added or removed later, so a pointer from
    // GetKeyCombinationSetting lasts as long as the provider.
    for (const auto& [key, value] : defaults()) {
        settings_.emplace(std::string(key), std::make_unique<KeyCombinationSetting>(
                                                std::string(key), std::string(value), store));
    }
}

SettingsProvider::~SettingsProvider() = default;

KeyCombinationSetting* SettingsProvider::GetKeyCombinationSetting(std::string_view key) {
    // The map's std::less<> compares a string_view with the stored strings directly, with no
    // temporary string.
    auto it = settings_.find(key);
    return it == settings_.end() ? nullptr : it->second.get();
}

const KeyCombinationSetting* SettingsProvider::GetKeyCombinationSetting(
    std::string_view key) const {
    auto it = settings_.find(key);
    return it == settings_.end() ? nullptr : it->second.get();
}

}  // namespace Trelvex
