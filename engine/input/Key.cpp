/*
 * Converts between key names and Key values. keyFromName tries a short table of common spellings
 * before asking SDL, and keyName goes the other way through SDL alone, so a name it returns may
 * differ from the spelling that was looked up.
 */
#include "engine/input/Key.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

namespace engine {

// Checking A and Z covers the letters between them, since they count up by one from 4 to 29.
static_assert(static_cast<int>(Key::A) == SDL_SCANCODE_A);
static_assert(static_cast<int>(Key::Z) == SDL_SCANCODE_Z);
static_assert(static_cast<int>(Key::Num0) == SDL_SCANCODE_0);
static_assert(static_cast<int>(Key::Escape) == SDL_SCANCODE_ESCAPE);
static_assert(static_cast<int>(Key::Space) == SDL_SCANCODE_SPACE);
static_assert(static_cast<int>(Key::F12) == SDL_SCANCODE_F12);
static_assert(static_cast<int>(Key::Up) == SDL_SCANCODE_UP);
static_assert(static_cast<int>(Key::Left) == SDL_SCANCODE_LEFT);
static_assert(static_cast<int>(Key::AcBack) == SDL_SCANCODE_AC_BACK);
static_assert(static_cast<int>(Key::RightAlt) == SDL_SCANCODE_RALT);
static_assert(kKeyCount == SDL_NUM_SCANCODES);

namespace {

// tolower is undefined for negative values, hence the unsigned char parameter.
std::string lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

struct Alias {
    const char* name;
    Key key;
};

// Names must be lower case here, because they are compared with the lowered input. Plain "shift",
// "ctrl" and "alt" mean the left-hand key.
constexpr Alias kAliases[] = {
    {"esc", Key::Escape},          {"enter", Key::Return},
    {"leftshift", Key::LeftShift}, {"rightshift", Key::RightShift},
    {"shift", Key::LeftShift},     {"leftctrl", Key::LeftCtrl},
    {"rightctrl", Key::RightCtrl}, {"ctrl", Key::LeftCtrl},
    {"leftalt", Key::LeftAlt},     {"rightalt", Key::RightAlt},
    {"alt", Key::LeftAlt},         {"uparrow", Key::Up},
    {"downarrow", Key::Down},      {"leftarrow", Key::Left},
    {"rightarrow", Key::Right},    {"back", Key::AcBack},
};

}  // namespace

std::optional<Key> keyFromName(std::string_view name) {
    if (name.empty())
        return std::nullopt;
    const std::string wanted = lower(name);
    for (const Alias& alias : kAliases) {
        if (wanted == alias.name)
            return alias.key;
    }
    // SDL ignores case itself, so it gets the name as given.
    const SDL_Scancode code = SDL_GetScancodeFromName(std::string(name).c_str());
    if (code == SDL_SCANCODE_UNKNOWN)
        return std::nullopt;
    return static_cast<Key>(code);
}

std::string keyName(Key key) {
    const int code = static_cast<int>(key);
    // Unknown (0), negative codes and codes from 512 up give an empty name.
    if (code <= 0 || code >= kKeyCount)
        return "";
    return SDL_GetScancodeName(static_cast<SDL_Scancode>(code));
}

}  // namespace engine
