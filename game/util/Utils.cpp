#include "game/util/Utils.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <vector>

namespace Trelvex {
namespace {

// The platform turns out-of-range and non-finite floats into the smallest 32-bit integer;
// keeping that (instead of undefined behaviour) makes a broken time visible on screen.
int32_t toInt32(float value) {
    // 2147483648 is exact as a float while the largest int32 is not, so the upper bound is tested
    // with >= against the power of two.
    if (!std::isfinite(value) || value >= 2147483648.0f || value < -2147483648.0f) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(value);
}

// Zero-padded to `width` digits, the minus sign in front of the padding.
std::string padded(int64_t value, int width) {
    // Callers pass at most 32-bit values or times of day, so negating in 64 bits cannot overflow.
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (static_cast<int>(digits.size()) < width) {
        digits.insert(0, static_cast<size_t>(width) - digits.size(), '0');
    }
    return value < 0 ? "-" + digits : digits;
}

std::string groupThousands(std::string_view integerDigits) {
    std::string out;
    const size_t n = integerDigits.size();
    for (size_t i = 0; i < n; ++i) {
        // A space goes in wherever the digits still to come are a multiple of three: for "1234567"
        // that is before the 2 and before the 5, giving "1 234 567".
        if (i > 0 && (n - i) % 3 == 0) {
            out += ' ';
        }
        out += integerDigits[i];
    }
    return out;
}

// Adds one to a string of decimal digits.
void incrementDigits(std::string& digits) {
    for (size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    // Reached only when every digit was 9 and is now 0: "99" became "00" and ends as "100".
    digits.insert(digits.begin(), '1');
}

// A decimal number held as text, so rounding and grouping work on digits and add no binary error.
// `integer` has no leading zeros except for a plain "0".
struct FixedDecimal {
    bool negative = false;
    std::string integer = "0";
    std::string fraction;  // exactly maxDecimals digits
};

// The value with `significant` significant digits, then rounded half away from zero to
// `maxDecimals` decimals.
FixedDecimal toFixed(double value, int significant, int maxDecimals) {
    FixedDecimal out;
    out.fraction.assign(static_cast<size_t>(maxDecimals), '0');
    // Non-finite values are written as zero, because printf would give "inf" or "nan" and the
    // digit parsing below needs a mantissa and an exponent.
    if (value == 0.0 || !std::isfinite(value)) {
        return out;
    }
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", significant - 1, std::fabs(value));
    // buf: d.ddddde[+-]xx
    std::string digits;
    const char* p = buf;
    for (; *p && *p != 'e'; ++p) {
        if (*p != '.')
            digits += *p;
    }
    const int exponent = std::atoi(p + 1);
    // value = digits * 10^(exponent - significant + 1); scale it to 10^-maxDecimals.
    const int shift = exponent - (static_cast<int>(digits.size()) - 1) + maxDecimals;
    std::string scaled;
    // For 2.25 with one decimal the digits are 2250000 and shift is 0 - 6 + 1 = -5. Dropping five
    // digits leaves "22", the first dropped digit is 5, and rounding up gives "23", read as 2.3.
    if (shift >= 0) {
        scaled = digits + std::string(static_cast<size_t>(shift), '0');
    } else {
        const size_t drop = static_cast<size_t>(-shift);
        // More digits to drop than exist means the value is below a tenth of the last decimal
        // place, so it cannot round up. When the counts are equal it still can: 0.05 with one
        // decimal becomes 0.1.
        if (drop > digits.size()) {
            scaled = "0";
        } else {
            const bool roundUp = digits[digits.size() - drop] >= '5';
            scaled = digits.substr(0, digits.size() - drop);
            if (scaled.empty())
                scaled = "0";
            if (roundUp)
                incrementDigits(scaled);
        }
    }
    const size_t minLength = static_cast<size_t>(maxDecimals) + 1;
    // Pads with zeros so at least one digit is left for the integer part: "1" with one decimal
    // becomes "01", read as 0.1.
    if (scaled.size() < minLength) {
        scaled.insert(0, minLength - scaled.size(), '0');
    }
    out.integer = scaled.substr(0, scaled.size() - static_cast<size_t>(maxDecimals));
    out.fraction = scaled.substr(scaled.size() - static_cast<size_t>(maxDecimals));
    const size_t firstNonZero = out.integer.find_first_not_of('0');
    out.integer = firstNonZero == std::string::npos ? "0" : out.integer.substr(firstNonZero);
    const bool isZero =
        out.integer == "0" && out.fraction.find_first_not_of('0') == std::string::npos;
    // A value that rounds to zero is written without a sign.
    out.negative = value < 0 && !isZero;
    return out;
}

std::string writeGrouped(const FixedDecimal& d, int minDecimals, bool withSign) {
    std::string fraction = d.fraction;
    // Trailing zeros go only down to minDecimals. With one optional decimal 2.0 is written "2",
    // with one fixed decimal "2.0".
    while (static_cast<int>(fraction.size()) > minDecimals && fraction.back() == '0') {
        fraction.pop_back();
    }
    std::string out = d.negative ? "-" : (withSign ? "+" : "");
    out += groupThousands(d.integer);
    if (!fraction.empty()) {
        out += '.';
        out += fraction;
    }
    return out;
}

// Integer text as the platform's int parser takes it: optional blanks and one sign.
int32_t parseVersionPiece(std::string_view piece, std::string_view whole) {
    while (!piece.empty() && (piece.front() == ' ' || piece.front() == '\t'))
        piece.remove_prefix(1);
    while (!piece.empty() && (piece.back() == ' ' || piece.back() == '\t')) piece.remove_suffix(1);
    // from_chars reads a minus sign but rejects a plus, so the plus is taken off first.
    if (!piece.empty() && piece.front() == '+')
        piece.remove_prefix(1);
    int32_t value = 0;
    auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    // Checking `end` refuses trailing characters such as "12a", and ec covers values that do not
    // fit 32 bits.
    if (piece.empty() || ec != std::errc() || end != piece.data() + piece.size()) {
        throw VersionFormatError("not a version number: \"" + std::string(whole) + "\"");
    }
    return value;
}

}  // namespace

std::string Utils::VersionInfo::ToString() const {
    return std::to_string(Major) + "." + std::to_string(Minor) + "." + std::to_string(Patch);
}

std::string Utils::formatRaceTime(float timeInSeconds, bool forceShowMinutes) {
    return raceTimeText(timeInSeconds, forceShowMinutes, true);
}

std::string Utils::raceTimeText(float timeInSeconds, bool forceShowMinutes, bool roundUp) {
    const float t = std::fabs(timeInSeconds);
    if (!std::isfinite(t) || t >= 2147483648.0f) {
        const int32_t broken = toInt32(t);
        return "0." + padded(broken, 2);
    }
    // The hundredths whose decimal reads back as the float nearest to it, compared with the
    // float itself: a time just over a star's limit then never reads as the limit (11.004
    // shows 11.01), and a limit typed as 10.3 still reads 10.30.
    const auto readsAs = [](int64_t h) {
        return static_cast<float>(static_cast<double>(h) / 100.0);
    };
    int64_t total = static_cast<int64_t>(std::floor(static_cast<double>(t) * 100.0));
    if (roundUp) {
        while (readsAs(total) < t) {
            ++total;
        }
        while (total > 0 && readsAs(total - 1) >= t) {
            --total;
        }
    } else {
        while (readsAs(total) > t) {
            --total;
        }
        while (readsAs(total + 1) <= t) {
            ++total;
        }
    }
    const int64_t minutes = total / 6000;
    const int64_t seconds = total / 100 % 60;
    const int64_t hundredths = total % 100;
    if (minutes > 0 || forceShowMinutes) {
        return padded(minutes, 1) + ":" + padded(seconds, 2) + "." + padded(hundredths, 2);
    }
    if (seconds <= 0) {
        return "0." + padded(hundredths, 2);
    }
    return padded(seconds, 1) + "." + padded(hundredths, 2);
}

std::string Utils::formatRaceTimeDifference(float timeDifference, bool invertColorsAndSign) {
    if (timeDifference == 0.0f) {
        return formatRaceTime(0.0f);
    }
    constexpr std::string_view faster = "<color=#00ff00>-";
    constexpr std::string_view slower = "<color=#ffb500>+";
    const bool negative = timeDifference < 0.0f;
    const bool readsFaster = negative != invertColorsAndSign;
    // Never better than it is: a gain is cut, a loss rounded up.
    return std::string(readsFaster ? faster : slower) +
           raceTimeText(timeDifference, false, !readsFaster) + "</color>";
}

std::string Utils::formatTimeEventExpiration(double secondsLeft) {
    // An event past its end shows zero rather than a clock running backwards.
    if (!(secondsLeft > 0.0)) {
        // The negated comparison is also true for NaN, which therefore counts as expired.
        secondsLeft = 0.0;
    }
    // The cap keeps infinity and huge values inside the int64 range before the cast.
    const auto whole = static_cast<int64_t>(std::floor(std::fmin(secondsLeft, 1e15)));
    // Whole days fall away here: 90000 seconds is 25 hours and shows as "01:00".
    const int64_t timeOfDay = whole % 86400;
    const int64_t hours = timeOfDay / 3600;
    const int64_t minutes = timeOfDay / 60 % 60;
    const int64_t seconds = timeOfDay % 60;
    if (secondsLeft < 60.0) {
        return padded(hours, 1) + ":" + padded(minutes, 2) + ":" + padded(seconds, 2);
    }
    if (secondsLeft < 3600.0) {
        return padded(hours, 1) + ":" + padded(minutes, 2);
    }
    return padded(hours, 2) + ":" + padded(minutes, 2);
}

std::string Utils::formatNumber(int num) {
    // Takes the integer path, so large values keep every digit instead of seven significant ones.
    return FormatNumber(static_cast<int64_t>(num), false);
}

std::string Utils::formatNumber(std::optional<int> num) {
    return num ? formatNumber(*num) : std::string();
}

std::string Utils::formatNumber(float num) {
    return FormatNumber(num, -1, false);
}

std::string Utils::formatNumber(std::optional<float> num) {
    return num ? formatNumber(*num) : std::string();
}

std::string Utils::FormatNumber(float num, int digits, bool withSign) {
    // 0 to 4 decimals are fixed; -1 and every other value mean "at most one".
    const bool fixed = digits >= 0 && digits <= 4;
    const int maxDecimals = fixed ? digits : 1;
    const int minDecimals = fixed ? digits : 0;
    // Seven significant digits: what a float holds, and what the platform prints of one.
    const FixedDecimal d = toFixed(static_cast<double>(num), 7, maxDecimals);
    return writeGrouped(d, minDecimals, withSign);
}

std::string Utils::FormatNumber(int64_t num, bool withSign) {
    FixedDecimal d;
    d.negative = num < 0;
    // Through unsigned so the smallest value has a positive counterpart.
    const uint64_t magnitude =
        d.negative ? uint64_t{0} - static_cast<uint64_t>(num) : static_cast<uint64_t>(num);
    d.integer = std::to_string(magnitude);
    return writeGrouped(d, 0, withSign);
}

std::string Utils::TrimNameToMaxChars(std::string_view name, int maxChars,
                                      std::string_view addToTrimmedEnd) {
    if (maxChars < 0) {
        maxChars = 0;
    }
    // Count code points so a name is never cut inside a character.
    size_t bytes = 0;
    int chars = 0;
    while (bytes < name.size() && chars < maxChars) {
        ++bytes;
        // Bytes of the form 10xxxxxx continue a UTF-8 character and are taken along with its first
        // byte, so "Zoé" counts as three characters in four bytes.
        while (bytes < name.size() && (static_cast<unsigned char>(name[bytes]) & 0xC0) == 0x80) {
            ++bytes;
        }
        ++chars;
    }
    // The suffix is added only when something was cut, and it does not count towards maxChars:
    // "Alexander" cut to 4 with "..." becomes "Alex...".
    if (bytes >= name.size()) {
        return std::string(name);
    }
    return std::string(name.substr(0, bytes)) + std::string(addToTrimmedEnd);
}

Utils::VersionInfo Utils::GetVersionInfo(std::string_view version) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    while (true) {
        const size_t dot = version.find('.', start);
        pieces.push_back(version.substr(start, dot == std::string_view::npos ? dot : dot - start));
        if (dot == std::string_view::npos)
            break;
        start = dot + 1;
    }
    VersionInfo info;
    // The loop pushes at least one piece even for an empty text, so index 0 exists; an empty piece
    // then throws.
    info.Major = parseVersionPiece(pieces[0], version);
    if (pieces.size() > 1)
        info.Minor = parseVersionPiece(pieces[1], version);
    if (pieces.size() > 2)
        info.Patch = parseVersionPiece(pieces[2], version);
    return info;
}

int Utils::CompareVersions(std::string_view a, std::string_view b) {
    return CompareVersions(GetVersionInfo(a), GetVersionInfo(b));
}

int Utils::CompareVersions(const VersionInfo& a, std::string_view b) {
    return CompareVersions(a, GetVersionInfo(b));
}

int Utils::CompareVersions(const VersionInfo& a, const VersionInfo& b) {
    // The defaulted comparison goes through the members in declaration order, so Major, Minor,
    // Patch must stay in that order in the struct.
    const auto order = a <=> b;
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

bool Utils::isSquareScreen(int width, int height) {
    if (height <= 0) {
        return false;
    }
    const float ratio = static_cast<float>(width) / static_cast<float>(height);
    return ratio > 0.9f && ratio < 1.11f;
}

bool Utils::isTablet(float dpi, int widthPixels, int heightPixels, std::string_view deviceModel) {
    // Without a positive dpi the size is unknown and only the model name decides. 2048 by 1536
    // pixels at 264 dpi has a 2560-pixel diagonal, about 9.7 inches, and counts as a tablet.
    if (dpi > 0.0f) {
        const double diagonal =
            std::hypot(static_cast<double>(widthPixels), static_cast<double>(heightPixels));
        if (diagonal / static_cast<double>(dpi) > 7.0) {
            return true;
        }
    }
    return deviceModel.find("iPad") != std::string_view::npos;
}

bool Utils::isKeyboardConnected(bool touchSupported, bool mousePresent) {
    return !touchSupported || mousePresent;
}

int Utils::GetSign(float value) {
    return value > 0.0f ? 1 : (value < 0.0f ? -1 : 0);
}

// 2.5 gives 2 and 3.5 gives 4. Values outside int32 and non-finite ones come back as the smallest
// int32.
int32_t Utils::RoundToInt(float value) {
    // nearbyint rounds halves to even in the default rounding mode.
    return toInt32(std::nearbyint(value));
}

}  // namespace Trelvex
