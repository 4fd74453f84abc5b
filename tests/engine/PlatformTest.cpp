/*
 * Checks the engine's platform helpers: file storage, preferences, encodings and seeded random
 * numbers. Tests that touch the disk work in a TempFolder and read back through the same classes
 * that wrote. The storage test injects a failure into each stage of a write, and the preferences
 * test opens the same folder twice to imitate a restart.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/Encoding.h"
#include "engine/platform/FileStorage.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Random.h"

namespace {

// The name is built from the random seed and the test name, so it can repeat between runs and does
// repeat within a loop. Clearing the path first makes each use start empty.
struct TempFolder {
    std::filesystem::path path;
    TempFolder() {
        path =
            std::filesystem::temp_directory_path() /
            ("trelvex-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempFolder() { std::filesystem::remove_all(path); }
};

TEST(FileStorage, FailedWriteAtAnyStageKeepsOldFile) {
    using Stage = engine::FileStorage::Stage;
    for (Stage failing : {Stage::Open, Stage::Write, Stage::Sync, Stage::Rename}) {
        TempFolder dir;
        engine::FileStorage storage(dir.path);
        ASSERT_TRUE(storage.write("save.dat", "old content"));
        // Installed after the first write, so that one succeeds and leaves content to protect.
        // Returning true makes the given stage fail.
        storage.setFaultInjectorForTesting([&](Stage s) { return s == failing; });
        EXPECT_FALSE(storage.write("save.dat", "new content that never lands"));
        EXPECT_FALSE(storage.error().empty());
        EXPECT_EQ(storage.read("save.dat").value_or(""), "old content");
        // No temp files are left behind.
        size_t files = 0;
        for (auto& entry : std::filesystem::directory_iterator(dir.path)) {
            (void)entry;
            ++files;
        }
        // The one file is save.dat itself.
        EXPECT_EQ(files, 1u) << static_cast<int>(failing);
    }
}

TEST(FileStorage, WriteIntoMissingFolderCreatesIt) {
    TempFolder dir;
    engine::FileStorage storage(dir.path / "nested");
    EXPECT_TRUE(storage.write("a.txt", "x"));
    EXPECT_EQ(storage.read("a.txt").value_or(""), "x");
    EXPECT_FALSE(storage.read("missing.txt").has_value());
}

TEST(Preferences, SurviveARestartWithTheirTypes) {
    TempFolder dir;
    {
        engine::FileStorage storage(dir.path);
        engine::Preferences prefs(storage);
        prefs.setInt("terms-accepted", 1);
        prefs.setFloat("volume", 0.25f);
        prefs.setString("savegamehash", "abc");
    }
    engine::FileStorage storage(dir.path);
    engine::Preferences prefs(storage);
    EXPECT_EQ(prefs.getInt("terms-accepted"), 1);
    EXPECT_FLOAT_EQ(prefs.getFloat("volume"), 0.25f);
    EXPECT_EQ(prefs.getString("savegamehash"), "abc");
    EXPECT_EQ(prefs.getInt("savegamehash", 7), 7);  // wrong type reads the fallback
    EXPECT_FALSE(prefs.hasKey("missing"));
}

TEST(Encoding, Base64RoundTripAndStrictDecode) {
    // Lengths 0 to 6 cover each padding case. The last string gives its length explicitly, since
    // it begins with a zero byte.
    for (std::string s : std::initializer_list<std::string>{"", "f", "fo", "foo", "foob", "fooba",
                                                            "foobar", std::string("\0\xff", 2)}) {
        // A failed decode yields "!", which equals none of the inputs, so even the empty string
        // cannot hide a failure.
        EXPECT_EQ(engine::base64Decode(engine::base64Encode(s)).value_or("!"), s);
    }
    EXPECT_EQ(engine::base64Encode("foobar"), "Zm9vYmFy");
    // Refused in turn: a length that is not a multiple of four, data after padding, and a
    // character outside the alphabet.
    EXPECT_FALSE(engine::base64Decode("Zm9").has_value());
    EXPECT_FALSE(engine::base64Decode("Zm=v").has_value());
    EXPECT_FALSE(engine::base64Decode("Zm9v!A==").has_value());
    EXPECT_EQ(engine::sha1Hex("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_TRUE(engine::isValidUtf8("gr\xc3\xbc\xc3\x9f"));
    // A lead byte with its continuation byte missing.
    EXPECT_FALSE(engine::isValidUtf8("\xc3"));
}

TEST(Random, SameSeedSameSequence) {
    engine::Random a(42), b(42);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(a.range(0, 1000), b.range(0, 1000));
    }
}

}  // namespace
