#include "engine/render/Renderer2D.h"

#include "engine/scene/Transform.h"

namespace engine {

Affine2 localToWorld2D(const Transform& transform) {
    // The origin and the two unit points taken up the chain together, each step the one
    // Transform::transformPoint takes, so the map is the same to the bit with one walk.
    Vec3 points[3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    for (const Transform* t = &transform; t != nullptr; t = t->parent()) {
        const Vec3 position = t->localPosition(), scale = t->localScale();
        const Quat rotation = t->localRotation();
        for (Vec3& p : points) p = position + rotation * Vec3::scale(scale, p);
    }
    const Vec2 o = points[0].xy();
    const Vec2 ex = points[1].xy() - o;
    const Vec2 ey = points[2].xy() - o;
    return {ex.x, ex.y, ey.x, ey.y, o.x, o.y};
}

const Affine2& Renderer2D::localToWorld() const {
    if (!placement_.unchanged(transform())) {
        localToWorld_ = localToWorld2D(transform());
        placement_.remember(transform());
    }
    return localToWorld_;
}

}  // namespace engine
