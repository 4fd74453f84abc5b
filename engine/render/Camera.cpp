/*
 * Builds a fresh OrthoProjection from the camera's current state for each conversion, so a moved
 * camera or changed viewport takes effect at once.
 */
#include "engine/render/Camera.h"

#include "engine/scene/Transform.h"

namespace engine {

void Camera::setScreenSize(int width, int height) {
    // Each side is checked separately: (0, 720) keeps the old width and sets the height.
    if (width > 0)
        screenWidth_ = width;
    if (height > 0)
        screenHeight_ = height;
}

OrthoProjection Camera::projection() const {
    OrthoProjection p;
    p.position = transform().position().xy();
    // The conversions divide by this size, so zero, negative and NaN values all become 1e-6.
    p.orthographicSize = orthographicSize > 1e-6f ? orthographicSize : 1e-6f;
    p.viewport = viewport;
    p.screenWidth = screenWidth_;
    p.screenHeight = screenHeight_;
    return p;
}

Vec3 Camera::screenToWorld(Vec3 screen) const {
    return Vec3(projection().screenToWorld(screen.xy()), 0.0f);
}
Vec3 Camera::worldToScreen(Vec3 world) const {
    return Vec3(projection().worldToScreen(world.xy()), 0.0f);
}
Vec3 Camera::worldToViewport(Vec3 world) const {
    return Vec3(projection().worldToViewport(world.xy()), 0.0f);
}
Vec3 Camera::viewportToWorld(Vec3 viewportPoint) const {
    return Vec3(projection().viewportToWorld(viewportPoint.xy()), 0.0f);
}
Vec3 Camera::screenToViewport(Vec3 screen) const {
    return Vec3(projection().screenToViewport(screen.xy()), 0.0f);
}
Vec3 Camera::viewportToScreen(Vec3 viewportPoint) const {
    return Vec3(projection().viewportToScreen(viewportPoint.xy()), 0.0f);
}

float Camera::pixelsPerUnit() const {
    const OrthoProjection p = projection();
    // The full visible height is twice orthographicSize: 1080 pixels at size 5 give 108 per unit,
    // or 54 when the viewport covers half the height.
    return p.viewportPixelsOnScreen().height / (2.0f * p.orthographicSize);
}

}  // namespace engine
