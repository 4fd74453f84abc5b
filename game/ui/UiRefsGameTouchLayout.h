#pragma once
#include <array>

#include "engine/scene/Math.h"
#include "game/core/GameEnums.h"

namespace engine {
class RectTransform;
}

namespace Trelvex {

class PlayerData;

// Where the player's five drive buttons sit: each at a corner of the controls area (anchor 0 or
// 1 per axis, the pivot on the same corner) with an offset from it in UI units, all scaled
// alike. Stored in the player data as (anchor x, anchor y, offset x, offset y).
struct TouchButtonPlace {
    engine::Vec2 anchor;
    engine::Vec2 position;

    std::array<float, 4> rectData() const { return {anchor.x, anchor.y, position.x, position.y}; }
    static TouchButtonPlace fromRectData(const std::array<float, 4>& v) {
        return {{v[0], v[1]}, {v[2], v[3]}};
    }
};

struct TouchLayout {
    TouchButtonPlace speed, brake, boost, tiltLeft, tiltRight;
    float scale = 1.0f;
};

// The two layouts a player starts from: speed in the bottom-left corner with brake beside it
// and boost above it, the tilt buttons bottom right (A); or mirrored (B).
TouchLayout defaultTouchLayout(bool speedOnLeftSide);
// The button schemes put speed on the left; the schemes that tilt by other means on the right.
bool speedOnLeftSideByDefault(ControlScheme scheme);
// The player's layout; the scheme's default while none was stored or without player data.
TouchLayout touchLayoutOf(const PlayerData* playerData, ControlScheme scheme);

// Scales the area of the drive buttons (stretched over its parent with `inset` as size delta)
// down where the screen is narrower than `minWidth`, so that the buttons of both corners
// never meet on a tall screen; the area still reaches every edge.
void fitDriveButtonsArea(engine::RectTransform& area, engine::Vec2 inset, float minWidth);

// Puts a button at its place, with the layout's scale.
void placeTouchButton(engine::RectTransform& button, const TouchButtonPlace& place, float scale);

}  // namespace Trelvex
