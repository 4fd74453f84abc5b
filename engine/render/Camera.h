#pragma once
#include <cstdint>

#include "engine/render/Color.h"
#include "engine/render/OrthoProjection.h"
#include "engine/scene/Component.h"

namespace engine {

// An orthographic camera looking along +z at its object's x/y. The render system tells every
// camera the output size at the start of each frame; until then 1920 x 1080 is assumed.
class Camera final : public Component {
public:
    enum class Clear { SolidColor, Nothing };

    float orthographicSize = 5.0f;  // half the visible height in world units
    Rect viewport{0, 0, 1, 1};      // normalised rectangle of the output
    Color backgroundColor = Color::rgba8(49, 77, 121);
    Clear clearFlags = Clear::SolidColor;
    int depth = 0;                       // cameras draw in increasing depth
    uint32_t cullingMask = 0xFFFFFFFFu;  // layers drawn, bit n = layer n

    void setScreenSize(int width, int height);
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }

    OrthoProjection projection() const;
    // Screen points are pixels from the bottom-left corner. z is ignored on the way in and 0
    // on the way out: the world is flat.
    Vec3 screenToWorld(Vec3 screen) const;
    Vec3 worldToScreen(Vec3 world) const;
    Vec3 worldToViewport(Vec3 world) const;
    Vec3 viewportToWorld(Vec3 viewport) const;
    Vec3 screenToViewport(Vec3 screen) const;
    Vec3 viewportToScreen(Vec3 viewport) const;
    // The world rectangle in view.
    Rect visibleWorldRect() const { return projection().visibleWorldRect(); }
    // World units to backend pixels, for drawing.
    Affine2 worldToPixel() const { return projection().worldToPixel(); }
    float pixelsPerUnit() const;

private:
    int screenWidth_ = 1920;
    int screenHeight_ = 1080;
};

}  // namespace engine
