/*
 * Runs a table of markup strings through the parser and compares the resulting runs by text,
 * sprite index and optional colour, then checks that runs can be joined back into plain text. The
 * table fixes two rules: colours nest like a stack, and a tag that cannot be understood stays in
 * the text as typed.
 */
#include <gtest/gtest.h>

#include "engine/render/RichText.h"

namespace engine {
namespace {

const Color kRed = Color::rgba8(255, 0, 0);
// Alpha 128 is 0x80, the last two digits of the eight-digit colour tag below.
const Color kGreenHalf = Color::rgba8(0, 255, 0, 128);
const Color kBlue = Color::rgba8(0, 0, 255);

// Each expected run lists text, colour and sprite. An empty colour means no colour tag is in
// force, and sprite -1 marks a text run; an icon run has empty text.
struct Case {
    const char* markup;
    std::vector<RichRun> expected;
};

TEST(RichText, ParsesTagsAndKeepsMalformedOnesLiterally) {
    const std::vector<Case> cases = {
        {"plain", {{"plain", {}, -1}}},
        {"", {}},
        {"a<color=#FF0000>b</color>c", {{"a", {}, -1}, {"b", kRed, -1}, {"c", {}, -1}}},
        {"<color=#00FF0080>half</color>", {{"half", kGreenHalf, -1}}},
        {"<color=\"#ff0000\">q</color>", {{"q", kRed, -1}}},
        // Nesting: the inner colour ends and the outer one resumes.
        {"<color=#FF0000>r<color=#0000FF>b</color>r</color>x",
         {{"r", kRed, -1}, {"b", kBlue, -1}, {"r", kRed, -1}, {"x", {}, -1}}},
        // An unclosed colour runs to the end.
        {"<color=#FF0000>open", {{"open", kRed, -1}}},
        // Icons take the colour around them and split the text.
        {"x <sprite=3> y", {{"x ", {}, -1}, {"", {}, 3}, {" y", {}, -1}}},
        {"<color=#0000FF><sprite=0></color>", {{"", kBlue, 0}}},
        // Malformed: shown as typed.
        {"<color=#FF00>x", {{"<color=#FF00>x", {}, -1}}},
        {"<color=red>x</color>", {{"<color=red>x</color>", {}, -1}}},
        {"<color=FF0000>x", {{"<color=FF0000>x", {}, -1}}},
        {"</color>x", {{"</color>x", {}, -1}}},
        {"<b>bold</b>", {{"<b>bold</b>", {}, -1}}},
        {"<sprite=-1><sprite=x><sprite=>", {{"<sprite=-1><sprite=x><sprite=>", {}, -1}}},
        {"1 < 2", {{"1 < 2", {}, -1}}},
        {"a<b<color=#FF0000>c", {{"a<b", {}, -1}, {"c", kRed, -1}}},
        {"<color=#FF0000>x</color></color>", {{"x", kRed, -1}, {"</color>", {}, -1}}},
    };
    for (const Case& c : cases) {
        const auto runs = parseRichText(c.markup);
        // Stops here on a count mismatch, because the loop below indexes both lists with the same
        // i.
        ASSERT_EQ(runs.size(), c.expected.size()) << c.markup;
        for (size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].text, c.expected[i].text) << c.markup << " run " << i;
            EXPECT_EQ(runs[i].sprite, c.expected[i].sprite) << c.markup << " run " << i;
            // Presence must agree before the values are compared, since the comparison
            // dereferences both optionals.
            ASSERT_EQ(runs[i].color.has_value(), c.expected[i].color.has_value())
                << c.markup << " run " << i;
            if (runs[i].color) {
                EXPECT_EQ(*runs[i].color, *c.expected[i].color) << c.markup;
            }
        }
    }
}

TEST(RichText, PlainTextDropsTagsAndIcons) {
    // The icon adds no characters and the unknown tag is ordinary text, so "1", "2 " and "<x>"
    // join up.
    EXPECT_EQ(plainText(parseRichText("<color=#FF0000>1</color><sprite=2>2 <x>")), "12 <x>");
}

}  // namespace
}  // namespace engine
