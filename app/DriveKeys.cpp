/*
 * Merges three sources for each drive control, two keys and one on-screen button, so that
 * whichever is held switches the control on.
 */
#include "DriveKeys.h"

#include "engine/input/InputState.h"

namespace Trelvex {

BikeControls driveKeysToControls(const engine::InputState& input,
                                 const std::map<std::string, bool>& heldButtons, bool throttle) {
    using engine::Key;
    auto held = [&](Key a, Key b, const char* button) {
        // The map is const and a button has no entry until its first press, so a missing name
        // counts as not held.
        auto it = heldButtons.find(button);
        return input.key(a) || input.key(b) || (it != heldButtons.end() && it->second);
    };
    BikeControls c;
    c.bikeSpeedUp = throttle || held(Key::Up, Key::W, "InGameSpeedUpBtn");
    c.bikeBrake = held(Key::Down, Key::S, "InGameBrakeBtn");
    c.bikeBoost = held(Key::Space, Key::LeftShift, "InGameBoostBtn");
    c.bikeTiltLeft = held(Key::Left, Key::A, "InGameTiltLeftBtn");
    c.bikeTiltRight = held(Key::Right, Key::D, "InGameTiltRightBtn");
    return c;
}

}  // namespace Trelvex
