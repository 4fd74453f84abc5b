#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/RichText.h"

namespace engine {

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

struct TextLayoutOptions {
    TextStyle style;
    HorizontalAlign horizontal = HorizontalAlign::Left;
    VerticalAlign vertical = VerticalAlign::Top;
    bool wrap = true;          // break lines at spaces to fit the box width
    float lineSpacing = 1.0f;  // times the font's line height
};

// One drawable piece of laid-out text: a string in one colour or an icon.
struct TextPiece {
    std::string text;
    int sprite = -1;
    std::optional<Color> color;
    Rect box;  // pixels from the top-left corner of the layout box, y down
};

struct TextLayoutResult {
    std::vector<TextPiece> pieces;
    float contentWidth = 0.0f;   // widest line
    float contentHeight = 0.0f;  // all lines
    int lineCount = 0;
};

// Lays rich text out in a box of `boxSize` pixels: words are kept whole, lines break at
// spaces (and at '\n'), a word wider than the box gets a line of its own and overflows.
// Inline icons are squares of the font's pixel size, centred on their line.
TextLayoutResult layoutText(const std::vector<RichRun>& runs, const TextLayoutOptions& options,
                            Vec2 boxSize, ITextMeasurer& measurer);

}  // namespace engine
