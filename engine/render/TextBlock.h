#pragma once
#include <string>

#include "engine/render/Painter.h"
#include "engine/render/TextLayout.h"
#include "engine/render/VectorSprite.h"

namespace engine {

// Marked-up text with its parse and layout kept until the text, the size or the box changes,
// so a label that does not change costs only its draw calls. Shared by UI labels and text in
// the world.
class TextBlock final {
public:
    void setText(std::string markup);
    const std::string& text() const { return markup_; }
    void setRichText(bool rich);
    // The sheet that <sprite name=…> resolves in (draw sets it too).
    void setIcons(const VectorSpriteSheet* icons);
    bool richText() const { return rich_; }

    TextLayoutOptions& options() { return options_; }
    const TextLayoutOptions& options() const { return options_; }

    // Lays out for a box of boxPixels (if needed) and draws with the box's top-left corner at
    // topLeftPixel. `color` is the text's own colour (tags replace it; alpha multiplies).
    void draw(Painter& painter, Vec2 topLeftPixel, Vec2 boxPixels, Color color, float alpha,
              const VectorSpriteSheet* icons);
    // The layout for a box (cached), e.g. for preferred sizes.
    const TextLayoutResult& layout(Vec2 boxPixels, ITextMeasurer& measurer);

private:
    std::string markup_;
    bool rich_ = true;
    TextLayoutOptions options_;
    const VectorSpriteSheet* icons_ = nullptr;  // names in <sprite name=…> resolve here
    std::vector<RichRun> runs_;
    bool runsValid_ = false;
    TextLayoutResult layout_;
    bool layoutValid_ = false;
    TextLayoutOptions laidOutWith_;
    Vec2 laidOutBox_;
};

}  // namespace engine
