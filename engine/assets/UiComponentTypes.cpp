/*
 * Teaches the component registry how to turn the UI part of a scene file into live components.
 * Registration only stores one configure function per type name; these run later, each with a
 * freshly created component and its settings. Most getters take the field's current value as
 * fallback, so an absent key leaves what the class set. Colours, icons and named font sizes
 * resolve through one theme shared by the stored functions. References to other components are
 * handed over after the whole file is built, and bad values end in a SceneError raised at their
 * key.
 */
#include <memory>
#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/UiTheme.h"
#include "engine/ui/AllowOverlap.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/PortraitLayout.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

namespace {

using Theme = std::shared_ptr<const UiTheme>;

// "#RRGGBB[AA]" or a colour name of the theme.
Color readColor(const ComponentSettings& s, std::string_view key, Color fallback,
                const UiTheme& theme) {
    // An absent key returns before any theme lookup, so a missing colour is never an error, while
    // a present but unusable one is.
    if (!s.has(key))
        return fallback;
    const std::string value = s.string(key, "");
    // The first character alone picks the branch: "#FF8000" is parsed as hex and never looked up,
    // "accent" goes straight to the theme. Both failing branches end in fail, which does not
    // return.
    if (value.starts_with('#')) {
        if (const auto c = Color::parseHex(value))
            return *c;
        s.fail(key, "bad colour \"" + value + "\"");
    }
    if (const Color* named = theme.color(value))
        return *named;
    s.fail(key, "no colour named \"" + value + "\" in the theme");
}

// The anchors, pivot, position and size of a RectTransform or of a portrait placement.
// "anchor" sets both anchors at once; "stretch": true spans the parent (sizeDelta then
// insets, [0, 0] unless given).
void readRectLayout(RectLayout& r, const ComponentSettings& s) {
    // Must come first, because the reads below use the values set here as their fallbacks. With
    // "stretch": true and "sizeDelta": [-20, -10], the anchors become (0, 0) and (1, 1), the size
    // is zeroed, then replaced by (-20, -10).
    if (s.boolean("stretch", false)) {
        r.anchorMin = {0, 0};
        r.anchorMax = {1, 1};
        r.sizeDelta = {0, 0};
    }
    // Read before the separate anchors so that either can still override it: "anchor": [0.5, 1]
    // with "anchorMax": [1, 1] gives a minimum of (0.5, 1) and a maximum of (1, 1).
    if (s.has("anchor"))
        r.anchorMin = r.anchorMax = s.vec2("anchor", {});
    r.anchorMin = s.vec2("anchorMin", r.anchorMin);
    r.anchorMax = s.vec2("anchorMax", r.anchorMax);
    r.pivot = s.vec2("pivot", r.pivot);
    r.anchoredPosition = s.vec2("anchoredPosition", r.anchoredPosition);
    r.sizeDelta = s.vec2("sizeDelta", r.sizeDelta);
}

// Shared by Button and InputField, so both accept the same interaction and navigation keys.
void readSelectable(Selectable& selectable, const ComponentSettings& s) {
    selectable.interactable = s.boolean("interactable", selectable.interactable);
    // The fallback is index 0, not the field's current value: without the key, navigation is set
    // to Automatic whatever the component held before.
    const int nav = s.choice("navigation", {"automatic", "explicit", "none"}, 0);
    selectable.navigation = nav == 1   ? Selectable::Navigation::Explicit
                            : nav == 2 ? Selectable::Navigation::None
                                       : Selectable::Navigation::Automatic;
    // The inner callback runs after this function has returned, so it captures the component's own
    // field and not the settings. The component must stay at the same address until references are
    // resolved. A null reference clears the neighbour.
    const auto neighbour = [&s](const char* key, Handle<Selectable>& target) {
        s.component<Selectable>(key, [&target](Selectable* other) { target = other; });
    };
    neighbour("selectOnUp", selectable.selectOnUp);
    neighbour("selectOnDown", selectable.selectOnDown);
    neighbour("selectOnLeft", selectable.selectOnLeft);
    neighbour("selectOnRight", selectable.selectOnRight);
}

// The index follows the order of the name list in the LayoutGroup registration; change both
// together. Anything other than 0 or 1 becomes Grid.
LayoutGroup::Kind layoutKind(int index) {
    return index == 0   ? LayoutGroup::Kind::Row
           : index == 1 ? LayoutGroup::Kind::Column
                        : LayoutGroup::Kind::Grid;
}

}  // namespace

