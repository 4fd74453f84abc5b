/*
 * Draws a frame in three steps: renderWorld for the cameras, renderUi for the canvases above them,
 * and present to show the result. One painter serves them all, so its batch is flushed before the
 * clip changes and before the frame is shown. Renderers are collected and measured once per frame,
 * then filtered and sorted separately for each camera. When skipping() holds, each step returns
 * without drawing.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer2D.h"
#include "engine/scene/World.h"
#include "engine/ui/UiDrawing.h"

namespace engine {
namespace {

struct Entry {
    Renderer2D* renderer;
    float z;
    size_t order;
};

}  // namespace

RenderSystem::RenderSystem(World& world, IRenderer& renderer)
    : world_(world), renderer_(renderer), painter_(renderer) {}

void RenderSystem::collect(std::vector<Camera*>& cameras, std::vector<Renderer2D*>& renderers) {
    world_.visit(false, [&](GameObject& o) {
        for (const auto& c : o.components()) {
            if (Renderer2D* r = world_.componentAs<Renderer2D>(*c)) {
                if (r->isActiveAndEnabled())
                    renderers.push_back(r);
            } else if (Camera* camera = world_.componentAs<Camera>(*c)) {
                if (camera->isActiveAndEnabled())
                    cameras.push_back(camera);
            }
        }
        return true;
    });
}

void RenderSystem::renderWorld() {
    stats_ = {};
    if (skipping())
        return;
    const int w = renderer_.width(), h = renderer_.height();
    renderer_.clear(clearColor);

    std::vector<Camera*> cameras;
    std::vector<Renderer2D*> renderers;
    collect(cameras, renderers);
    // Lower depth draws first, so cameras with higher depth appear over it. Equal depths keep the
    // order in which they were collected.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    if (cameras.empty())
        return;

    // Each camera orders and draws only what it shows: a level holds thousands of renderers
    // and a frame shows a fraction of them.
    std::erase_if(renderers, [](const Renderer2D* r) { return r->drawsNothing(); });
    // bounds runs parallel to renderers by index, so nothing may be removed from or moved within
    // renderers after this.
    std::vector<Rect> bounds(renderers.size());
    for (size_t i = 0; i < renderers.size(); ++i) bounds[i] = renderers[i]->worldBounds();
    std::vector<Entry> entries;
    entries.reserve(renderers.size());
    // Layer decides first, then order within the layer, then z with larger values further back: z
    // = 5 is drawn before z = 0. The collection index settles full ties, which std::sort alone
    // could arrange differently from frame to frame.
    auto drawOrder = [](const Entry& a, const Entry& b) {
        if (a.renderer->sortingLayer != b.renderer->sortingLayer)
            return a.renderer->sortingLayer < b.renderer->sortingLayer;
        if (a.renderer->sortingOrder != b.renderer->sortingOrder)
            return a.renderer->sortingOrder < b.renderer->sortingOrder;
        if (a.z != b.z)
            return a.z > b.z;
        return a.order < b.order;
    };

    for (Camera* camera : cameras) {
        camera->setScreenSize(w, h);
        ++stats_.cameras;
        const Rect vp = camera->projection().viewportPixelsOnScreen();
        // The viewport counts y from the bottom, the clip from the top. On a screen 600 high, a
        // viewport covering y 0 to 300 becomes a clip starting at 600 - 300 = 300.
        const Rect pixels{vp.x, static_cast<float>(h) - vp.yMax(), vp.width, vp.height};
        renderer_.setClip(pixels);
        if (camera->clearFlags == Camera::Clear::SolidColor) {
            // The rectangle is already in pixels, so no camera transform may apply.
            painter_.setTransform({});
            painter_.fillRect(pixels, camera->backgroundColor.withAlpha(1.0f));
        }
        WorldDrawContext context{painter_, *camera, camera->worldToPixel(), camera->pixelsPerUnit(),
                                 icons_.get()};
        const Rect visible = camera->visibleWorldRect();
        entries.clear();
        for (size_t i = 0; i < renderers.size(); ++i) {
            Renderer2D* r = renderers[i];
            const int layer = r->gameObject().layer();
            // The mask has 32 bits, so a layer outside 0 to 31 cannot be masked out and is shown
            // by every camera.
            if (layer >= 0 && layer < 32 && !(camera->cullingMask & (1u << layer)))
                continue;
            // Empty bounds mean the renderer is drawn regardless of the view. Both counters add up
            // over cameras, so one renderer can count several times.
            if (!bounds[i].empty() && !bounds[i].overlaps(visible)) {
                ++stats_.culled;
                continue;
            }
            entries.push_back({r, r->transform().position().z, i});
        }
        std::sort(entries.begin(), entries.end(), drawOrder);
        for (const Entry& e : entries) {
            e.renderer->draw(context);
            ++stats_.drawn;
        }
        // The batch must go out while this camera's clip is still set, or its last triangles would
        // be cut to the next camera's viewport.
        painter_.flush();
        painter_.setBlend(BlendMode::Alpha);
    }
    // Lifts the last camera's clip so that the UI can cover the whole screen.
    renderer_.setClip(std::nullopt);
    painter_.setTransform({});
}

void RenderSystem::renderUi() {
    if (skipping())
        return;
    drawCanvases(world_, painter_);
    painter_.flush();
}

void RenderSystem::present() {
    if (skipping())
        return;
    // Anything still queued has to be drawn before the screenshot is taken, or it would be absent
    // from the image.
    painter_.flush();
    if (screenshotPath_) {
        std::string error;
        if (renderer_.saveScreenshot(*screenshotPath_, &error)) {
            screenshotResult_ = "";
        } else {
            Log::warning(error);
            screenshotResult_ = error;
        }
        // The request ends whether or not saving worked, so a failure is logged once instead of
        // being retried every frame.
        screenshotPath_.reset();
    }
    renderer_.present();
}

}  // namespace engine
