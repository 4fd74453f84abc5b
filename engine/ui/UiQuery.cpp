/*
 * Finds the buttons with a given object name that a press at their centre would reach. Each
 * element of each root canvas passes through checks on name, group state, button state, bounds and
 * clip, and the raycast comes last, so it runs just for elements that passed the rest. Survivors
 * are then sorted by position.
 */
#include "engine/ui/UiQuery.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiTree.h"

namespace engine {

namespace {

// The hit is the button itself or something drawn inside it (its caption, its icon).
bool hitReaches(const GameObject* hit, const GameObject* button) {
    for (const GameObject* o = hit; o != nullptr; o = o->parent()) {
        if (o == button) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::vector<VisibleButton> findVisibleButtons(const World& world, std::string_view name) {
    std::vector<VisibleButton> out;
    const EventSystem* events = world.findObjectOfType<EventSystem>();
    for (Canvas* canvas : rootCanvasesInDrawOrder(world)) {
        const Affine2 toScreen = canvas->canvasToScreen();
        for (const UiElement& e : collectUiElements(*canvas)) {
            if (e.object->name() != name || e.group.alpha <= 0.001f || !e.group.interactable ||
                !e.group.blocksRaycasts) {
                continue;
            }
            const Button* button = e.object->getComponent<Button>();
            if (button == nullptr || !button->enabled() || !button->isInteractable()) {
                continue;
            }
            const Rect r = boundsOf(toScreen * e.localToCanvas, e.rect);
            if (r.empty()) {
                continue;
            }
            const Vec2 c = r.center();
            // Only the centre counts: a button partly outside its mask stays in the result while
            // its middle is inside.
            if (e.clip && !e.clip->contains(c)) {
                continue;  // scrolled out of its list
            }
            // Without an EventSystem in the world the cover test is skipped, and the earlier
            // checks alone decide.
            if (events != nullptr) {
                const std::vector<UiHit> hits = events->raycastAll(c);
                if (hits.empty() || !hitReaches(hits.front().object, e.object)) {
                    continue;  // covered by something drawn above it
                }
            }
            out.push_back({e.object, r, c});
        }
    }
    std::stable_sort(out.begin(), out.end(), [](const VisibleButton& a, const VisibleButton& b) {
        // Rounding lets a column with slightly uneven centres share one x: 99.8 and 100.2 both
        // become 100, and y then decides. Comparing rounded values, not differences against a
        // tolerance, keeps the ordering consistent, as the sort requires.
        const float ax = std::round(a.center.x);
        const float bx = std::round(b.center.x);
        if (ax != bx) {
            return ax < bx;
        }
        return a.center.y > b.center.y;  // y up: higher on screen first
    });
    return out;
}

}  // namespace engine
