/*
 * Breaks runs of text and icons into positioned pieces for one box. splitWords() cuts the runs
 * into words and measures them; layoutText() then fills lines greedily, aligns the block and each
 * line, and emits the pieces, joining neighbouring text of one colour. Positions count down from
 * the box's top-left corner. Lines point into the word list, so that list must stay unchanged
 * until the pieces are built.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>

namespace engine {
namespace {

// A piece of a word: text in one colour or an icon.
struct Chunk {
    std::string text;
    int sprite = -1;
    std::optional<Color> color;
    float width = 0.0f;
};

// Chunks in a word have no space between them, so a colour change or an icon inside a word is no
// place to break.
struct Word {
    std::vector<Chunk> chunks;
    float width = 0.0f;
    int spacesBefore = 0;
    bool newlineBefore = false;
};

struct Line {
    std::vector<std::pair<const Word*, float>> words;  // word and its x
    float width = 0.0f;
};

std::vector<Word> splitWords(const std::vector<RichRun>& runs, const TextStyle& style,
                             ITextMeasurer& m) {
    std::vector<Word> words(1);
    auto startWord = [&] {
        if (!words.back().chunks.empty())
            words.emplace_back();
    };
    for (const RichRun& run : runs) {
        if (run.sprite >= 0) {
            // An icon is as wide as the font's pixel size and sticks to the text it touches.
            const float w = static_cast<float>(style.pixelSize);
            words.back().chunks.push_back({"", run.sprite, run.color, w});
            words.back().width += w;
            continue;
        }
        size_t i = 0;
        const std::string& t = run.text;
        while (i < t.size()) {
            if (t[i] == ' ' || t[i] == '\n') {
                // Several spaces in a row add up on one word, because a new word starts only once
                // the current one has chunks.
                startWord();
                if (t[i] == ' ')
                    ++words.back().spacesBefore;
                else {
                    words.back().newlineBefore = true;
                    words.back().spacesBefore = 0;
                }
                ++i;
                continue;
            }
            const size_t end = t.find_first_of(" \n", i);
            const std::string piece =
                t.substr(i, end == std::string::npos ? std::string::npos : end - i);
            const float w = static_cast<float>(m.measureText(style, piece).width);
            words.back().chunks.push_back({piece, -1, run.color, w});
            words.back().width += w;
            i = end == std::string::npos ? t.size() : end;
        }
    }
    return words;
}

}  // namespace

TextLayoutResult layoutText(const std::vector<RichRun>& runs, const TextLayoutOptions& options,
                            Vec2 boxSize, ITextMeasurer& m) {
    TextLayoutResult result;
    const std::vector<Word> words = splitWords(runs, options.style, m);
    const float space = static_cast<float>(m.measureText(options.style, " ").width);
    // The factor is held at 0.1 or more, so zero or negative spacing cannot put lines on top of
    // each other or run them upwards.
    const float lineHeight =
        static_cast<float>(m.lineHeight(options.style)) * std::max(0.1f, options.lineSpacing);

    std::vector<Line> lines(1);
    for (const Word& w : words) {
        if (w.newlineBefore)
            lines.emplace_back();
        Line& line = lines.back();
        if (w.chunks.empty())
            continue;  // spaces at the end of the text or before a newline
        // Spaces at the start of a line take no width.
        const float gap = line.words.empty() ? 0.0f : space * static_cast<float>(w.spacesBefore);
        if (options.wrap && !line.words.empty() && line.width + gap + w.width > boxSize.x + 0.5f) {
            lines.emplace_back();
            lines.back().words.push_back({&w, 0.0f});
            lines.back().width = w.width;
            continue;
        }
        line.words.push_back({&w, line.width + gap});
        line.width += gap + w.width;
    }

    result.lineCount = static_cast<int>(lines.size());
    result.contentHeight = lineHeight * static_cast<float>(lines.size());
    for (const Line& l : lines) result.contentWidth = std::max(result.contentWidth, l.width);

    float top = 0.0f;
    if (options.vertical == VerticalAlign::Middle)
        top = (boxSize.y - result.contentHeight) * 0.5f;
    if (options.vertical == VerticalAlign::Bottom)
        top = boxSize.y - result.contentHeight;

    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& line = lines[li];
        float left = 0.0f;
        if (options.horizontal == HorizontalAlign::Center)
            left = (boxSize.x - line.width) * 0.5f;
        if (options.horizontal == HorizontalAlign::Right)
            left = boxSize.x - line.width;
        const float y = top + lineHeight * static_cast<float>(li);
        // Consecutive text of one colour on a line becomes one string: one texture to draw.
        std::optional<size_t> open;
        for (const auto& [word, wx] : line.words) {
            float x = left + wx;
            bool firstChunk = true;
            for (const Chunk& c : word->chunks) {
                if (c.sprite >= 0) {
                    const float size = static_cast<float>(options.style.pixelSize);
                    result.pieces.push_back(
                        {"", c.sprite, c.color, {x, y + (lineHeight - size) * 0.5f, size, size}});
                    open.reset();
                } else if (open && result.pieces[*open].color == c.color) {
                    TextPiece& p = result.pieces[*open];
                    // Spaces become characters only inside a joined string; a new piece gets its
                    // gap from x.
                    if (firstChunk)
                        p.text.append(static_cast<size_t>(word->spacesBefore), ' ');
                    p.text += c.text;
                    // Measured from the piece's left edge, so the gap counts: a piece at 0 joined
                    // by a 20-wide chunk at 35 becomes 55 wide.
                    p.box.width = x + c.width - p.box.x;
                } else {
                    result.pieces.push_back({c.text, -1, c.color, {x, y, c.width, lineHeight}});
                    // Kept as an index, since a later push_back may move the pieces in memory.
                    open = result.pieces.size() - 1;
                }
                x += c.width;
                firstChunk = false;
            }
        }
    }
    return result;
}

}  // namespace engine
