/*
 * Works out where the five drive buttons sit and applies that to their rectangles. touchLayoutOf
 * picks the stored layout or the default for the control scheme, placeTouchButton puts one button
 * at its corner, and fitDriveButtonsArea shrinks the area around them on narrow screens. The
 * functions keep no state of their own.
 */
#include "game/ui/UiRefsGameTouchLayout.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/data/PlayerData.h"

namespace Trelvex {

TouchLayout defaultTouchLayout(bool speedOnLeftSide) {
    const engine::Vec2 left{0.0f, 0.0f};
    const engine::Vec2 right{1.0f, 0.0f};
    TouchLayout layout;
    if (speedOnLeftSide) {
        layout.speed = {left, {0.0f, 0.0f}};
        layout.brake = {left, {369.0f, 0.0f}};
        layout.boost = {left, {0.0f, 295.0f}};
        // Offsets run from the anchored corner, so on the right side a negative x moves a button
        // inward.
        layout.tiltLeft = {right, {-263.0f, 0.0f}};
        layout.tiltRight = {right, {0.0f, 0.0f}};
    } else {
        layout.speed = {right, {0.0f, 0.0f}};
        layout.brake = {right, {-369.0f, 0.0f}};
        layout.boost = {right, {0.0f, 295.0f}};
        layout.tiltLeft = {left, {0.0f, 0.0f}};
        layout.tiltRight = {left, {275.0f, 0.0f}};
    }
    return layout;
}

bool speedOnLeftSideByDefault(ControlScheme scheme) {
    return scheme == ControlScheme::Buttons1 || scheme == ControlScheme::Buttons2 ||
           scheme == ControlScheme::ButtonsSeparate;
}

TouchLayout touchLayoutOf(const PlayerData* playerData, ControlScheme scheme) {
    // Both defaults keep the layout's initial scale of 1; only a stored layout brings its own.
    if (playerData == nullptr || !playerData->touchLayoutStored) {
        return defaultTouchLayout(speedOnLeftSideByDefault(scheme));
    }
    TouchLayout layout;
    layout.speed = TouchButtonPlace::fromRectData(playerData->TouchSpeed());
    layout.brake = TouchButtonPlace::fromRectData(playerData->TouchBrake());
    layout.boost = TouchButtonPlace::fromRectData(playerData->TouchBoost());
    layout.tiltLeft = TouchButtonPlace::fromRectData(playerData->TouchTiltLeft());
    layout.tiltRight = TouchButtonPlace::fromRectData(playerData->TouchTiltRight());
    layout.scale = playerData->touchScale;
    return layout;
}

void fitDriveButtonsArea(engine::RectTransform& area, engine::Vec2 inset, float minWidth) {
    const engine::Rect parent = area.parentRect();
    const float available = parent.width + inset.x;
    const float scale = available > 0.0f ? std::min(1.0f, available / minWidth) : 1.0f;
    // The size is divided by the scale so that the scaled area still covers the same space. With a
    // parent 800 wide, no inset and minWidth 1000, the scale is 0.8 and the size delta 200: the
    // area is 1000 wide and is drawn 800 wide.
    area.sizeDelta = {(parent.width + inset.x) / scale - parent.width,
                      (parent.height + inset.y) / scale - parent.height};
    area.gameObject().transform().setLocalScale({scale, scale, 1.0f});
}

void placeTouchButton(engine::RectTransform& button, const TouchButtonPlace& place, float scale) {
    // Equal anchors pin the button to a point instead of stretching it, and the pivot on the same
    // corner makes a larger scale grow away from that corner.
    button.anchorMin = place.anchor;
    button.anchorMax = place.anchor;
    button.pivot = place.anchor;
    button.anchoredPosition = place.position;
    button.gameObject().transform().setLocalScale({scale, scale, scale});
}

}  // namespace Trelvex
