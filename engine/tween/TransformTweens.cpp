#include "engine/tween/TransformTweens.h"

#include <memory>

#include "engine/scene/GameObject.h"

namespace engine::tween {

namespace {
// The handle guards against a destroyed target between the owner check and the call.
Handle<Transform> guard(Transform& t) {
    return Handle<Transform>(t);
}
}  // namespace

TweenBuilder moveLocal(Tweens& tweens, Transform& transform, Vec3 to, float duration) {
    auto h = guard(transform);
    return tweens
        .to([h]() { return h ? h->localPosition() : Vec3{}; }, to, duration,
            [h](Vec3 v) {
                if (h)
                    h->setLocalPosition(v);
            })
        .owner(&transform.gameObject());
}

TweenBuilder move(Tweens& tweens, Transform& transform, Vec3 to, float duration) {
    auto h = guard(transform);
    return tweens
        .to([h]() { return h ? h->position() : Vec3{}; }, to, duration,
            [h](Vec3 v) {
                if (h)
                    h->setPosition(v);
            })
        .owner(&transform.gameObject());
}

TweenBuilder scale(Tweens& tweens, Transform& transform, Vec3 to, float duration) {
    auto h = guard(transform);
    return tweens
        .to(
            [h]() {
                return h ? h->localScale() : Vec3{1, 1, 1};
            },
            to, duration,
            [h](Vec3 v) {
                if (h)
                    h->setLocalScale(v);
            })
        .owner(&transform.gameObject());
}

TweenBuilder rotateZ(Tweens& tweens, Transform& transform, float toDegrees, float duration) {
    auto h = guard(transform);
    return tweens
        .to([h]() { return h ? h->localEulerZ() : 0.0f; }, toDegrees, duration,
            [h](float degrees) {
                if (h)
                    h->setLocalEulerZ(degrees);
            })
        .owner(&transform.gameObject());
}

TweenBuilder rotate(Tweens& tweens, Transform& transform, Quat to, float duration) {
    auto h = guard(transform);
    auto from = std::make_shared<Quat>();
    return tweens
        .custom(
            duration,
            [h, from, to](float t) {
                if (h)
                    h->setLocalRotation(Quat::slerp(*from, to, t));
            },
            [h, from]() {
                if (h)
                    *from = h->localRotation();
            })
        .owner(&transform.gameObject());
}

}  // namespace engine::tween
