#pragma once
// Tweens of a Transform. Each reads its start value when it starts (after any delay) and is
// dropped silently if the object is destroyed first.
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"

namespace engine::tween {

// Local position.
TweenBuilder moveLocal(Tweens& tweens, Transform& transform, Vec3 to, float duration);
// World position.
TweenBuilder move(Tweens& tweens, Transform& transform, Vec3 to, float duration);
TweenBuilder scale(Tweens& tweens, Transform& transform, Vec3 to, float duration);
// Local rotation about z, degrees; goes the way the numbers say (0 -> 360 is a full turn).
TweenBuilder rotateZ(Tweens& tweens, Transform& transform, float toDegrees, float duration);
// Local rotation along the shortest path.
TweenBuilder rotate(Tweens& tweens, Transform& transform, Quat to, float duration);

}  // namespace engine::tween
