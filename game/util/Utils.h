#pragma once
#include <compare>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Trelvex {

// A version string that is not three dot-separated integers.
class VersionFormatError final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Small helpers every part of the game uses: how times and numbers are written on screen, how
// versions compare, screen shape. Delayed work lives in DelayedExecutions, localised texts in
// Localization, the dialog animation in DialogAnimation.
class Utils final {
public:
    Utils() = delete;

    struct VersionInfo {
        int32_t Major = 0;
        int32_t Minor = 0;
        int32_t Patch = 0;
        auto operator<=>(const VersionInfo&) const = default;
        // "Major.Minor.Patch"
        std::string ToString() const;
    };

    // Minutes, seconds and hundredths, sign dropped, rounded up to the hundredth so that a
    // shown time never reads better than the float it stands for: 0.58 -> "0.58",
    // 11.004 -> "11.01", 65.3 -> "1:05.30", 7.5 forced -> "0:07.50".
    static std::string formatRaceTime(float timeInSeconds, bool forceShowMinutes = false);
    // The same, cut down instead of rounded up when `roundUp` is false.
    static std::string raceTimeText(float timeInSeconds, bool forceShowMinutes, bool roundUp);
    // A signed, coloured difference for rich text; green "-" is faster unless inverted.
    static std::string formatRaceTimeDifference(float timeDifference,
                                                bool invertColorsAndSign = false);
    // The time left in an event as a clock text: "H:mm:ss" under a minute, "H:mm" under an
    // hour, "HH:mm" from an hour on (hours of the day, so a day and more wraps round).
    static std::string formatTimeEventExpiration(double secondsLeft);

    // Whole numbers grouped by thousands with single spaces; floats with at most one decimal
    // and none when it is zero. An absent number is the empty text.
    static std::string formatNumber(int num);
    static std::string formatNumber(std::optional<int> num);
    static std::string formatNumber(float num);
    static std::string formatNumber(std::optional<float> num);
    // Grouped by thousands with single spaces, `digits` decimals (0 to 4), or at most one
    // decimal for -1 and any other value. Halves round away from zero on the float's seven
    // significant digits, as the platform's number formatting does: 2.25 -> "2.3".
    static std::string FormatNumber(float num, int digits, bool withSign);
    // The exact whole-number form (a float would lose digits above 16 777 216).
    static std::string FormatNumber(int64_t num, bool withSign);

    // Cuts a name to maxChars characters (UTF-8 code points) and appends the suffix; shorter
    // names come back unchanged.
    static std::string TrimNameToMaxChars(std::string_view name, int maxChars,
                                          std::string_view addToTrimmedEnd);

    // Parses "1", "1.2", "1.2.3" (pieces beyond the third are ignored). Throws VersionFormatError
    // for a piece that is not an integer.
    static VersionInfo GetVersionInfo(std::string_view version);
    // -1, 0 or 1; numbers, not texts, are compared ("7.0.10" > "7.0.9", "1.2" == "1.2.0").
    static int CompareVersions(std::string_view a, std::string_view b);
    static int CompareVersions(const VersionInfo& a, std::string_view b);
    static int CompareVersions(const VersionInfo& a, const VersionInfo& b);

    // Width to height strictly between 0.9 and 1.11.
    static bool isSquareScreen(int width, int height);
    // A diagonal over 7 inches (when the dpi is known), or a model name containing "iPad".
    static bool isTablet(float dpi, int widthPixels, int heightPixels,
                         std::string_view deviceModel);
    // Devices without touch always have a keyboard; touch devices when a mouse is present.
    static bool isKeyboardConnected(bool touchSupported, bool mousePresent);
    static int GetSign(float value);

    // Nearest integer with halves to even, as the ride clock turns seconds into milliseconds.
    static int32_t RoundToInt(float value);
};

}  // namespace Trelvex
