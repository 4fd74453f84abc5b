#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Color.h"

namespace engine {

// A piece of marked-up text: either text in one colour or one inline icon.
struct RichRun {
    std::string text;            // empty for an icon
    std::optional<Color> color;  // nothing = the label's own colour
    int sprite = -1;             // index into the label's icon sheet; -1 for text
    bool operator==(const RichRun&) const = default;
};

// Reads the markup of labels:
//   <color=#RRGGBB>…</color> and <color=#RRGGBBAA>…</color>, nestable (quotes around the value
//   are allowed), a colour left open runs to the end;
//   <sprite=N> an inline icon from the label's sheet, <sprite name="coin"> (quotes optional) the
//   sheet's icon of that name (literal text when there is no sheet or no such icon).
// Anything else that looks like a tag (an unknown name, a bad colour, a </color> with no open
// colour, a '<' without '>') stays in the text literally, so a typo shows instead of vanishing.
// Adjacent text of the same colour is merged into one run.
struct VectorSpriteSheet;
std::vector<RichRun> parseRichText(std::string_view markup,
                                   const VectorSpriteSheet* icons = nullptr);

// The text without tags (icons dropped), e.g. for measuring or accessibility.
std::string plainText(const std::vector<RichRun>& runs);

}  // namespace engine
