#pragma once
#include "engine/scene/Component.h"

namespace engine {

// Clips its own rectangle's descendants (drawing and pointer hits) to that rectangle, as seen
// on screen (axis-aligned).
class RectMask final : public Component {};

}  // namespace engine
