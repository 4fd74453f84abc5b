/*
 * Pins the exact results of the static helpers in Utils that turn times, numbers, names and
 * versions into text, and of a few that round or classify values. The first test is one table:
 * each row pairs a call with the text it must give, and a single loop runs the rows. Version
 * results are a number, an object or an exception, so two small helpers turn them into strings
 * that fit the same table. The other two tests compare integers and booleans directly. The tests
 * share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "game/util/Utils.h"

namespace Trelvex {
namespace {

// Holds the call itself and not its result, so a formatter runs when the loop reaches its row and
// not while the table is being built.
struct TextCase {
    // Printed when the row fails. Labels need not be unique: "not a number" names both a race time
    // and a version, and the expected text tells them apart.
    const char* what;
    std::function<std::string()> actual;
    std::string expected;
};

// Turns the comparison result into text for the table. The rows expect exactly -1, 0 or 1, so a
// comparison that returned a plain difference, such as -15 for 35 against 50, would fail even
// though its sign is right.
std::string compare(const char* a, const char* b) {
    return std::to_string(Utils::CompareVersions(a, b));
}

// Gives the parsed version as text, or the name of the exception if the input is rejected, so good
// and bad input can stand in the same table. Another type of exception is not caught here: it
// would leave the test body and end the table at that row.
std::string parsed(const char* version) {
    try {
        return Utils::GetVersionInfo(version).ToString();
    } catch (const VersionFormatError&) {
        return "VersionFormatError";
    }
}

// Every text the player reads about times, numbers and versions, in one table.
TEST(FormattingTest, TextsOfTimesNumbersAndVersions) {
    using U = Utils;
    // Several rows depend on how a float is stored. 10.3f is really about 10.3000002, so rounding
    // its exact value up would show 10.31, yet 10.30 is expected; the next float above 11, about
    // 11.000001, must still show 11.01. Likewise 1234.45f is stored as about 1234.44995, and "1
    // 234.5" comes out only if the number is first read as 1234.45 and its half then rounded away
    // from zero. Keep these rows when changing the rounding, since rounder inputs would not notice
    // the difference.
    const TextCase cases[] = {
        // Race times round up to the hundredth: a shown time never reads better than the
        // float that is scored, and a limit reads as it was written.
        {"0.58 s", [] { return U::formatRaceTime(0.58f); }, "0.58"},
        {"12.049 s", [] { return U::formatRaceTime(12.049f); }, "12.05"},
        {"12.349 s", [] { return U::formatRaceTime(12.349f); }, "12.35"},
        {"11.004 s misses the 11.00 star", [] { return U::formatRaceTime(11.004f); }, "11.01"},
        {"11.00 s exactly", [] { return U::formatRaceTime(11.0f); }, "11.00"},
        {"one float above 11", [] { return U::formatRaceTime(std::nextafter(11.0f, 12.0f)); },
         "11.01"},
        {"a limit of 10.3", [] { return U::formatRaceTime(10.3f); }, "10.30"},
        {"a limit of 0.07", [] { return U::formatRaceTime(0.07f); }, "0.07"},
        {"59.999 s carries into a minute", [] { return U::formatRaceTime(59.999f); }, "1:00.00"},
        {"599.991 s", [] { return U::formatRaceTime(599.991f); }, "10:00.00"},
        {"cut down on request", [] { return U::raceTimeText(12.349f, false, false); }, "12.34"},
        {"65.3 s", [] { return U::formatRaceTime(65.3f); }, "1:05.30"},
        {"7.5 s forced minutes", [] { return U::formatRaceTime(7.5f, true); }, "0:07.50"},
        {"negative time", [] { return U::formatRaceTime(-7.5f); }, "7.50"},
        {"zero", [] { return U::formatRaceTime(0.0f); }, "0.00"},
        {"ten minutes", [] { return U::formatRaceTime(600.0f); }, "10:00.00"},
        {"not a number", [] { return U::formatRaceTime(std::numeric_limits<float>::quiet_NaN()); },
         "0.-2147483648"},
        // Differences.
        {"difference 0", [] { return U::formatRaceTimeDifference(0.0f); }, "0.00"},
        {"faster", [] { return U::formatRaceTimeDifference(-1.5f); },
         "<color=#00ff00>-1.50</color>"},
        {"faster inverted", [] { return U::formatRaceTimeDifference(-1.5f, true); },
         "<color=#ffb500>+1.50</color>"},
        {"slower", [] { return U::formatRaceTimeDifference(62.25f); },
         "<color=#ffb500>+1:02.25</color>"},
        {"slower inverted", [] { return U::formatRaceTimeDifference(0.5f, true); },
         "<color=#00ff00>-0.50</color>"},
        // A gain is cut and a loss rounded up, so neither reads better than it is.
        {"a hair slower", [] { return U::formatRaceTimeDifference(0.004f); },
         "<color=#ffb500>+0.01</color>"},
        {"a hair faster", [] { return U::formatRaceTimeDifference(-0.016f); },
         "<color=#00ff00>-0.01</color>"},
        {"a hair faster inverted", [] { return U::formatRaceTimeDifference(-0.016f, true); },
         "<color=#ffb500>+0.02</color>"},
        // Event count-down.
        {"45 s left", [] { return U::formatTimeEventExpiration(45.9); }, "0:00:45"},
        {"125 s left", [] { return U::formatTimeEventExpiration(125); }, "0:02"},
        {"3700 s left", [] { return U::formatTimeEventExpiration(3700); }, "01:01"},
        {"25 h left wraps", [] { return U::formatTimeEventExpiration(90000); }, "01:00"},
        {"past the end", [] { return U::formatTimeEventExpiration(-5); }, "0:00:00"},
        // Grouped numbers.
        {"signed million", [] { return U::FormatNumber(1234567.0f, 0, true); }, "+1 234 567"},
        {"exact int form", [] { return U::FormatNumber(int64_t{123456789}, false); },
         "123 456 789"},
        {"negative one decimal", [] { return U::FormatNumber(-1234.5f, 1, false); }, "-1 234.5"},
        {"fixed decimals", [] { return U::FormatNumber(3.0f, 2, false); }, "3.00"},
        {"four decimals", [] { return U::FormatNumber(0.5f, 4, false); }, "0.5000"},
        {"half away from zero", [] { return U::FormatNumber(2.25f, -1, false); }, "2.3"},
        {"seven digits decide", [] { return U::FormatNumber(1234.45f, -1, false); }, "1 234.5"},
        {"other digits, carry", [] { return U::FormatNumber(2.96f, 7, false); }, "3"},
        {"rounds to zero unsigned", [] { return U::FormatNumber(-0.04f, -1, false); }, "0"},
        {"signed zero", [] { return U::FormatNumber(0.0f, 0, true); }, "+0"},
        {"negative never +", [] { return U::FormatNumber(-2.0f, 0, true); }, "-2"},
        {"small int", [] { return U::formatNumber(150); }, "150"},
        {"thousand", [] { return U::formatNumber(1000); }, "1 000"},
        {"negative int", [] { return U::formatNumber(-1234567); }, "-1 234 567"},
        {"float no decimal", [] { return U::formatNumber(12.0f); }, "12"},
        {"float one decimal", [] { return U::formatNumber(12.34f); }, "12.3"},
        {"absent int", [] { return U::formatNumber(std::optional<int>()); }, ""},
        {"present float", [] { return U::formatNumber(std::optional<float>(2500.5f)); }, "2 500.5"},
        // Names.
        {"long name", [] { return U::TrimNameToMaxChars("Maximilian Rider", 11, ".."); },
         "Maximilian .."},
        {"short name", [] { return U::TrimNameToMaxChars("Short", 11, ".."); }, "Short"},
        {"exact length", [] { return U::TrimNameToMaxChars("Elevenchars", 11, ".."); },
         "Elevenchars"},
        {"absent name", [] { return U::TrimNameToMaxChars("", 11, ".."); }, ""},
        {"cut by characters",
         [] { return U::TrimNameToMaxChars("J\u00fcrgen M\u00fcller", 9, ".."); },
         "J\u00fcrgen M\u00fc.."},
        // Versions.
        {"1.2 vs 1.2.0", [] { return compare("1.2", "1.2.0"); }, "0"},
        {"35.2.1 vs 50.0.0", [] { return compare("35.2.1", "50.0.0"); }, "-1"},
        {"7.0.10 vs 7.0.9", [] { return compare("7.0.10", "7.0.9"); }, "1"},
        {"2 vs 1.99.99", [] { return compare("2", "1.99.99"); }, "1"},
        {"major only", [] { return parsed("3"); }, "3.0.0"},
        {"fourth piece ignored", [] { return parsed("1.2.3.4"); }, "1.2.3"},
        {"not a number", [] { return parsed("1.x"); }, "VersionFormatError"},
        {"empty piece", [] { return parsed("1..2"); }, "VersionFormatError"},
        {"empty text", [] { return parsed(""); }, "VersionFormatError"},
    };
    for (const auto& c : cases) {
        // EXPECT and not ASSERT, so one wrong row does not hide the rows after it.
        EXPECT_EQ(c.actual(), c.expected) << c.what;
    }
}

// A half goes to the even neighbour, so halves do not all drift the same way.
TEST(FormattingTest, MillisecondsRoundHalvesToEven) {
    // This line and the next work as a pair: rounding halves up would give 3 and 4, cutting the
    // fraction would give 2 and 3, and only rounding to even gives 2 and 4.
    EXPECT_EQ(Utils::RoundToInt(2.5f), 2);
    EXPECT_EQ(Utils::RoundToInt(3.5f), 4);
    // Rounding halves away from zero would give -3 here.
    EXPECT_EQ(Utils::RoundToInt(-2.5f), -2);
    // Just past the half, the nearest integer wins, although 12 is the even one.
    EXPECT_EQ(Utils::RoundToInt(12.51f), 13);
}

// The helpers take screen size, density, device name and flags as arguments, so no window or
// device is needed.
TEST(FormattingTest, ScreenShapeAndSign) {
    EXPECT_TRUE(Utils::isSquareScreen(1000, 1000));
    EXPECT_FALSE(Utils::isSquareScreen(900, 1000));  // exactly 0.9 is not square
    EXPECT_FALSE(Utils::isSquareScreen(1920, 1080));
    // A height of zero leaves no ratio to judge, and the answer must be false.
    EXPECT_FALSE(Utils::isSquareScreen(100, 0));
    // The size is the diagonal in pixels divided by the dpi: 2048 by 1536 has a diagonal of 2560,
    // and 2560 / 264 is about 9.7. The device name is neutral, so the size has to decide.
    EXPECT_TRUE(Utils::isTablet(264.0f, 2048, 1536, "Some Device"));  // 9.7 inch
    // The diagonal is about 2203 pixels, and 2203 / 460 is about 4.8. It has more pixels across
    // than many small screens, so density must count.
    EXPECT_FALSE(Utils::isTablet(460.0f, 1920, 1080, "Some Phone"));  // 4.8 inch
    // A density of zero cannot be divided by, so the name has to settle it.
    EXPECT_TRUE(Utils::isTablet(0.0f, 1920, 1080, "iPad13,1"));       // no dpi, by name
    // Of the three combinations checked, false comes only from a true first flag with a false
    // second one.
    EXPECT_TRUE(Utils::isKeyboardConnected(false, false));
    EXPECT_FALSE(Utils::isKeyboardConnected(true, false));
    EXPECT_TRUE(Utils::isKeyboardConnected(true, true));
    // A small fraction must keep its sign: converting to int before the test would turn -0.1 into
    // 0.
    EXPECT_EQ(Utils::GetSign(-0.1f), -1);
    EXPECT_EQ(Utils::GetSign(0.0f), 0);
    EXPECT_EQ(Utils::GetSign(3.0f), 1);
}

}  // namespace
}  // namespace Trelvex
