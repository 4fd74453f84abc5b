/*
 * Converts between canvas units and output pixels. Each conversion derives from scaleFactor(),
 * worked out afresh from the current screen size on each call, so nothing has to be refreshed
 * after setScreenSize.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectLayout.h"

namespace engine {

void IButtonReceiver::OnButtonDownFrom(GameObject& button) {
    OnButtonDown(button.name());
}

void IButtonReceiver::OnButtonUpFrom(GameObject& button) {
    OnButtonUp(button.name());
}

void Canvas::setScreenSize(int width, int height) {
    // A zero or negative size keeps the previous one, so the scale never comes from an empty
    // screen.
    if (width > 0)
        screenWidth_ = width;
    if (height > 0)
        screenHeight_ = height;
}

float Canvas::scaleFactor() const {
    const float w = static_cast<float>(screenWidth_), h = static_cast<float>(screenHeight_);
    float s =
        canvasScaleFactor(w, h, referenceResolution.x, referenceResolution.y, matchWidthOrHeight);
    // A square screen counts as landscape. With a least width of 1600 on an 800 pixel wide screen,
    // the scale is capped at 0.5.
    const Vec2 least = h > w ? minimumPortraitSize : minimumSize;
    if (least.x > 0.0f)
        s = std::min(s, w / least.x);
    if (least.y > 0.0f)
        s = std::min(s, h / least.y);
    return s;
}

Rect Canvas::rect() const {
    const float s = scaleFactor();
    return {0, 0, static_cast<float>(screenWidth_) / s, static_cast<float>(screenHeight_) / s};
}

Affine2 Canvas::canvasToScreen() const {
    const float s = scaleFactor();
    return Affine2::scaling({s, s});
}

Affine2 Canvas::canvasToPixel() const {
    const float s = scaleFactor();
    // Flips y: at scale 2 and height 1080, canvas y 0 maps to 1080 and y 540 to 0.
    return {s, 0, 0, -s, 0, static_cast<float>(screenHeight_)};
}

Vec2 Canvas::screenToCanvas(Vec2 screen) const {
    return screen / scaleFactor();
}

bool Canvas::isRootCanvas() const {
    for (GameObject* p = gameObject().parent(); p; p = p->parent())
        if (p->getComponent<Canvas>())
            return false;
    return true;
}

}  // namespace engine
