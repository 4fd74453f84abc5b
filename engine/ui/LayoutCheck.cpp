/*
 * Walks a canvas tree once in drawing order and reports layout faults as a list of problems. The
 * canvas is sized and laid out before the walk, which reports elements off the screen and text too
 * big for its box straight away, and gathers drawn boxes, controls to reach and captioned buttons
 * for the checks that run afterwards. A layer that hides the screen empties those three
 * collections, so the later checks see only it and what is drawn above it. The walk relies on
 * parents coming before their children, because the dialog and list lookups use what was recorded
 * for ancestors.
 */
#include "engine/ui/LayoutCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "engine/scene/GameObject.h"
#include "engine/ui/AllowOverlap.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiTree.h"

namespace engine {
namespace {

struct Visible {
    const GameObject* object = nullptr;
    Rect box;  // screen pixels, clipped
    bool mayOverlap = false;
};

// What the player must be able to reach: a control, or the first item of a list.
struct Reachable {
    const GameObject* object = nullptr;
    Rect box;         // screen pixels, whole
    Rect seenWithin;  // the list's view for a first item, else the screen
};

// A button with a caption as it is drawn, for comparing it with the others of its panel.
struct CaptionedButton {
    const GameObject* object = nullptr;
    // Null when the button stands on no dialog box; such a button is compared with nothing.
    const GameObject* panel = nullptr;
    Rect box;
    Color color;
};

// Group alpha and the component's own alpha are tested separately against the same threshold, not
// multiplied. An image with a fill of 0 and a label with empty text count as drawing nothing.
bool drawsSomething(const UiElement& e) {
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
    // The box tested is the clipped one, so a huge image inside a small mask does not count as
    // covering the screen.
    if (seen.x > tol || seen.y > tol || seen.xMax() < screen.width - tol ||
        seen.yMax() < screen.height - tol)
        return false;
    // Only an image without a sprite counts, since a sprite may have transparent parts. The two
    // alphas multiply: an image at 0.6 in a group at 0.8 gives 0.48 and hides nothing.
    for (const Image* image : e.object->getComponents<Image>())
        if (image->enabled() && !image->sprite && image->color.a * e.group.alpha >= 0.5f)
            return true;
    return false;
}

// A marker on the object itself exempts it whatever its subtree flag says; a marker on an ancestor
// reaches down only with that flag set.
bool overlapExempt(const GameObject& object) {
    if (const auto* own = object.getComponent<AllowOverlap>(); own && own->enabled())
        return true;
    for (const GameObject* p = object.parent(); p; p = p->parent())
        if (const auto* a = p->getComponent<AllowOverlap>(); a && a->enabled() && a->subtree)
            return true;
    return false;
}

// Returns the first enabled image that is not fully transparent, or null. It may carry a sprite,
// so callers that need a flat colour test for that themselves.
const Image* plainImage(const GameObject& object) {
    for (const Image* image : object.getComponents<Image>())
        if (image->enabled() && image->color.a > 0.01f)
            return image;
    return nullptr;
}

bool isInteractableControl(const GameObject& object) {
    for (const Selectable* s : object.getComponents<Selectable>())
        if (s->isInteractable())
            return true;
    return false;
}

// Searches downwards but stops at inactive children and at nested buttons, so the caption of a
// button inside another is not credited to the outer one.
bool hasCaption(const GameObject& object) {
    for (const Label* label : object.getComponents<Label>())
        if (label->enabled() && !label->text().empty())
            return true;
    for (size_t i = 0; i < object.childCount(); ++i) {
        const GameObject& child = object.child(i);
        if (child.activeSelf() && !child.getComponent<Button>() && hasCaption(child))
            return true;
    }
    return false;
}

// The tolerance widens the outer box on each side: with 1 pixel, a box from -1 to 1281 still fits
// a screen from 0 to 1280.
bool contains(const Rect& outer, const Rect& inner, float tol) {
    return inner.x >= outer.x - tol && inner.y >= outer.y - tol &&
           inner.xMax() <= outer.xMax() + tol && inner.yMax() <= outer.yMax() + tol;
}

// The box of a dialog the object stands on: the nearest ancestor drawing a surface smaller
// than the screen, with a layer over the whole screen behind it (a dimmed backdrop). Buttons
// elsewhere (a menu's entries, a screen's rows) are of many kinds and not compared.
const GameObject* dialogBoxOf(const GameObject& object,
                              const std::map<const GameObject*, Rect>& boxes, const Rect& screen,
                              float tol) {
    // An ancestor is found here because the walk has already recorded its box; an object without a
    // recorded box counts as not covering.
    const auto covers = [&](const GameObject* o) {
        const auto it = boxes.find(o);
        return it != boxes.end() && contains(it->second, screen, tol);
    };
    for (const GameObject* p = object.parent(); p; p = p->parent()) {
        // Ancestors without a visible image, selectable ones and full-screen layers are passed
        // over, as none of them is the box itself.
        if (!plainImage(*p) || p->getComponent<Selectable>() || covers(p))
            continue;
        // The first surface found settles the answer. If no flat full-screen layer lies among its
        // own ancestors, the result is null and no larger surface further out is tried.
        for (const GameObject* q = p->parent(); q; q = q->parent())
            if (plainImage(*q) && !plainImage(*q)->sprite && covers(q))
                return p;
        return nullptr;
    }
    return nullptr;
}

// The scroll view whose content holds the object, if any.
const ScrollRect* scrollViewOf(const GameObject& object) {
    // Each ancestor is tried as the content and each object above it as the scroll view, so the
    // content may sit at any depth below its view. The search starts at the parent, so the content
    // object is not held by its own view.
    for (const GameObject* p = object.parent(); p; p = p->parent())
        for (const GameObject* q = p->parent(); q; q = q->parent())
            if (const auto* scroll = q->getComponent<ScrollRect>();
                scroll && scroll->enabled() && scroll->content.get() &&
                &scroll->content.get()->gameObject() == p)
                return scroll;
    return nullptr;
}

// Bounds for colourDistance: up to the first, two colours are one; from the second on, they are
// plainly different. What lies between is reported, so 0.1 is a fault and 0.3 is not.
constexpr float kSameColour = 0.004f;
constexpr float kPlainlyDifferent = 0.25f;

// A button's colour as the player sees it: its own, under the layers laid over all of it (a
// selection frame, a tint), at its group's alpha.
Color shownColour(const GameObject& button, const Image& own, float alpha) {
    Color c = own.color;
    const Rect rect = button.getComponent<RectTransform>()->rect();
    for (size_t i = 0; i < button.childCount(); ++i) {
        const GameObject& child = button.child(i);
        const auto* layer = child.activeSelf() ? plainImage(child) : nullptr;
        const auto* placed = child.getComponent<RectTransform>();
        // A layer with a sprite is skipped, because a single colour cannot stand for what it
        // shows.
        if (!layer || layer->sprite || !placed)
            continue;
        const Rect r = placed->rect();
        // Smaller children, such as an icon or a caption's background, leave the overall colour
        // alone; one unit of difference is allowed.
        if (r.width < rect.width - 1 || r.height < rect.height - 1)
            continue;
        // Layers blend in sibling order, which is also drawing order. A red of 0.2 under a layer
        // of red 1.0 at alpha 0.5 becomes 0.2 * 0.5 + 1.0 * 0.5 = 0.6.
        const float a = layer->color.a;
        c.r = c.r * (1 - a) + layer->color.r * a;
        c.g = c.g * (1 - a) + layer->color.g * a;
        c.b = c.b * (1 - a) + layer->color.b * a;
    }
    // With the group's alpha included, a dimmed button differs from an undimmed one of the same
    // colour: 0.5 against 1.0 is a distance of 0.5.
    c.a *= alpha;
    return c;
}

// Takes the largest difference in a single channel, alpha included, not the sum: differences of
// 0.1 and 0.2 give 0.2.
float colourDistance(const Color& a, const Color& b) {
    return std::max(
        {std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
}

// Strict: an object is not its own ancestor.
bool isAncestor(const GameObject* ancestor, const GameObject* object) {
    for (const GameObject* p = object->parent(); p; p = p->parent())
        if (p == ancestor)
            return true;
    return false;
}

// Boxes that lie apart give a size of zero, never a negative one: spans 0 to 100 and 150 to 200
// give 100 - 150, raised to 0.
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
        case Kind::TextOverflow:
            return element + ": text does not fit its rectangle: " + other + " in " + box(where);
        case Kind::OutsideSafeArea:
            return element + " is not inside the safe area: " + box(where);
        case Kind::UnevenButtons:
            return element + " does not match its sibling " + other + " " + box(where);
    }
    // Reached only when the kind holds a value outside the enum.
    return element;
}

std::vector<LayoutProblem> checkLayout(Canvas& canvas, int screenWidth, int screenHeight,
                                       const LayoutCheckOptions& options) {
    canvas.setScreenSize(screenWidth, screenHeight);
    layoutCanvas(canvas);
    const float tol = options.tolerancePixels;
    const Rect screen{0, 0, static_cast<float>(screenWidth), static_cast<float>(screenHeight)};
    const Affine2 toScreen = canvas.canvasToScreen();
    std::vector<LayoutProblem> problems;
    std::vector<Visible> visible;
    std::vector<Reachable> reachable;
    std::vector<CaptionedButton> buttons;
    // Lists shown, until their first item comes by (children follow their parents).
    std::map<const GameObject*, const ScrollRect*> listsWaiting;
    std::map<const GameObject*, Rect> boxes;
    for (const UiElement& e : collectUiElements(canvas)) {
        const Rect full = boundsOf(toScreen * e.localToCanvas, e.rect);
        // Recorded before any element is skipped, so that dialogBoxOf can also look up ancestors
        // that draw nothing.
        boxes[e.object] = full;
        if (e.group.alpha > 0.01f) {
            if (const auto* scroll = e.object->getComponent<ScrollRect>();
                scroll && scroll->enabled() && scroll->content.get())
                listsWaiting[&scroll->content.get()->gameObject()] = scroll;
            // The first visited element whose parent is a waiting content is that list's first
            // item. The entry is then erased, even when first items are not checked, so later
            // siblings do not match.
            if (auto it = listsWaiting.find(e.object->parent()); it != listsWaiting.end()) {
                if (options.firstListItems)
                    reachable.push_back({e.object, full, e.clip ? *e.clip : screen});
                listsWaiting.erase(it);
            }
        }
        if (!drawsSomething(e))
            continue;
        const Rect seen = e.clip ? intersection(full, *e.clip) : full;
        // Controls inside a scroll view are left out because scrolling can bring them into reach.
        // This runs before the clipped size is tested, so a control that is masked away is still
        // checked against the safe area.
        if (isInteractableControl(*e.object) && !scrollViewOf(*e.object)) {
            reachable.push_back({e.object, full, screen});
            if (options.checkSiblingButtons && e.object->getComponent<Button>() &&
                hasCaption(*e.object))
                if (const Image* image = plainImage(*e.object))
                    buttons.push_back({e.object, dialogBoxOf(*e.object, boxes, screen, tol), full,
                                       shownColour(*e.object, *image, e.group.alpha)});
        }
        // Drops what is clipped away, and also anything no thicker than the tolerance, such as a 1
        // pixel line at the default setting.
        if (seen.width <= tol || seen.height <= tol)
            continue;
        const std::string path = uiPathOf(*e.object);
        if (seen.x < -tol || seen.y < -tol || seen.xMax() > screen.width + tol ||
            seen.yMax() > screen.height + tol)
            problems.push_back({LayoutProblem::Kind::OffScreen, path, "", seen});
        if (options.measurer) {
            for (Label* label : e.object->getComponents<Label>()) {
                if (!label->enabled() || label->text().empty())
                    continue;
                const float scale = (toScreen * e.localToCanvas).uniformScale();
                // The text is compared with the whole box, not the clipped one, so a label half
                // scrolled out of its list is not reported for that.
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
        // Problems already found stay, and so do the recorded boxes, which dialogBoxOf still
        // needs. The layer itself is added after the clearing, so a later element that is not its
        // descendant overlaps it unless one of the two is exempt.
        if (coversScreen(e, seen, screen, tol)) {
            visible.clear();
            reachable.clear();
            buttons.clear();
        }
        visible.push_back({e.object, seen, overlapExempt(*e.object)});
    }
    for (size_t i = 0; i < visible.size(); ++i) {
        const Visible& a = visible[i];
        if (a.mayOverlap)
            continue;
        // Each pair is visited once, with the element drawn earlier reported as the one that
        // overlaps the other.
        for (size_t j = i + 1; j < visible.size(); ++j) {
            const Visible& b = visible[j];
            if (b.mayOverlap || isAncestor(a.object, b.object) || isAncestor(b.object, a.object))
                continue;
            const Rect overlap = intersection(a.box, b.box);
            // Both sides must exceed the tolerance: a shared strip of 200 x 1 pixels passes at a
            // tolerance of 1.
            if (overlap.width > tol && overlap.height > tol)
                problems.push_back({LayoutProblem::Kind::Overlap, uiPathOf(*a.object),
                                    uiPathOf(*b.object), overlap});
        }
    }
    if (options.safeMarginFraction > 0.0f) {
        // A fraction of 0.05 on a 1280 x 720 screen gives a margin of 36 pixels, leaving a safe
        // box of 1208 x 648 at (36, 36).
        const float m =
            options.safeMarginFraction * static_cast<float>(std::min(screenWidth, screenHeight));
        const Rect safe{m, m, screen.width - 2 * m, screen.height - 2 * m};
        for (const Reachable& r : reachable)
            if (!contains(intersection(safe, r.seenWithin), r.box, tol))
                problems.push_back(
                    {LayoutProblem::Kind::OutsideSafeArea, uiPathOf(*r.object), "", r.box});
    }
    for (size_t i = 0; i < buttons.size(); ++i) {
        for (size_t j = i + 1; j < buttons.size(); ++j) {
            const CaptionedButton& a = buttons[i];
            const CaptionedButton& b = buttons[j];
            // The null test comes first because two buttons without a dialog box would otherwise
            // compare equal and be treated as siblings.
            if (!a.panel || a.panel != b.panel)
                continue;
            // One colour is one kind of button: it has one height. Two colours must be told
            // apart at a glance.
            const float d = colourDistance(a.color, b.color);
            // Height matters only between buttons of one colour. At a tolerance of 1, heights 48
            // and 52 are reported at a distance of 0, while at a distance of 0.4 neither condition
            // holds.
            const bool height = d <= kSameColour && std::abs(a.box.height - b.box.height) > tol;
            const bool shade = d > kSameColour && d < kPlainlyDifferent;
            if (height || shade) {
                char what[64];
                std::snprintf(what, sizeof what, " (%.0f against %.0f px high%s)", a.box.height,
                              b.box.height, shade ? ", nearly its colour" : "");
                problems.push_back({LayoutProblem::Kind::UnevenButtons, uiPathOf(*a.object),
                                    uiPathOf(*b.object) + what, a.box});
            }
        }
    }
    return problems;
}

}  // namespace engine
