/*
 * Merges touches, device tilt and held keys into one BikeControls value. receiveInput2D rebuilds
 * the drive flags from the fingers on every touch pass, while InputUpdate adds the device tilt and
 * then the keys once per frame. keyFlags_ links the two: it remembers what the keys asked last, so
 * that a touch pass can put it back and a released key can be told from one never pressed. The
 * press and release handlers cover what depends on a button being held, namely the drag and the
 * automatic rotation. While the ignoreInput hook returns true, these entry points leave the
 * controls as they are.
 */
#include "game/input/ControlInput.h"

#include <algorithm>
#include <cmath>

#include "engine/input/InputState.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "game/input/AccelerationInput.h"
#include "game/input/InputController.h"
#include "game/input/SettingsProvider.h"

namespace Trelvex {
namespace {

// Zero has a sign of its own, so in tiltByAcceleration a reading inside the dead zone differs from
// a turn to either side.
int sign(float v) {
    return v > 0.0f ? 1 : (v < 0.0f ? -1 : 0);
}

// A quick turn of the device beyond this overrides the angle it is held at.
constexpr float kQuickTurn = 0.07f;
// The finger's distance from mid-height (in viewport heights) that tilts at full strength.
constexpr float kFullDrag = 0.3f;

}  // namespace

// Decides whether receiveInput2D clears the tilt flags on each pass. A scheme missing here keeps
// them between passes, as it must when its tilt comes from the device or from the press and
// release handlers.
bool isButtonScheme(ControlScheme scheme) {
    return scheme == ControlScheme::Buttons1 || scheme == ControlScheme::Buttons2 ||
           scheme == ControlScheme::ButtonsSeparate || scheme == ControlScheme::ButtonsInverted;
}

ControlInput::ControlInput(const engine::InputState* input, SettingsProvider* settings)
    : input_(input), settings_(settings) {}

void ControlInput::setTouchLayer(InputController* touchLayer) {
    touchLayer_.reset(touchLayer);
}

void ControlInput::setGameCamera(engine::Camera* camera) {
    gameCamera_.reset(camera);
}

void ControlInput::setAccelerationInput(AccelerationInput* acceleration) {
    acceleration_.reset(acceleration);
}

State ControlInput::state() const {
    return hooks_.state ? hooks_.state() : State::Game;
}

ControlScheme ControlInput::scheme() const {
    return hooks_.scheme ? hooks_.scheme() : ControlScheme::ButtonsInverted;
}

bool ControlInput::ignoring() const {
    return hooks_.ignoreInput && hooks_.ignoreInput();
}

// May still return null when neither camera is there; a drag then measures as zero distance from
// mid-height.
engine::Camera* ControlInput::gameCamera() const {
    if (engine::Camera* camera = gameCamera_.get()) {
        return camera;
    }
    const InputController* layer = touchLayer_.get();
    return layer != nullptr ? layer->camera() : nullptr;
}

void ControlInput::receiveInput2D(const std::vector<TouchData>& touchResults) {
    if (ignoring()) {
        return;
    }
    const State current = state();
    const ControlScheme currentScheme = scheme();
    // Each pass starts afresh; the last pass of the frame carries every finger and decides.
    if (current == State::Game) {
        // Only the button schemes set tilt again from the fingers below. Clearing it in the others
        // would wipe what InputUpdate or OnDriveButtonDown wrote.
        if (isButtonScheme(currentScheme)) {
            controls_.bikeTiltLeft = false;
            controls_.bikeTiltRight = false;
        }
        controls_.bikeSpeedUp = false;
        controls_.bikeBrake = false;
        controls_.bikeBoost = false;
    }
    InputController* layer = touchLayer_.get();
    for (const TouchData& touch : touchResults) {
        if (current != State::Game) {
            // Only the press itself counts in watch mode; a resting or lifted finger reports
            // nothing, and no touch outside a ride reaches the drive buttons.
            if (touch.TouchState == TouchState::Down && current == State::Watch &&
                hooks_.onWatchTap) {
                hooks_.onWatchTap();
            }
            continue;
        }
        if (currentScheme == ControlScheme::DragToRotate) {
            if (dragToTilt) {
                float v = 0.0f;
                if (const engine::Camera* camera = gameCamera()) {
                    v = camera->worldToViewport({touch.TouchPos2D.x, touch.TouchPos2D.y, 0.0f}).y -
                        0.5f;
                }
                // The distance from mid-height sets the strength and the side sets the direction.
                // A finger at viewport height 0.65 gives v = 0.15, so a left tilt at about half
                // strength; from 0.8 up or 0.2 down the factor is capped at 1. Exactly at
                // mid-height the right flag is set, but with factor 0.
                controls_.bikeTiltFactor = std::min(std::fabs(v) / kFullDrag, 1.0f);
                controls_.bikeTiltLeft = v > 0.0f;
                controls_.bikeTiltRight = !(v > 0.0f);
            } else {
                controls_.bikeTiltLeft = false;
                controls_.bikeTiltRight = false;
            }
        }
        // The buttons work by being held, so a resting finger sets its flag again on each pass,
        // after the reset above. A lifted finger sets none, which is how a button is released.
        if (touch.TouchState != TouchState::Down && touch.TouchState != TouchState::Stay) {
            continue;
        }
        engine::GameObject* element =
            layer != nullptr ? layer->GetFirstUiAtWorldPos(touch.TouchPos2D) : nullptr;
        if (element == nullptr) {
            continue;
        }
        const std::string& name = element->name();
        if (name == "InGameTiltLeftBtn") {
            controls_.bikeTiltLeft = true;
        } else if (name == "InGameTiltRightBtn") {
            controls_.bikeTiltRight = true;
        } else if (name == "InGameSpeedUpBtn") {
            controls_.bikeSpeedUp = true;
        } else if (name == "InGameBoostBtn") {
            // Boost includes speeding up, as heldKeys also has it for the boost key.
            controls_.bikeSpeedUp = true;
            controls_.bikeBoost = true;
        } else if (name == "InGameBrakeBtn") {
            controls_.bikeBrake = true;
        } else if (name != "InGameDragToTiltBtn") {
            // Any other element (the header's pause, a panel) is no drive and no start; a tap
            // beside the buttons is the controller's business.
            continue;
        }
        // Reached by every handled button, including the drag area, which sets no flag itself. It
        // is called for resting fingers too, so the listener must cope with repeated calls in one
        // ride.
        if (hooks_.onGameTap) {
            hooks_.onGameTap();
        }
    }
    // Keys held while a finger is down still count.
    if (current == State::Game && keysDriveTheBike) {
        // The reset at the top also dropped the flags set by keys, so they are merged back from
        // the last InputUpdate. The tilt factor is not touched here.
        controls_.bikeSpeedUp = controls_.bikeSpeedUp || keyFlags_.bikeSpeedUp;
        controls_.bikeBrake = controls_.bikeBrake || keyFlags_.bikeBrake;
        controls_.bikeBoost = controls_.bikeBoost || keyFlags_.bikeBoost;
        controls_.bikeTiltLeft = controls_.bikeTiltLeft || keyFlags_.bikeTiltLeft;
        controls_.bikeTiltRight = controls_.bikeTiltRight || keyFlags_.bikeTiltRight;
    }
}

void ControlInput::InputUpdate() {
    if (ignoring()) {
        return;
    }
    initInputSettingsIfNeeded();
    if (input_ != nullptr) {
        // The bindings see the frame's input before applyHeldKeys queries them.
        bindings_.beginFrame(*input_);
    }
    if (scheme() == ControlScheme::TiltToRotate) {
        const AccelerationInput* acceleration = acceleration_.get();
        if (acceleration != nullptr && acceleration->isActiveAndEnabled() && input_ != nullptr &&
            input_->hasAccelerometer()) {
            tiltByAcceleration(acceleration->Value, acceleration->DeltaAll);
        }
    }
    // Keys follow the device tilt, so a held tilt key has the last word on the tilt factor.
    if (keysDriveTheBike && state() == State::Game) {
        applyHeldKeys();
    } else {
        // Forgets the keys outside a ride, so that receiveInput2D does not merge stale ones into
        // the next ride.
        keyFlags_ = {};
    }
}

void ControlInput::tiltByAcceleration(float value, float deltaAll) {
    // Maps the tilt to a strength from 0.7 to 1, so even a slight tilt past the dead zone is felt:
    // a value of 0.5 gives 0.85.
    controls_.bikeTiltFactor = std::fabs(value) * 0.3f + 0.7f;
    int direction = sign(value);
    // A fast turn against the held angle wins over the angle itself. With value 0.4 and deltaAll
    // -0.1 the signs differ and 0.1 exceeds 0.07, so the bike tilts left at 0.7 instead of right
    // at 0.82. With deltaAll -0.05 it would still tilt right.
    if (sign(deltaAll) != sign(value) && std::fabs(deltaAll) > kQuickTurn) {
        direction = sign(deltaAll);
        controls_.bikeTiltFactor = 0.7f;
    }
    if (direction < 0) {
        controls_.bikeTiltLeft = true;
        controls_.bikeTiltRight = false;
    } else if (direction > 0) {
        controls_.bikeTiltLeft = false;
        controls_.bikeTiltRight = true;
    }
}

BikeControls ControlInput::heldKeys() const {
    BikeControls keys;
    if (input_ == nullptr) {
        return keys;
    }
    keys.bikeBoost = isBoostPressed();
    // Derived from the boost key as well, so letting go of boost while the speed key is down does
    // not stop the speeding up.
    keys.bikeSpeedUp = isSpeedPressed() || keys.bikeBoost;
    keys.bikeBrake = isBrakePressed();
    keys.bikeTiltLeft = isTiltLeftPressed();
    keys.bikeTiltRight = isTiltRightPressed();
    return keys;
}

void ControlInput::applyHeldKeys() {
    const BikeControls now = heldKeys();
    // A held key sets its flag; letting go clears it. Flags the keys never touched stay with
    // the touches and the tilt.
    auto follow = [](bool& flag, bool held, bool heldBefore) {
        // The flag is cleared only in the frame the key goes up. In later frames held and
        // heldBefore are both false, and a flag set by a finger or the device passes through
        // unchanged.
        if (held) {
            flag = true;
        } else if (heldBefore) {
            flag = false;
        }
    };
    follow(controls_.bikeSpeedUp, now.bikeSpeedUp, keyFlags_.bikeSpeedUp);
    follow(controls_.bikeBrake, now.bikeBrake, keyFlags_.bikeBrake);
    follow(controls_.bikeBoost, now.bikeBoost, keyFlags_.bikeBoost);
    follow(controls_.bikeTiltLeft, now.bikeTiltLeft, keyFlags_.bikeTiltLeft);
    follow(controls_.bikeTiltRight, now.bikeTiltRight, keyFlags_.bikeTiltRight);
    if (now.bikeTiltLeft || now.bikeTiltRight) {
        // A key has no partial strength, so it replaces whatever factor a drag or the device left
        // behind.
        controls_.bikeTiltFactor = 1.0f;
    }
    // Must come last, since the follow calls compare against the previous frame's keys.
    keyFlags_ = now;
}

// Returns true for its three names in every scheme, even when no flag changes, because outside
// automatic rotation receiveInput2D reads the speed and brake buttons from the fingers. With
// automatic rotation, speeding up also tilts right and braking tilts left.
bool ControlInput::OnDriveButtonDown(std::string_view name) {
    if (ignoring()) {
        return false;
    }
    const bool automatic = scheme() == ControlScheme::RotateAutomatically;
    if (name == "InGameSpeedUpBtn") {
        if (automatic) {
            controls_.bikeSpeedUp = true;
            controls_.bikeTiltRight = true;
        }
        return true;
    }
    if (name == "InGameBrakeBtn") {
        if (automatic) {
            controls_.bikeBrake = true;
            controls_.bikeTiltLeft = true;
        }
        return true;
    }
    if (name == "InGameDragToTiltBtn") {
        dragToTilt = true;
        return true;
    }
    return false;
}

bool ControlInput::OnDriveButtonUp(std::string_view name) {
    if (ignoring()) {
        return false;
    }
    const bool automatic = scheme() == ControlScheme::RotateAutomatically;
    if (name == "InGameSpeedUpBtn") {
        if (automatic) {
            // Only the tilt is undone here. The touch pass resets bikeSpeedUp and bikeBrake by
            // itself, but leaves the tilt flags alone in this scheme.
            controls_.bikeTiltRight = false;
        }
        return true;
    }
    if (name == "InGameBrakeBtn") {
        if (automatic) {
            controls_.bikeTiltLeft = false;
        }
        return true;
    }
    if (name == "InGameDragToTiltBtn") {
        dragToTilt = false;
        return true;
    }
    return false;
}

void ControlInput::initInputSettingsIfNeeded() {
    // InputUpdate comes here each frame, so the fetched check keeps the settings from being read
    // again every time.
    if (settings_ != nullptr && !bindings_.settingsFetched()) {
        bindings_.initInputSettingsIfNeeded(*settings_);
        // Usable at once: a ride entered later re-reads them anyway, and a desktop player
        // should not find the keys dead until then.
        bindings_.updateControlsFromSettings();
    }
}

void ControlInput::updateControlsFromSettings() {
    // The settings must have been fetched before bindings can be derived from them; this makes the
    // call valid even ahead of the first InputUpdate.
    initInputSettingsIfNeeded();
    bindings_.updateControlsFromSettings();
}

// This and the queries below answer false without an input state, so callers need no check of
// their own.
bool ControlInput::isSpeedPressed() const {
    return input_ != nullptr && bindings_.isSpeedPressed(*input_);
}
bool ControlInput::wasSpeedPressed() const {
    return input_ != nullptr && bindings_.wasSpeedPressed(*input_);
}
bool ControlInput::isBrakePressed() const {
    return input_ != nullptr && bindings_.isBrakePressed(*input_);
}
bool ControlInput::isBoostPressed() const {
    return input_ != nullptr && bindings_.isBoostPressed(*input_);
}
bool ControlInput::isTiltLeftPressed() const {
    return input_ != nullptr && bindings_.isTiltLeftPressed(*input_);
}
bool ControlInput::isTiltRightPressed() const {
    return input_ != nullptr && bindings_.isTiltRightPressed(*input_);
}
bool ControlInput::wasPausePressed() const {
    return input_ != nullptr && bindings_.wasPausePressed(*input_);
}
bool ControlInput::wasRestartPressed() const {
    return input_ != nullptr && bindings_.wasRestartPressed(*input_);
}

}  // namespace Trelvex
