/*
 * Checks the text tables in assets/loc against the game's own files and against each other. One
 * test scans the sources and screen layouts for keys written as literals and looks each up in the
 * English table; the other holds every other table to the English keys and placeholders. No game
 * code runs apart from the table loader, and English is the reference in both tests, so either
 * stops at once if it fails to load.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "game/util/Localize.h"

// GCC 12 with the sanitizers at -O2 (the asan preset) warns that std::regex's own
// std::function members may be used uninitialised: a false alarm inside the library.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <regex>
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

namespace Trelvex {
namespace {

// The root is fixed when the test is built, so the files are found from any working directory.
std::filesystem::path source() {
    return std::filesystem::path(TRELVEX_SOURCE_DIR);
}

// Reads the bytes unchanged. A file that cannot be opened gives an empty string, which adds no
// keys.
std::string readAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Keys the code names as literals: Localize("key"), localize("key"), text("key", …) and the
// "…Key": "key" entries of the screen layouts.
std::set<std::string> keysNamedInTheGame() {
    std::set<std::string> keys;
    // Each alternative has its own group. The word boundary keeps a call such as context("a", b)
    // from counting as text("a", b). Keys put together at run time do not match.
    const std::regex call(R"re(\b[Ll]ocalize\(\s*"([^"]+)"\s*\)|\btext\(\s*"([^"]+)"\s*,)re");
    // The property name may be just "key" or end in it, as in "titleKey". An empty value is not
    // collected.
    const std::regex layout(R"re("[a-zA-Z]*[Kk]ey"\s*:\s*"([^"]+)")re");
    for (const auto& entry : std::filesystem::recursive_directory_iterator(source() / "game")) {
        const auto ext = entry.path().extension();
        if (ext != ".cpp" && ext != ".h") {
            continue;
        }
        // The match iterators point into this string, so it must be a named variable that outlives
        // the loop.
        const std::string text = readAll(entry.path());
        for (std::sregex_iterator m(text.begin(), text.end(), call), end; m != end; ++m) {
            // Group 1 is set for a localize call and group 2 for a text call, never both.
            keys.insert((*m)[1].matched ? (*m)[1].str() : (*m)[2].str());
        }
    }
    // Walking a folder that does not exist would throw, so a tree without layouts is passed over.
    if (std::filesystem::exists(source() / "assets" / "ui")) {
        for (const auto& entry :
             std::filesystem::recursive_directory_iterator(source() / "assets" / "ui")) {
            if (entry.path().extension() != ".json") {
                continue;
            }
            const std::string text = readAll(entry.path());
            for (std::sregex_iterator m(text.begin(), text.end(), layout), end; m != end; ++m) {
                keys.insert((*m)[1].str());
            }
        }
    }
    return keys;
}

TEST(LocalisationTable, HoldsEveryKeyTheGameNames) {
    std::string error;
    const auto table = Localization::loadFile(source() / "assets" / "loc" / "en.json", &error);
    ASSERT_TRUE(table) << error;
    const std::set<std::string> named = keysNamedInTheGame();
    // Guards against a scan that matches nothing, with which the loop below would pass without
    // checking a key.
    EXPECT_GT(named.size(), 20u) << "the scan finds the game's keys";
    for (const std::string& key : named) {
        EXPECT_TRUE(table->has(key)) << "missing in assets/loc/en.json: " << key;
    }
}

// Every table of another language holds the same keys, with the same placeholders.
TEST(LocalisationTable, EveryLanguageHasTheSameKeysAndPlaceholders) {
    std::string error;
    const auto english = Localization::loadFile(source() / "assets" / "loc" / "en.json", &error);
    ASSERT_TRUE(english) << error;
    const std::regex placeholder(R"(\{\d+\})");
    // Collects a set, so order and repeats do not count: "{1} of {0}" equals "{0} of {1}", which
    // lets a translation change its word order.
    auto placeholders = [&](const std::string& text) {
        std::set<std::string> out;
        for (std::sregex_iterator m(text.begin(), text.end(), placeholder), end; m != end; ++m) {
            out.insert(m->str());
        }
        return out;
    };
    for (const auto& entry : std::filesystem::directory_iterator(source() / "assets" / "loc")) {
        if (entry.path().filename() == "en.json" || entry.path().extension() != ".json") {
            continue;
        }
        // Adds the file name to failures in this round, since the key alone does not tell the
        // language.
        SCOPED_TRACE(entry.path().filename().string());
        const auto other = Localization::loadFile(entry.path(), &error);
        ASSERT_TRUE(other) << error;
        // Equality works both ways: a key that English lacks fails just as a missing one does.
        EXPECT_EQ(other->keys(), english->keys());
        for (const std::string& key : english->keys()) {
            EXPECT_EQ(placeholders(other->Localize(key)), placeholders(english->Localize(key)))
                << key;
        }
    }
}

}  // namespace
}  // namespace Trelvex
