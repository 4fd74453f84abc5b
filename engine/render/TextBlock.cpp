/*
 * Keeps marked-up text in two cached stages: runs parsed from the string, then pieces placed for
 * one box. The setters mark both stages stale and layout() rebuilds them on its next call, so
 * several changes cost one rebuild. draw() takes its pieces from layout() and paints them in pixel
 * space.
 */
#include "engine/render/TextBlock.h"

#include <cmath>

namespace engine {
namespace {

// options() hands out a mutable reference, so edits are found by comparing with the options last
// laid out; a field left out here would not trigger a new layout.
bool sameOptions(const TextLayoutOptions& a, const TextLayoutOptions& b) {
    return a.style == b.style && a.horizontal == b.horizontal && a.vertical == b.vertical &&
           a.wrap == b.wrap && a.lineSpacing == b.lineSpacing;
}

}  // namespace

void TextBlock::setText(std::string markup) {
    if (markup == markup_)
        return;
    markup_ = std::move(markup);
    runsValid_ = false;
    layoutValid_ = false;
}

void TextBlock::setRichText(bool rich) {
    if (rich == rich_)
        return;
    rich_ = rich;
    runsValid_ = false;
    layoutValid_ = false;
}

void TextBlock::setIcons(const VectorSpriteSheet* icons) {
    if (icons == icons_)
        return;
    icons_ = icons;
    runsValid_ = false;
    layoutValid_ = false;
}

const TextLayoutResult& TextBlock::layout(Vec2 boxPixels, ITextMeasurer& measurer) {
    if (!runsValid_) {
        runs_ = rich_ ? parseRichText(markup_, icons_) : std::vector<RichRun>{{markup_, {}, -1}};
        runsValid_ = true;
        layoutValid_ = false;
    }
    // Sub-pixel changes of the box (a tween in progress) need no new line breaks.
    const bool boxChanged = std::fabs(boxPixels.x - laidOutBox_.x) > 0.5f ||
                            std::fabs(boxPixels.y - laidOutBox_.y) > 0.5f;
    // The box is compared with the one last laid out, not the last one passed, so small steps add
    // up: from 100.0, 100.3 keeps the layout and 100.6 redoes it.
    if (!layoutValid_ || boxChanged || !sameOptions(options_, laidOutWith_)) {
        layout_ = layoutText(runs_, options_, boxPixels, measurer);
        laidOutWith_ = options_;
        laidOutBox_ = boxPixels;
        layoutValid_ = true;
    }
    return layout_;
}

void TextBlock::draw(Painter& painter, Vec2 topLeftPixel, Vec2 boxPixels, Color color, float alpha,
                     const VectorSpriteSheet* icons) {
    if (markup_.empty() || alpha <= 0.0f)
        return;
    setIcons(icons);
    const TextLayoutResult& l = layout(boxPixels, painter.renderer());
    const Affine2 saved = painter.transform();
    // Pieces are placed in pixels; icons are y-up drawings, so they go through a flipped space.
    const Affine2 flip{1, 0, 0, -1, 0, 0};
    for (const TextPiece& p : l.pieces) {
        Color c = p.color.value_or(color);
        c.a *= alpha;
        if (p.sprite >= 0) {
            const VectorSprite* icon = icons ? icons->at(p.sprite) : nullptr;
            if (!icon)
                continue;
            painter.setTransform(flip);
            // The negated bottom edge is the lower y here: top 100 and a piece at y 10, height 20,
            // give -130, which the flip maps back to 110..130.
            const Rect box{topLeftPixel.x + p.box.x, -(topLeftPixel.y + p.box.yMax()), p.box.width,
                           p.box.height};
            // Untagged icons get white with only the alpha, so the label's colour does not tint
            // them.
            icon->drawFitted(painter, box, p.color ? c : Color{1, 1, 1, alpha});
        } else {
            painter.setTransform({});
            painter.drawText(
                options_.style, p.text,
                {std::round(topLeftPixel.x + p.box.x), std::round(topLeftPixel.y + p.box.y)}, c);
        }
    }
    painter.setTransform(saved);
}

}  // namespace engine