void registerUiComponents(ComponentRegistry& registry, std::shared_ptr<const UiTheme> theme) {
    // A missing theme becomes an empty one, so the functions below can dereference it unchecked;
    // names then fail as unknown. Each capturing function holds a shared pointer, which keeps the
    // theme alive as long as its registry entry.
    const Theme t = theme ? std::move(theme) : std::make_shared<const UiTheme>();

    registry.add<Canvas>("Canvas", [t](Canvas& c, const ComponentSettings& s) {
        c.referenceResolution = s.vec2("referenceResolution", c.referenceResolution);
        c.matchWidthOrHeight = s.number("matchWidthOrHeight", c.matchWidthOrHeight);
        c.minimumSize = s.vec2("minimumSize", c.minimumSize);
        c.minimumPortraitSize = s.vec2("minimumPortraitSize", c.minimumPortraitSize);
        c.sortingOrder = s.integer("sortingOrder", c.sortingOrder);
        // Comes from the theme and not from the settings, so every canvas configured here shares
        // one icon sheet.
        c.iconSheet = t->icons;
    });
    // Registered without a configure function, so no key is read and any key given counts as
    // unknown.
    registry.add<EventSystem>("EventSystem");

    registry.add<RectTransform>("RectTransform", [](RectTransform& r, const ComponentSettings& s) {
        readRectLayout(r, s);
    });
    // Takes the same keys as RectTransform but falls back to the portrait placement's own values,
    // not to those of the object's RectTransform.
    registry.add<PortraitLayout>(
        "PortraitLayout",
        [](PortraitLayout& p, const ComponentSettings& s) { readRectLayout(p.portrait, s); });

    registry.add<Image>("Image", [t](Image& image, const ComponentSettings& s) {
        image.color = readColor(s, "color", image.color, *t);
        image.raycastTarget = s.boolean("raycastTarget", image.raycastTarget);
        image.cornerRadius = s.number("cornerRadius", image.cornerRadius);
        image.preserveAspect = s.boolean("preserveAspect", image.preserveAspect);
        image.fillAmount = s.number("fillAmount", image.fillAmount);
        image.shadow = s.number("shadow", image.shadow);
        // Without the key the sprite is left alone; a name the sheet lacks is an error rather than
        // an empty image.
        if (s.has("icon")) {
            const std::string name = s.string("icon", "");
            image.sprite = t->icon(name);
            if (!image.sprite)
                s.fail("icon", "no icon named \"" + name + "\"");
        }
    });

    registry.add<Label>("Label", [t](Label& label, const ComponentSettings& s) {
        label.color = readColor(s, "color", label.color, *t);
        label.raycastTarget = s.boolean("raycastTarget", label.raycastTarget);
        // A step of the theme's size scale by name, or canvas units.
        if (s.isString("fontSize")) {
            const std::string step = s.string("fontSize", "");
            const float* size = t->fontSize(step);
            if (!size)
                s.fail("fontSize", "no font size named \"" + step + "\" in the theme");
            label.fontSize = *size;
        } else {
            label.fontSize = s.number("fontSize", label.fontSize);
            // Written as a negation so that a NaN is refused along with zero and negative sizes.
            if (!(label.fontSize > 0.0f))
                s.fail("fontSize", "must be above 0");
        }
        label.bold = s.boolean("bold", label.bold);
        const int h = s.choice("align", {"left", "center", "right"}, 1);
        label.horizontalAlign = h == 0   ? HorizontalAlign::Left
                                : h == 2 ? HorizontalAlign::Right
                                         : HorizontalAlign::Center;
        const int v = s.choice("verticalAlign", {"top", "middle", "bottom"}, 1);
        label.verticalAlign = v == 0   ? VerticalAlign::Top
                              : v == 2 ? VerticalAlign::Bottom
                                       : VerticalAlign::Middle;
        label.wrap = s.boolean("wrap", label.wrap);
        label.lineSpacing = s.number("lineSpacing", label.lineSpacing);
        // Rich text is on unless the file turns it off, whatever the label held before. The text
        // itself is set last, with the other settings already in place, and becomes empty when the
        // key is absent.
        label.setRichText(s.boolean("richText", true));
        label.textKey = s.string("textKey", "");
        label.setText(s.string("text", ""));
    });

    registry.add<Button>("Button", [](Button& b, const ComponentSettings& s) {
        readSelectable(b, s);
        b.pressScale = s.number("pressScale", b.pressScale);
    });

    registry.add<CanvasGroup>("CanvasGroup", [](CanvasGroup& g, const ComponentSettings& s) {
        g.alpha = s.number("alpha", g.alpha);
        g.interactable = s.boolean("interactable", g.interactable);
        g.blocksRaycasts = s.boolean("blocksRaycasts", g.blocksRaycasts);
        g.ignoreParentGroups = s.boolean("ignoreParentGroups", g.ignoreParentGroups);
    });

    registry.add<LayoutGroup>("LayoutGroup", [](LayoutGroup& g, const ComponentSettings& s) {
        // One list serves both kinds, so an index means the same in each: "grid" is 2 and gives
        // Grid. A missing "kind" gives index 1, Column.
        const std::initializer_list<std::string_view> names = {"row", "column", "grid"};
        g.kind = layoutKind(s.choice("kind", names, 1));
        // Assigned only when the key is there, so a layout without it keeps the component's
        // initial portrait kind instead of being forced to Column.
        if (s.has("portraitKind"))
            g.portraitKind = layoutKind(s.choice("portraitKind", names, 1));
        g.spacing = s.vec2("spacing", g.spacing);
        g.padding = s.number("padding", g.padding);
        g.cellSize = s.vec2("cellSize", g.cellSize);
        g.columns = s.integer("columns", g.columns);
        g.portraitColumns = s.integer("portraitColumns", g.portraitColumns);
        if (g.columns < 1 || g.portraitColumns < 0)
            s.fail("columns", "must be at least 1");
        g.fitContent = s.boolean("fitContent", g.fitContent);
        g.center = s.boolean("center", g.center);
    });

    registry.add<ScrollRect>("ScrollRect", [](ScrollRect& r, const ComponentSettings& s) {
        // Filled in once the whole file is built, so the content may be an object that appears
        // later in the file. Until then the field keeps its initial value.
        s.component<RectTransform>("content",
                                   [&r](RectTransform* content) { r.content = content; });
        r.horizontal = s.boolean("horizontal", r.horizontal);
        r.vertical = s.boolean("vertical", r.vertical);
        r.snapToChildren = s.boolean("snapToChildren", r.snapToChildren);
        r.deceleration = s.number("deceleration", r.deceleration);
        r.snapSeconds = s.number("snapSeconds", r.snapSeconds);
    });

    registry.add<RectMask>("RectMask");

    registry.add<InputField>("InputField", [](InputField& f, const ComponentSettings& s) {
        readSelectable(f, s);
        // Both labels arrive after the build, like the selectable's neighbours; a referenced
        // component that is not a Label is refused.
        s.component<Label>("textLabel", [&f](Label* l) { f.textLabel = l; });
        s.component<Label>("placeholderLabel", [&f](Label* l) { f.placeholderLabel = l; });
        f.characterLimit = s.integer("characterLimit", f.characterLimit);
        // Zero passes because it means no limit; -1 is an error.
        if (f.characterLimit < 0)
            s.fail("characterLimit", "must be 0 (none) or more");
    });

    registry.add<AllowOverlap>("AllowOverlap", [](AllowOverlap& a, const ComponentSettings& s) {
        a.subtree = s.boolean("subtree", a.subtree);
    });
}

}  // namespace engine
