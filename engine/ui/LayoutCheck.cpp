/*
 * Lays a canvas out at one screen size, then judges the boxes its elements would draw. The first
 * pass over the collected elements drops those that draw nothing or are clipped away, reports
 * boxes off the screen and text that is too large, and keeps the rest as Visible records in
 * collection order. The second pass compares those records in pairs, so overlaps come last in the
 * result. A layer that covers the screen empties the records gathered so far, which makes the test
 * depend on elements being collected in drawing order.
 */
#include "engine/ui/LayoutCheck.h"

#include <algorithm>
#include <cstdio>

#include "engine/scene/GameObject.h"
#include "engine/ui/AllowOverlap.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiTree.h"

namespace engine {
namespace {

struct Visible {
    const GameObject* object = nullptr;
    Rect box;  // screen pixels, clipped
    bool mayOverlap = false;
};

bool drawsSomething(const UiElement& e) {
    // The cut-off is just above zero, so a group faded almost out counts as invisible and its
    // elements are left out of every test.
    if (e.group.alpha <= 0.01f)
        return false;
    for (const Image* image : e.object->getComponents<Image>())
        if (image->enabled() && image->color.a > 0.01f && image->fillAmount > 0.0f)
            return true;
    for (const Label* label : e.object->getComponents<Label>())
        if (label->enabled() && label->color.a > 0.01f && !label->text().empty())
            return true;
    return false;
}

// A layer over the whole screen that hides what lies below it (the dimmed backdrop of a
// dialog): what was drawn before it no longer shows next to what comes after.
bool coversScreen(const UiElement& e, const Rect& seen, const Rect& screen, float tol) {
    // With a tolerance of 1 on a 1920 pixel wide screen, a layer from x = 1 to 1919 still covers
    // it. The box is the clipped one, so a large image inside a small mask does not count.
    if (seen.x > tol || seen.y > tol || seen.xMax() < screen.width - tol ||
        seen.yMax() < screen.height - tol)
        return false;
    // Only an image without a sprite counts, since a sprite may have transparent parts. The two
    // alphas multiply: 0.8 in a group at 0.6 gives 0.48, which is too faint to hide anything.
    for (const Image* image : e.object->getComponents<Image>())
        if (image->enabled() && !image->sprite && image->color.a * e.group.alpha >= 0.5f)
            return true;
    return false;
}

// A marker on the object itself counts whatever its subtree flag says; one on an ancestor counts
// only with that flag set.
bool overlapExempt(const GameObject& object) {
    if (const auto* own = object.getComponent<AllowOverlap>(); own && own->enabled())
        return true;
    for (const GameObject* p = object.parent(); p; p = p->parent())
        if (const auto* a = p->getComponent<AllowOverlap>(); a && a->enabled() && a->subtree)
            return true;
    return false;
}

bool isAncestor(const GameObject* ancestor, const GameObject* object) {
    for (const GameObject* p = object->parent(); p; p = p->parent())
        if (p == ancestor)
            return true;
    return false;
}

// Boxes that do not meet give a size of zero, never a negative one: spans 0 to 10 and 15 to 20
// give x = 15 and width 0. The position means nothing then, so callers test the size.
Rect intersection(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

std::string box(const Rect& r) {
    char text[96];
    std::snprintf(text, sizeof text, "[%.0f, %.0f, %.0f x %.0f]", r.x, r.y, r.width, r.height);
    return text;
}

}  // namespace

std::string uiPathOf(const GameObject& object) {
    std::string path = object.name();
    for (const GameObject* p = object.parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

std::string LayoutProblem::describe() const {
    switch (kind) {
        case Kind::Overlap:
            return element + " overlaps " + other + " by " + box(where);
        case Kind::OffScreen:
            return element + " leaves the screen: " + box(where);
        // For this kind `other` holds the label's quoted text and the size it needs, not the path
        // of an element.
        case Kind::TextOverflow:
            return element + ": text does not fit its rectangle: " + other + " in " + box(where);
    }
    return element;
}

std::vector<LayoutProblem> checkLayout(Canvas& canvas, int screenWidth, int screenHeight,
                                       const LayoutCheckOptions& options) {
    // The size must be set before the layout, because layout groups read it from the canvas to
    // choose their portrait settings.
    canvas.setScreenSize(screenWidth, screenHeight);
    layoutCanvas(canvas);
    const float tol = options.tolerancePixels;
    const Rect screen{0, 0, static_cast<float>(screenWidth), static_cast<float>(screenHeight)};
    const Affine2 toScreen = canvas.canvasToScreen();
    std::vector<LayoutProblem> problems;
    std::vector<Visible> visible;
    for (const UiElement& e : collectUiElements(canvas)) {
        if (!drawsSomething(e))
            continue;
        // `full` is the upright box around the whole element, and `seen` is what its clip leaves
        // of it. Both are in screen pixels.
        const Rect full = boundsOf(toScreen * e.localToCanvas, e.rect);
        const Rect seen = e.clip ? intersection(full, *e.clip) : full;
        if (seen.width <= tol || seen.height <= tol)
            continue;
        const std::string path = uiPathOf(*e.object);
        // Testing the clipped box keeps list rows that are scrolled out of a mask from being
        // reported.
        if (seen.x < -tol || seen.y < -tol || seen.xMax() > screen.width + tol ||
            seen.yMax() > screen.height + tol)
            problems.push_back({LayoutProblem::Kind::OffScreen, path, "", seen});
        if (options.measurer) {
            for (Label* label : e.object->getComponents<Label>()) {
                if (!label->enabled() || label->text().empty())
                    continue;
                const float scale = (toScreen * e.localToCanvas).uniformScale();
                // Text is held against the unclipped box, so a label half hidden by a mask is not
                // reported for that alone.
                const Vec2 need = label->measure({full.width, full.height}, scale,
                                                 *options.measurer, canvas.iconSheet.get());
                if (need.x > full.width + tol || need.y > full.height + tol) {
                    char size[64];
                    std::snprintf(size, sizeof size, "%.0f x %.0f", need.x, need.y);
                    problems.push_back({LayoutProblem::Kind::TextOverflow, path,
                                        "\"" + label->text() + "\" needs " + size, full});
                }
            }
        }
        // Clearing comes before the push, so the covering layer itself stays and is compared with
        // what follows it. Problems already found are kept.
        if (coversScreen(e, seen, screen, tol))
            visible.clear();
        visible.push_back({e.object, seen, overlapExempt(*e.object)});
    }
    for (size_t i = 0; i < visible.size(); ++i) {
        const Visible& a = visible[i];
        if (a.mayOverlap)
            continue;
        // Starting after i visits each pair once and never compares an element with itself.
        for (size_t j = i + 1; j < visible.size(); ++j) {
            const Visible& b = visible[j];
            if (b.mayOverlap || isAncestor(a.object, b.object) || isAncestor(b.object, a.object))
                continue;
            const Rect overlap = intersection(a.box, b.box);
            // Both sides must exceed the tolerance: with 1, a strip of 40 x 0.5 pixels along a
            // shared edge is no overlap.
            if (overlap.width > tol && overlap.height > tol)
                problems.push_back({LayoutProblem::Kind::Overlap, uiPathOf(*a.object),
                                    uiPathOf(*b.object), overlap});
        }
    }
    return problems;
}

}  // namespace engine
