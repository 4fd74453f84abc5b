#pragma once
#include "engine/render/Geometry.h"

namespace engine {

// The maths of an orthographic 2D camera, free of any object so it can be tested and reused.
//   world:    the game's units, y up
//   viewport: (0, 0) bottom-left to (1, 1) top-right of the camera's viewport
//   screen:   pixels, (0, 0) at the bottom-left corner of the output, y up
//   pixel:    pixels, (0, 0) at the top-left corner, y down (what backends draw in)
struct OrthoProjection {
    Vec2 position;                  // world point at the centre of the viewport
    float orthographicSize = 5.0f;  // half the visible height in world units
    Rect viewport{0, 0, 1, 1};      // normalised rectangle of the output
    int screenWidth = 1920;
    int screenHeight = 1080;

    Rect viewportPixelsOnScreen() const {
        return {viewport.x * static_cast<float>(screenWidth),
                viewport.y * static_cast<float>(screenHeight),
                viewport.width * static_cast<float>(screenWidth),
                viewport.height * static_cast<float>(screenHeight)};
    }
    float aspect() const {
        const Rect r = viewportPixelsOnScreen();
        return r.height > 0.0f ? r.width / r.height : 1.0f;
    }
    float halfHeight() const { return orthographicSize; }
    float halfWidth() const { return orthographicSize * aspect(); }
    // The world rectangle the camera sees.
    Rect visibleWorldRect() const {
        return {position.x - halfWidth(), position.y - halfHeight(), 2 * halfWidth(),
                2 * halfHeight()};
    }

    Vec2 worldToViewport(Vec2 w) const {
        return {(w.x - position.x) / (2.0f * halfWidth()) + 0.5f,
                (w.y - position.y) / (2.0f * halfHeight()) + 0.5f};
    }
    Vec2 viewportToWorld(Vec2 v) const {
        return {position.x + (v.x - 0.5f) * 2.0f * halfWidth(),
                position.y + (v.y - 0.5f) * 2.0f * halfHeight()};
    }
    Vec2 viewportToScreen(Vec2 v) const {
        const Rect r = viewportPixelsOnScreen();
        return {r.x + v.x * r.width, r.y + v.y * r.height};
    }
    Vec2 screenToViewport(Vec2 s) const {
        const Rect r = viewportPixelsOnScreen();
        return {r.width > 0 ? (s.x - r.x) / r.width : 0.0f,
                r.height > 0 ? (s.y - r.y) / r.height : 0.0f};
    }
    Vec2 worldToScreen(Vec2 w) const { return viewportToScreen(worldToViewport(w)); }
    Vec2 screenToWorld(Vec2 s) const { return viewportToWorld(screenToViewport(s)); }

    // Maps world points straight into backend pixels, for drawing.
    Affine2 worldToPixel() const {
        const Rect r = viewportPixelsOnScreen();
        const float ppu = r.height / (2.0f * halfHeight());  // pixels per world unit
        const float cx = r.x + r.width * 0.5f;
        const float cy = static_cast<float>(screenHeight) - (r.y + r.height * 0.5f);
        return {ppu, 0, 0, -ppu, cx - ppu * position.x, cy + ppu * position.y};
    }
};

// Screen (y up) and pixel (y down) coordinates of the same output.
inline Vec2 screenToPixel(Vec2 screen, int screenHeight) {
    return {screen.x, static_cast<float>(screenHeight) - screen.y};
}
inline Vec2 pixelToScreen(Vec2 pixel, int screenHeight) {
    return {pixel.x, static_cast<float>(screenHeight) - pixel.y};
}

}  // namespace engine
