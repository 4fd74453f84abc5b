/*
 * Covers the lookup table behind the game's texts: building it from JSON, looking keys up, and
 * filling numbered placeholders. Loading reports failure through an empty result plus an error
 * text, whereas a lookup does not fail: an unknown key comes back as its own text and is logged
 * once.
 */
#include <gtest/gtest.h>

#include "engine/platform/Log.h"
#include "game/util/Localize.h"

namespace Trelvex {
namespace {

TEST(LocalizeTest, ReplacesNewlineMarkersAndFallsBackToTheKey) {
    std::string error;
    // In the JSON the marker is an escaped backslash followed by n, so the parsed value holds
    // those two characters and no line break; the table has to turn them into one, as it does
    // <br>.
    auto table = Localization::fromJson(R"({"two": "one\\ntwo<br>three", "plain": "x"})", &error);
    ASSERT_TRUE(table) << error;
    EXPECT_EQ(table->Localize("two"), "one\ntwo\nthree");
    EXPECT_EQ(table->Localize("plain"), "x");

    engine::LogCapture log;
    EXPECT_EQ(table->Localize("missingKey"), "missingKey");
    EXPECT_EQ(table->Localize("missingKey"), "missingKey");
    // Needed before the comparison below: with no entry at all, find and rfind would both return
    // npos and agree.
    EXPECT_TRUE(log.contains("missingKey"));
    // Reported once, not every frame a label asks for it.
    EXPECT_EQ(log.text().find("missingKey"), log.text().rfind("missingKey"));
}

TEST(LocalizeTest, RejectsTablesThatAreNotKeyToText) {
    std::string error;
    EXPECT_FALSE(Localization::fromJson("[1, 2]", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(Localization::fromJson(R"({"a": 5})", &error));
    // The message has to name the key whose value is not a text.
    EXPECT_NE(error.find("\"a\""), std::string::npos);
    EXPECT_FALSE(Localization::fromJson("{\"a\": ", &error));
    EXPECT_FALSE(Localization::loadFile("/nonexistent/en.json", &error));
}

TEST(LocalizeTest, EnglishTableHasTheDialogTexts) {
    std::string error;
    auto table =
        Localization::loadFile(std::string(TRELVEX_SOURCE_DIR) + "/assets/loc/en.json", &error);
    ASSERT_TRUE(table) << error;
    for (const char* key :
         {"ok", "genericErrorDialog", "genericErrorDialogOkBtn", "fatalErrorDialogOkBtn",
          "regionUnlockSuccessDialog", "awesome", "rateThxDialog", "rateThxDialogOkBtn"}) {
        EXPECT_TRUE(table->has(key)) << key;
    }
}

TEST(LocalizeTest, FormatTextFillsPlaceholders) {
    EXPECT_EQ(formatText("Error ({0})", {"x1"}), "Error (x1)");
    EXPECT_EQ(formatText("{1} before {0}", {"a", "b"}), "b before a");
    // Doubled braces stand for literal ones, so {{0}} is not filled.
    EXPECT_EQ(formatText("{{0}} {0}", {"v"}), "{0} v");
    // With one value, index 2 is out of range; it stays as written, like a name that is no number
    // and a brace that is never closed.
    EXPECT_EQ(formatText("{2} {x} {", {"v"}), "{2} {x} {");
}

}  // namespace
}  // namespace Trelvex
