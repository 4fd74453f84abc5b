/*
 * Reads the stored scheme number and checks its range before casting, so callers get a
 * ControlScheme within the accepted bounds.
 */
#include "game/input/ControlSchemePreference.h"

#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"

namespace Trelvex {

ControlScheme LoadControlScheme(const engine::Preferences& preferences) {
    constexpr int kDefault = static_cast<int>(ControlScheme::ButtonsInverted);
    const int stored = preferences.getInt(CONTROL_SCHEME_PREFERENCE, kDefault);
    // The check relies on TiltToRotate and ButtonsInverted being the lowest and highest schemes. A
    // scheme added outside them would be rejected until these bounds move.
    if (stored < static_cast<int>(ControlScheme::TiltToRotate) ||
        stored > static_cast<int>(ControlScheme::ButtonsInverted)) {
        engine::Log::warning("ControlScheme preference " + std::to_string(stored) +
                             " names no scheme; using the default");
        return ControlScheme::ButtonsInverted;
    }
    return static_cast<ControlScheme>(stored);
}

}  // namespace Trelvex
