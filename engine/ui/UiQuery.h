#pragma once
#include <string_view>
#include <vector>

#include "engine/render/Geometry.h"

namespace engine {

class GameObject;
class World;

// A button a player can press right now, where it is on the screen.
struct VisibleButton {
    GameObject* object = nullptr;
    Rect screenRect;  // pixels, bottom-left origin, y up
    Vec2 center;
};

// The buttons of that object name that are drawn, visible (group alpha above zero),
// interactable and topmost at their centre, so that a touch there reaches them. Ordered left to
// right, then top to bottom, so that scripts can pick the n-th of several alike buttons.
std::vector<VisibleButton> findVisibleButtons(const World& world, std::string_view name);

}  // namespace engine
