/*
 * Turns label markup into a list of runs in one left-to-right pass, and joins such a list back
 * into bare text. The parser keeps a stack of open colours and hands each piece to the builder
 * with the colour on top of that stack. The builder decides whether a piece extends the last run
 * or starts a new one, so the parser can pass literal text in fragments.
 */
#include "engine/render/RichText.h"

#include <charconv>

#include "engine/render/VectorSprite.h"

namespace engine {
namespace {

// A lone quote stays as it is: without the size check it would match itself as both front and
// back. Mismatched quotes stay too.
std::string_view unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

class Builder {
public:
    void text(std::string_view t, const std::optional<Color>& color) {
        if (t.empty())
            return;
        // An icon as the last run blocks merging, so text after it starts a new run even in the
        // same colour.
        if (!runs_.empty() && runs_.back().sprite < 0 && runs_.back().color == color) {
            runs_.back().text += t;
        } else {
            runs_.push_back({std::string(t), color, -1});
        }
    }
    void sprite(int index, const std::optional<Color>& color) {
        runs_.push_back({"", color, index});
    }
    std::vector<RichRun> take() { return std::move(runs_); }

private:
    std::vector<RichRun> runs_;
};

}  // namespace

std::vector<RichRun> parseRichText(std::string_view s, const VectorSpriteSheet* icons) {
    Builder out;
    std::vector<Color> colors;
    auto current = [&]() -> std::optional<Color> {
        if (colors.empty())
            return std::nullopt;
        return colors.back();
    };
    size_t i = 0;
    while (i < s.size()) {
        const size_t open = s.find('<', i);
        if (open == std::string_view::npos) {
            out.text(s.substr(i), current());
            break;
        }
        out.text(s.substr(i, open - i), current());
        const size_t close = s.find('>', open + 1);
        // A '<' inside the tag means the first one was literal text.
        const size_t nextOpen = s.find('<', open + 1);
        if (close == std::string_view::npos ||
            (nextOpen != std::string_view::npos && nextOpen < close)) {
            // Only the '<' is passed on and the scan resumes right after it: in "a < <sprite=1>"
            // the first '<' becomes text and the second still opens a tag.
            out.text(s.substr(open, 1), current());
            i = open + 1;
            continue;
        }
        const std::string_view tag = s.substr(open + 1, close - open - 1);
        bool understood = false;
        if (tag == "/color") {
            if (!colors.empty()) {
                colors.pop_back();
                understood = true;
            }
        } else if (tag.starts_with("color=")) {
            if (auto c = Color::parseHex(unquote(tag.substr(6)));
                c && unquote(tag.substr(6)).starts_with('#')) {
                colors.push_back(*c);
                understood = true;
            }
        } else if (tag.starts_with("sprite=")) {
            const std::string_view v = unquote(tag.substr(7));
            int index = -1;
            const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), index);
            // The number must fill the whole value: "3x" stops early and an overflowing one sets
            // ec. -1 parses but is refused, since it marks text runs.
            if (ec == std::errc() && end == v.data() + v.size() && index >= 0 && !v.empty()) {
                out.sprite(index, current());
                understood = true;
            }
        } else if (tag.starts_with("sprite name=") && icons != nullptr) {
            const std::string_view v = unquote(tag.substr(12));
            for (size_t n = 0; n < icons->sprites.size(); ++n) {
                // The first icon wins when two share a name.
                if (!v.empty() && icons->sprites[n].name == v) {
                    out.sprite(static_cast<int>(n), current());
                    understood = true;
                    break;
                }
            }
        }
        if (!understood)
            out.text(s.substr(open, close - open + 1), current());
        i = close + 1;
    }
    return out.take();
}

std::string plainText(const std::vector<RichRun>& runs) {
    std::string out;
    for (const RichRun& r : runs) out += r.text;
    return out;
}

}  // namespace engine
