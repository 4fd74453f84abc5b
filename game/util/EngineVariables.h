#pragma once
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/util/GameVariable.h"

namespace Trelvex {

// Shared references to scene objects; they read as null once the object is destroyed.
using GameObjectVariable = GameVariable<engine::Handle<engine::GameObject>>;
using GameObjectReference = GameVariableReference<engine::Handle<engine::GameObject>>;

}  // namespace Trelvex
