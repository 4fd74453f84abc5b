/*
 * Slides three layers sideways from one shared Position between 0 and 1. The first Update measures
 * how far each layer can move before an edge of the background shows; after that, each frame pans
 * Position if Autopan is on and places every layer by interpolating between its own limits.
 * Because the layers share Position but not limits, a wider one covers more ground in the same
 * time.
 */
#include "game/level/ParallaxBackground.h"
#include "engine/time/Time.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace Trelvex {

namespace {
engine::RectTransform* rectOf(const engine::Handle<engine::GameObject>& o) {
    return o ? o->getComponent<engine::RectTransform>() : nullptr;
}
}  // namespace

void ParallaxBackground::initialize() {
    _initialized = true;
    const auto* own = getComponent<engine::RectTransform>();
    if (own == nullptr) {
        return;
    }
    // The layers sit in the background's own space, where its rectangle is its local one.
    const engine::Rect a = own->rect();
    const engine::Handle<engine::GameObject>* layers[3] = {&back, &middle, &front};
    for (size_t i = 0; i < 3; ++i) {
        const auto* layer = rectOf(*layers[i]);
        if (layer == nullptr) {
            continue;
        }
        const engine::Rect b = layer->rectInParent(a);
        const float x = layer->anchoredPosition.x;
        // At min the right edges meet, at max the left ones. With the background from -50 to 50
        // and a layer from -100 to 100 at x = 0, min is -50 and max is 50.
        limits[i].min = x - (b.xMax() - a.xMax());
        limits[i].max = x + (a.x - b.x);
    }
    if (const auto* b = rectOf(back); b != nullptr && limits[0].max != limits[0].min) {
        // The inverse of the placement in Update, so the pan starts where the back layer was laid
        // out. The guard above avoids a division by zero when that layer is exactly as wide as the
        // background.
        Position = 1.0f - (b->anchoredPosition.x - limits[0].min) / (limits[0].max - limits[0].min);
    }
}

void ParallaxBackground::pan(float dt) {
    _panScale = 1.0f;
    if (Position < 0.1f || Position > 0.9f) {
        // Slows down towards each end, to a crawl rather than a stop.
        const float toEnd = std::min(Position, 1.0f - Position);
        // At Position 0.05 the scale is 0.5. At 0 it would be 0 and the pan could never leave the
        // end; the floor gives 30 / 500 = 0.06 instead.
        _panScale = std::max(PanDuration / 500.0f, std::max(0.0f, toEnd) / 0.1f);
    }
    Position += dt / PanDuration * _panDirection * _panScale;
    if (Position < 0.0f || Position > 1.0f) {
        // Without the clamp, a slow next step could still be out of range and turn the direction
        // round again.
        Position = std::clamp(Position, 0.0f, 1.0f);
        _panDirection = -_panDirection;
    }
}

void ParallaxBackground::Update() {
    if (!_initialized) {
        initialize();
    }
    if (Autopan && PanDuration > 0.0f) {
        pan(time().deltaTime());
    }
    const engine::Handle<engine::GameObject>* layers[3] = {&back, &middle, &front};
    for (size_t i = 0; i < 3; ++i) {
        if (auto* layer = rectOf(*layers[i])) {
            layer->anchoredPosition.x =
                limits[i].min + (limits[i].max - limits[i].min) * (1.0f - Position);
        }
    }
}

}  // namespace Trelvex
