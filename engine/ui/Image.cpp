/*
 * Draws a plain rectangle or a vector sprite, working in canvas units under a transform to pixels.
 * The colour's alpha is multiplied by that of the enclosing groups, and nothing is drawn once
 * alpha or fill reaches zero.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/ui/UiTree.h"

namespace engine {

void Image::drawUi(UiDrawContext& context, const UiElement& element) {
    Color c = color;
    c.a *= element.group.alpha;
    const float fill = std::clamp(fillAmount, 0.0f, 1.0f);
    if (c.a <= 0.0f || fill <= 0.0f)
        return;
    Rect r = element.rect;
    r.width *= fill;
    Painter& p = context.painter;
    p.setTransform(context.canvasToPixel * element.localToCanvas);
    if (!sprite) {
        if (shadow > 0.0f) {
            // Two faint, growing rectangles a little below the panel read as a soft shadow
            // (more rings cost fill rate for little to see).
            constexpr int kRings = 2;
            // The larger ring goes first. For a shadow of 10 the rings grow by 10 and then 5, both
            // shifted down by 3.5, and darken where they overlap.
            for (int i = kRings; i >= 1; --i) {
                const float grow = shadow * static_cast<float>(i) / kRings;
                const Rect s{r.x - grow, r.y - grow - shadow * 0.35f, r.width + 2 * grow,
                             r.height + 2 * grow};
                p.fillRoundedRect(s, cornerRadius + grow, Color{0, 0, 0, c.a * 0.18f});
            }
        }
        p.fillRoundedRect(r, cornerRadius, c);
        return;
    }
    // Empty bounds go this way too, since the stretch below divides by their size.
    if (preserveAspect || sprite->bounds.empty()) {
        sprite->drawFitted(p, r, c);
        return;
    }
    // Stretched over the whole rectangle.
    const Rect b = sprite->bounds;
    // Applied from right to left: the bounds' corner moves to the origin, is scaled, then moves to
    // the rectangle's corner.
    const Affine2 toRect =
        Affine2::translation({element.rect.x, element.rect.y}) *
        Affine2::scaling({element.rect.width / b.width, element.rect.height / b.height}) *
        Affine2::translation({-b.x, -b.y});
    p.setTransform(context.canvasToPixel * element.localToCanvas * toRect);
    sprite->draw(p, c);
}

}  // namespace engine
