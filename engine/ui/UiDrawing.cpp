/*
 * Draws the world's root canvases in two passes over one sorted list: the first sets each canvas's
 * output size and lays it out, the second walks its flattened elements and lets their enabled
 * graphics draw. Elements arrive with matrix, group state and clip resolved, so this code only
 * tracks clip changes.
 */
#include "engine/ui/UiDrawing.h"

#include "engine/render/Painter.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiTree.h"

namespace engine {
namespace {

// Turns a y-up rect into a y-down one: at height 100, a rect with y 10 and height 20 gets y = 100
// - 30 = 70.
Rect toPixels(const Rect& screen, int height) {
    return {screen.x, static_cast<float>(height) - screen.yMax(), screen.width, screen.height};
}

}  // namespace

void drawCanvases(const World& world, Painter& painter) {
    IRenderer& r = painter.renderer();
    const int w = r.width(), h = r.height();
    // Finding the canvases walks the whole world (a level has thousands of objects): once a
    // frame. Laying them out changes no canvas's place in the order.
    const std::vector<Canvas*> canvases = rootCanvasesInDrawOrder(world);
    for (Canvas* canvas : canvases) {
        canvas->setScreenSize(w, h);
        layoutCanvas(*canvas);
    }
    for (Canvas* canvas : canvases) {
        UiDrawContext context{painter, canvas->canvasToPixel(), canvas->scaleFactor(),
                              canvas->iconSheet.get()};
        std::optional<Rect> clip;
        for (const UiElement& e : collectUiElements(*canvas)) {
            if (e.clip != clip) {
                // What is queued belongs to the old clip, so it must go out before the clip
                // changes.
                painter.flush();
                clip = e.clip;
                r.setClip(clip ? std::optional<Rect>(toPixels(*clip, h)) : std::nullopt);
            }
            if (e.group.alpha <= 0.0f)
                continue;
            for (Graphic* g : e.object->getComponents<Graphic>())
                if (g->enabled())
                    g->drawUi(context, e);
        }
        painter.flush();
        if (clip)
            r.setClip(std::nullopt);
    }
    painter.setTransform({});
}

}  // namespace engine
