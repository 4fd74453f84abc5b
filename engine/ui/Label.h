#pragma once
#include <string>

#include "engine/render/TextBlock.h"
#include "engine/ui/Graphic.h"

namespace engine {

// Text in its element's rectangle, with the markup of parseRichText unless richText is off.
// Sizes are canvas units; the text stays upright.
class Label final : public Graphic {
public:
    Label() { raycastTarget = false; }

    float fontSize = 36.0f;
    bool bold = false;
    HorizontalAlign horizontalAlign = HorizontalAlign::Center;
    VerticalAlign verticalAlign = VerticalAlign::Middle;
    bool wrap = true;
    float lineSpacing = 1.0f;
    // The localisation key its fixed text comes from (captions in layouts); the screen that
    // owns the label looks it up. Empty for text a screen writes itself.
    std::string textKey;

    void setText(std::string markup) { block_.setText(std::move(markup)); }
    const std::string& text() const { return block_.text(); }
    void setRichText(bool rich) { block_.setRichText(rich); }

    void drawUi(UiDrawContext& context, const UiElement& element) override;

    // The size in pixels the text takes when laid out in a box of `boxPixels` at `pixelScale`
    // pixels per canvas unit (how far it would spill out of its rectangle).
    Vec2 measure(Vec2 boxPixels, float pixelScale, ITextMeasurer& measurer,
                 const VectorSpriteSheet* icons);

private:
    // The layout options for this frame's size; false when the text is too small to draw.
    bool prepare(float pixelScale);

    TextBlock block_;
};

}  // namespace engine
