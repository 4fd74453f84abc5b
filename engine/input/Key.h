#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Keyboard keys by physical position (USB HID usage, the same numbers as SDL scancodes), so a
// binding means the same place on every layout. Any scancode fits; the names below are the
// ones the game and tools spell out.
enum class Key : int {
    Unknown = 0,
    A = 4,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Num1 = 30,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    Num0,
    Return = 40,
    Escape = 41,
    Backspace = 42,
    Tab = 43,
    Space = 44,
    Minus = 45,
    Equals = 46,
    F1 = 58,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Pause = 72,
    Insert = 73,
    Home = 74,
    PageUp = 75,
    Delete = 76,
    End = 77,
    PageDown = 78,
    Right = 79,
    Left = 80,
    Down = 81,
    Up = 82,
    KeypadEnter = 88,
    AcBack = 270,  // the Android back button
    LeftCtrl = 224,
    LeftShift = 225,
    LeftAlt = 226,
    RightCtrl = 228,
    RightShift = 229,
    RightAlt = 230,
};

constexpr int kKeyCount = 512;

// "Up", "W", "Space", "Escape", "Left Shift"… (SDL's key names, any letter case), plus a few
// spellings people type ("Esc", "Enter", "LeftShift", "Ctrl"). Empty for an unknown name.
std::optional<Key> keyFromName(std::string_view name);
std::string keyName(Key key);

}  // namespace engine
