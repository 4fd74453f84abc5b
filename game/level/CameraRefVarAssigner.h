#pragma once
#include "engine/scene/Component.h"
#include "game/util/EngineVariables.h"

namespace Trelvex {

// Publishes the camera on its own object to a shared camera reference, so screens and level
// objects that need the game camera find it without knowing the scene.
class CameraRefVarAssigner final : public engine::Component {
public:
    CameraReference camVar;

    void Awake() override {
        camVar.SetValue(engine::Handle<engine::Camera>(getComponent<engine::Camera>()));
    }
};

}  // namespace Trelvex
