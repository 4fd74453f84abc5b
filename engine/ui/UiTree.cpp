/*
 * Flattens a canvas tree into a list in drawing order, with matrix, rect, group state and clip
 * already resolved for each element. The recursive walk keeps its own copy of that state per call,
 * so what one object changes reaches its descendants but not its siblings. Elements point at their
 * objects without owning them.
 */
#include "engine/ui/UiTree.h"

#include <algorithm>

#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

void collect(GameObject& object, const Affine2& parentToCanvas, const Rect& parentRect,
             UiGroupState group, std::optional<Rect> clip, const Canvas& canvas,
             std::vector<UiElement>& out) {
    if (!object.activeInHierarchy())
        return;
    // An object without a RectTransform takes over its parent's space and rect, so its children
    // are placed as if directly under that parent.
    Affine2 localToCanvas = parentToCanvas;
    Rect rect = parentRect;
    if (const RectTransform* rt = object.getComponent<RectTransform>()) {
        localToCanvas = parentToCanvas * rt->localToParent(parentRect);
        rect = rt->localRect(parentRect);
    }
    if (const CanvasGroup* g = object.getComponent<CanvasGroup>(); g && g->enabled())
        group = group.enter(*g);
    // Pushed before the object's own mask is read: a RectMask clips the descendants, not the
    // object carrying it.
    out.push_back({&object, localToCanvas, rect, group, clip});
    if (const RectMask* m = object.getComponent<RectMask>(); m && m->enabled()) {
        const Rect onScreen = boundsOf(canvas.canvasToScreen() * localToCanvas, rect);
        if (clip) {
            const float x0 = std::max(clip->x, onScreen.x), y0 = std::max(clip->y, onScreen.y);
            const float x1 = std::min(clip->xMax(), onScreen.xMax());
            const float y1 = std::min(clip->yMax(), onScreen.yMax());
            // Masks that do not overlap must give an empty clip, since nullopt would mean
            // unclipped. Spans 0 to 10 and 20 to 30 give x0 = 20 and x1 = 10, and the width -10
            // becomes 0.
            clip = Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
        } else {
            clip = onScreen;
        }
    }
    for (const auto& child : object.children())
        collect(*child, localToCanvas, rect, group, clip, canvas, out);
}

}  // namespace

std::vector<UiElement> collectUiElements(const Canvas& canvas) {
    std::vector<UiElement> out;
    GameObject& root = canvas.gameObject();
    if (!root.activeInHierarchy() || !canvas.enabled())
        return out;
    // The canvas object itself is the full screen in canvas units; its RectTransform, if any,
    // does not move it.
    UiGroupState group;
    if (const CanvasGroup* g = root.getComponent<CanvasGroup>(); g && g->enabled())
        group = group.enter(*g);
    out.push_back({&root, {}, canvas.rect(), group, std::nullopt});
    for (const auto& child : root.children())
        collect(*child, {}, canvas.rect(), group, std::nullopt, canvas, out);
    return out;
}

std::vector<Canvas*> rootCanvasesInDrawOrder(const World& world) {
    std::vector<Canvas*> canvases;
    for (Canvas* c : world.findObjectsOfType<Canvas>())
        if (c->isActiveAndEnabled() && c->isRootCanvas())
            canvases.push_back(c);
    // The stable sort keeps canvases of equal sortingOrder in the order the world returned them.
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    return canvases;
}

}  // namespace engine
