#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Trelvex {

// The rider's hats, stored as their numbers.
enum class PlayerDecoration : int32_t {
    BeachHat = 1,
    UnicornHat = 2,
    CrownHat = 3,
    DinosaurHat = 4,
    FlamingoHat = 5,
    GladiatorHat = 6,
    KnightHat = 7,
    MongolianHat = 8,
    PharaohHat = 9,
    FeatherHat = 10,
    CowboyHat = 11,
    WizardHat = 12,
};
inline constexpr int32_t LAST_PLAYER_DECORATION = 12;

// Whether a saved number names one of the hats above.
inline constexpr bool isKnownDecoration(int32_t value) {
    return value >= 1 && value <= LAST_PLAYER_DECORATION;
}

// A decoration list kept twice: as the saved text ("3,7") and decoded. Every operation decodes
// first when the decoded list is still empty and writes the text back after a change.
struct PlayerDecorationSerializer final {
    using List = std::vector<PlayerDecoration>;
    static void DeserializeDecorationsIfNecessary(List& list, const std::string& text);
    static void SerializedDecorations(const List& list, std::string& text);
    static void AddDecoration(PlayerDecoration deco, List& list, std::string& text);
    static void RemoveDecoration(PlayerDecoration deco, List& list, std::string& text);
    static bool HasDecoration(PlayerDecoration deco, List& list, const std::string& text);
    static bool HasDecorations(List& list, const std::string& text);
    static const List& GetDecorations(const List& list) { return list; }
    // Drops the numbers of hats this game does not know (a save of a newer version, an edited
    // file) from a saved list, which else would show a hat that is not there or sell one twice;
    // returns the pieces dropped. Pieces that are no numbers stay: decoding skips them anyway.
    static std::vector<std::string> DropUnknownDecorations(std::string& text);
};

}  // namespace Trelvex
