#pragma once
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/util/GameVariable.h"

namespace Trelvex {

// Shared references to scene objects; they read as null once the object is destroyed.
using GameObjectVariable = GameVariable<engine::Handle<engine::GameObject>>;
using GameObjectReference = GameVariableReference<engine::Handle<engine::GameObject>>;
using CameraVariable = GameVariable<engine::Handle<engine::Camera>>;
using CameraReference = GameVariableReference<engine::Handle<engine::Camera>>;

}  // namespace Trelvex
