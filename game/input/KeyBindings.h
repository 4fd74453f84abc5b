#pragma once
#include <array>
#include <optional>

#include "engine/input/Key.h"
#include "game/input/ControllerControl.h"

namespace engine {
class InputState;
}

namespace Trelvex {

class KeyCombinationSetting;
class SettingsProvider;

// The keyboard keys and controller controls of the drive actions, derived from the named
// settings, and the queries on them.
class KeyBindings final {
public:
    // Fetches the sixteen settings once; later calls do nothing.
    void initInputSettingsIfNeeded(SettingsProvider& provider);
    bool settingsFetched() const { return _keyboardSpeedSetting != nullptr; }
    // Derives keys and controls from the settings' current values. A controller value that
    // names no control keeps the previous control.
    void updateControlsFromSettings();

    // Once per frame before the queries: remembers which controls were held, so that sticks
    // and triggers can report the frame they were pushed.
    void beginFrame(const engine::InputState& input);

    bool isSpeedPressed(const engine::InputState& input) const;
    bool wasSpeedPressed(const engine::InputState& input) const;
    bool isBrakePressed(const engine::InputState& input) const;
    bool isBoostPressed(const engine::InputState& input) const;
    bool isTiltLeftPressed(const engine::InputState& input) const;
    bool isTiltRightPressed(const engine::InputState& input) const;
    bool wasPausePressed(const engine::InputState& input) const;
    bool wasRestartPressed(const engine::InputState& input) const;

    // The derived bindings (for the settings screens and tests).
    enum Action { Speed, Brake, Boost, Left, Right, Pause, Restart, kActionCount };
    engine::Key keyboardKey(Action action) const { return keys_[action]; }
    engine::Key keyboardAltKey(Action action) const;
    const std::optional<ControllerControl>& controllerControl(Action action) const {
        return controls_[action];
    }

private:
    bool held(Action action, const engine::InputState& input) const;
    bool wentDown(Action action, const engine::InputState& input) const;

    KeyCombinationSetting* _keyboardSpeedSetting = nullptr;
    std::array<KeyCombinationSetting*, kActionCount> keyboardSettings_{};
    KeyCombinationSetting* _keyboardLeftAltSetting = nullptr;
    KeyCombinationSetting* _keyboardRightAltSetting = nullptr;
    std::array<KeyCombinationSetting*, kActionCount> controllerSettings_{};

    std::array<engine::Key, kActionCount> keys_{};
    engine::Key _keyboardLeftAltKey = engine::Key::Unknown;
    engine::Key _keyboardRightAltKey = engine::Key::Unknown;
    std::array<std::optional<ControllerControl>, kActionCount> controls_{};
    std::array<bool, kActionCount> heldNow_{};
    std::array<bool, kActionCount> heldBefore_{};
};

}  // namespace Trelvex
