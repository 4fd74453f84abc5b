/*
 * Checks text layout through real glyph measurement: the fixture builds a headless renderer, and
 * each test sends markup through lay(), which parses it, lays it out in a given box and returns
 * the placed pieces. Expected positions are multiples of the character width and line height
 * measured in SetUp, so no pixel values of the font are hard-coded. Tests set alignment and
 * wrapping in the shared options before calling lay().
 */
#include <gtest/gtest.h>

#include "engine/render/SdlRenderer.h"
#include "engine/render/TextLayout.h"

namespace engine {
namespace {

// Real font measurement with a monospaced face, so break positions are easy to state.
class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        FontFiles mono{"/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf",
                       "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf"};
        renderer = SdlRenderer::createHeadless(64, 64, mono);
        ASSERT_TRUE(renderer);
        options.style.pixelSize = 20;
        charWidth = static_cast<float>(renderer->measureText(options.style, "x").width);
        lineHeight = static_cast<float>(renderer->lineHeight(options.style));
        ASSERT_GT(charWidth, 0.0f);
    }
    TextLayoutResult lay(const char* markup, Vec2 box) {
        return layoutText(parseRichText(markup), options, box, *renderer);
    }
    std::unique_ptr<SdlRenderer> renderer;
    TextLayoutOptions options;
    float charWidth = 0;
    float lineHeight = 0;
};

TEST_F(TextLayoutTest, WrapsAtSpacesAndMergesRunsOfOneColour) {
    // Room for 11 characters: "hello world" fits, " again" does not.
    const auto r = lay("hello world again", {charWidth * 11.5f, 200});
    ASSERT_EQ(r.lineCount, 2);
    // Three words give two pieces: neighbours on one line join into one run, and the space at the
    // break is dropped, so "again" starts at x 0.
    ASSERT_EQ(r.pieces.size(), 2u);
    EXPECT_EQ(r.pieces[0].text, "hello world");
    EXPECT_EQ(r.pieces[1].text, "again");
    EXPECT_FLOAT_EQ(r.pieces[1].box.x, 0.0f);
    EXPECT_FLOAT_EQ(r.pieces[1].box.y, lineHeight);
    EXPECT_FLOAT_EQ(r.contentHeight, 2 * lineHeight);

    const auto unwrapped = [&] {
        options.wrap = false;
        return lay("hello world again", {charWidth * 11.5f, 200});
    }();
    EXPECT_EQ(unwrapped.lineCount, 1);
}

TEST_F(TextLayoutTest, ColoursIconsNewlinesAndAlignment) {
    options.horizontal = HorizontalAlign::Right;
    options.vertical = VerticalAlign::Bottom;
    const Vec2 box{charWidth * 20, lineHeight * 5};
    const auto r = lay("ab <color=#FF0000>cd</color><sprite=1>\nlong", box);
    ASSERT_EQ(r.lineCount, 2);
    ASSERT_EQ(r.pieces.size(), 4u);
    EXPECT_EQ(r.pieces[0].text, "ab");
    EXPECT_EQ(r.pieces[1].text, "cd");
    // The space belongs to neither piece's text, yet it still takes up one character of width
    // between them.
    EXPECT_NEAR(r.pieces[1].box.x - r.pieces[0].box.xMax(), charWidth, 0.5f);
    EXPECT_TRUE(r.pieces[1].color.has_value());
    EXPECT_EQ(r.pieces[2].sprite, 1);
    EXPECT_FLOAT_EQ(r.pieces[2].box.width, 20.0f);
    // Right aligned: the icon ends at the box's right edge; bottom aligned: two lines up.
    EXPECT_NEAR(r.pieces[2].box.xMax(), box.x, 0.5f);
    EXPECT_NEAR(r.pieces[3].box.xMax(), box.x, 0.5f);
    // With room for five lines and two used, the first line starts three line heights down.
    EXPECT_FLOAT_EQ(r.pieces[0].box.y, box.y - 2 * lineHeight);
    EXPECT_EQ(r.pieces[3].text, "long");
}

TEST_F(TextLayoutTest, WordWiderThanTheBoxGetsItsOwnLine) {
    const auto r = lay("a abcdefghij b", {charWidth * 4, 100});
    // Ten characters against room for four: the long word is not split, and contentWidth reports
    // the overflow.
    ASSERT_EQ(r.lineCount, 3);
    EXPECT_EQ(r.pieces[1].text, "abcdefghij");
    EXPECT_GT(r.contentWidth, charWidth * 4);
}

}  // namespace
}  // namespace engine
