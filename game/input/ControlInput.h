#pragma once
#include <functional>
#include <string_view>
#include <vector>

#include "engine/scene/Object.h"
#include "game/core/GameEnums.h"
#include "game/input/BikeControls.h"
#include "game/input/KeyBindings.h"
#include "game/input/TouchData.h"

namespace engine {
class Camera;
class InputState;
}  // namespace engine

namespace Trelvex {

class AccelerationInput;
class InputController;
class SettingsProvider;

// What the controls need to know of the game, and what they report back. Unset functions
// mean a running ride in the default scheme that nobody listens to.
struct ControlHooks {
    std::function<State()> state;
    std::function<Trelvex::ControlScheme()> scheme;
    std::function<bool()> ignoreInput;
    // A drive button was touched during a ride (the ride clock starts with the first).
    std::function<void()> onGameTap;
    // A finger went down during watch mode.
    std::function<void()> onWatchTap;
};

// Turns touches on the drive buttons, the device's tilt, a drag and the key bindings into the
// five control flags and the tilt factor, following the control scheme.
class ControlInput final : public I2dInputReceiver {
public:
    // None of the pointers is owned; all may be null (no input of that kind).
    ControlInput(const engine::InputState* input, SettingsProvider* settings);

    void setHooks(ControlHooks hooks) { hooks_ = std::move(hooks); }
    // The touch layer, asked which UI element a finger is on.
    void setTouchLayer(InputController* touchLayer);
    // The camera whose viewport height measures a drag; the touch layer's camera when unset.
    void setGameCamera(engine::Camera* camera);
    void setAccelerationInput(AccelerationInput* acceleration);

    BikeControls& controls() { return controls_; }
    const BikeControls& controls() const { return controls_; }
    // "InGameDragToTiltBtn" is held.
    bool dragToTilt = false;
    // While a ride runs, held keys and controller controls drive the bike as the on-screen
    // buttons do (desktop play); off leaves the ride to touches and tilt alone.
    bool keysDriveTheBike = true;

    // The touch pass: called by the touch layer with 1, 2 … n touches of the frame.
    void receiveInput2D(const std::vector<TouchData>& touchResults) override;
    // Once per frame, after the state step: the key bindings and the device tilt.
    void InputUpdate();

    // Press and release of the drive buttons by object name; true when the name is one they
    // handle (a press must then clear ignoreNextButtonSelectedOrButtonUpEvent so that its
    // release is handled, and plays no click).
    bool OnDriveButtonDown(std::string_view name);
    bool OnDriveButtonUp(std::string_view name);

    // --- key bindings ---
    // Fetches the settings and derives the bindings from them, the first time only.
    void initInputSettingsIfNeeded();
    void updateControlsFromSettings();
    KeyBindings& bindings() { return bindings_; }
    bool isSpeedPressed() const;
    bool wasSpeedPressed() const;
    bool isBrakePressed() const;
    bool isBoostPressed() const;
    bool isTiltLeftPressed() const;
    bool isTiltRightPressed() const;
    bool wasPausePressed() const;
    bool wasRestartPressed() const;

    // The step of InputUpdate that tilts by the device: exposed for the rewind and the tests.
    void tiltByAcceleration(float value, float deltaAll);

private:
    State state() const;
    Trelvex::ControlScheme scheme() const;
    bool ignoring() const;
    engine::Camera* gameCamera() const;
    void applyHeldKeys();
    BikeControls heldKeys() const;

    const engine::InputState* input_;
    SettingsProvider* settings_;
    engine::Handle<InputController> touchLayer_;
    engine::Handle<engine::Camera> gameCamera_;
    engine::Handle<AccelerationInput> acceleration_;
    ControlHooks hooks_;
    KeyBindings bindings_;
    BikeControls controls_;
    // What the keys asked last frame, so that letting go of a key clears its flag.
    BikeControls keyFlags_;
};

// True for the button schemes, in which the tilt buttons own the tilt flags.
bool isButtonScheme(ControlScheme scheme);

}  // namespace Trelvex
