#pragma once

namespace engine {
class ComponentRegistry;
}

namespace Trelvex {

// "RewinderForRigidBody2D", "RewinderForTransform" and "RewinderForScript" for scene files.
void registerRewindComponents(engine::ComponentRegistry& registry);

}  // namespace Trelvex
