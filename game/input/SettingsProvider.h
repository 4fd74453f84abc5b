#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
class Preferences;
}

namespace Trelvex {

// One named key binding: its current value is a key name for the keyboard ("Up", "Space")
// or a control name for a controller ("a", "righttrigger", "-leftx"). A change is written
// through to the preferences at once.
class KeyCombinationSetting final {
public:
    KeyCombinationSetting(std::string key, std::string defaultValue, engine::Preferences* store);

    const std::string& key() const { return key_; }
    const std::string& value() const { return value_; }
    const std::string& defaultValue() const { return default_; }
    bool isKeyboard() const;

    // Refuses (false, nothing changed) a value that names no key or control.
    bool setValue(std::string_view value);
    void resetToDefault();

private:
    std::string key_;
    std::string default_;
    std::string value_;
    engine::Preferences* store_;
};

// The store of named key bindings, "keyboard.speed" … "controller.restart", each with a
// default. Values are kept in the preferences under the same keys; without preferences (tests,
// tools) they live in memory only. A stored value that names no key or control is ignored
// with a warning and the default is used, so a broken preference never unbinds an action.
class SettingsProvider final {
public:
    explicit SettingsProvider(engine::Preferences* store = nullptr);
    ~SettingsProvider();
    SettingsProvider(const SettingsProvider&) = delete;
    SettingsProvider& operator=(const SettingsProvider&) = delete;

    // Null for a key that is not a key binding.
    KeyCombinationSetting* GetKeyCombinationSetting(std::string_view key);
    const KeyCombinationSetting* GetKeyCombinationSetting(std::string_view key) const;

    // Every binding with its default, in the order of the settings screen.
    static const std::vector<std::pair<std::string_view, std::string_view>>& defaults();

private:
    std::map<std::string, std::unique_ptr<KeyCombinationSetting>, std::less<>> settings_;
};

// True when the value names a keyboard key (for "keyboard.*") or a controller control.
bool isValidBindingValue(std::string_view settingKey, std::string_view value);

}  // namespace Trelvex
