#include "engine/render/Renderer2D.h"

#include "engine/scene/Transform.h"

namespace engine {

Affine2 localToWorld2D(const Transform& transform) {
    const Vec2 o = transform.transformPoint({0, 0, 0}).xy();
    const Vec2 ex = transform.transformPoint({1, 0, 0}).xy() - o;
    const Vec2 ey = transform.transformPoint({0, 1, 0}).xy() - o;
    return {ex.x, ex.y, ey.x, ey.y, o.x, o.y};
}

}  // namespace engine
