#pragma once
#include "engine/scene/Math.h"

namespace engine {
class GameObject;
}

namespace Trelvex {

// What a level trigger hands to the bike: its key and the two values set in the level. The
// level's trigger components (placed by the level designer) fill it in when they fire.
struct LevelTriggerValues {
    enum TriggerKey {
        Trigger = 0,
        Boost = 1,
        Checkpoint = 2,
        CameraOffset = 3,
        PedantBridgeBreak = 4,
        CameraZoomOffset = 5
    };
    enum AreaKey { None = 0, SlowMotion = 1 };

    int Key = 0;
    float FloatValue = 0.0f;
    engine::Vec2 VectorValue;
    engine::GameObject* Source = nullptr;
};

}  // namespace Trelvex
