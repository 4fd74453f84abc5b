#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class InputState;
}

namespace Trelvex {

class SettingsProvider;

// What a remap did.
struct RemapResult {
    enum class Outcome { Changed, Unchanged, Swapped, Refused };
    Outcome outcome = Outcome::Refused;
    // With Swapped: the binding that had the value before and now has the old one.
    std::string swappedWith;
};

// Binds `setting` to `value`. A value another binding of the same device already has is not
// left on both: the two bindings trade values, so every action keeps a key of its own. A
// value that names no key or control of that device is refused and nothing changes.
RemapResult remapBinding(SettingsProvider& settings, std::string_view setting,
                         std::string_view value);

// Every binding back to its default.
void resetAllBindings(SettingsProvider& settings);

// The key (keyboard) or controller control that went down in this frame, as a binding value;
// none when nothing did. Escape is never taken for the keyboard: it leaves the screen.
std::optional<std::string> pressedBindingValue(const engine::InputState& input, bool keyboard);

}  // namespace Trelvex
