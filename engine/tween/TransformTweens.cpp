/*
 * Builds tweens that move, scale and turn a Transform. The position, scale and z-angle forms give
 * bind a getter and a setter, which it wraps for Tweens::to; rotate uses Tweens::custom, since
 * Tweens::to has no quaternion form. Both paths make the GameObject the tween's owner, so
 * Tweens::update drops the tween once that object dies.
 */
#include "engine/tween/TransformTweens.h"

#include <functional>
#include <memory>

#include "engine/scene/GameObject.h"

namespace engine::tween {

namespace {
// Reads the start value when the tween starts and writes through a handle, so a destroyed
// target between the owner check and the call is harmless.
template <class T, class Get, class Set>
TweenBuilder bind(Tweens& tweens, Transform& transform, T to, float duration, Get get, Set set,
                  T fallback) {
    Handle<Transform> h(transform);
    // Spelling out the std::function types selects the Tweens::to overload for T.
    return tweens
        .to(std::function<T()>([h, get, fallback]() { return h ? get(*h) : fallback; }), to,
            duration, std::function<void(T)>([h, set](T v) {
                if (h)
                    set(*h, v);
            }))
        .owner(&transform.gameObject());
}
}  // namespace

TweenBuilder moveLocal(Tweens& tweens, Transform& transform, Vec3 to, float duration) {
    return bind(
        tweens, transform, to, duration, [](Transform& t) { return t.localPosition(); },
        [](Transform& t, Vec3 v) { t.setLocalPosition(v); }, Vec3{});
}

TweenBuilder move(Tweens& tweens, Transform& transform, Vec3 to, float duration) {
    return bind(
        tweens, transform, to, duration, [](Transform& t) { return t.position(); },
        [](Transform& t, Vec3 v) { t.setPosition(v); }, Vec3{});
}

TweenBuilder scale(Tweens& tweens, Transform& transform, Vec3 to, float duration) {
    return bind(
        tweens, transform, to, duration, [](Transform& t) { return t.localScale(); },
        [](Transform& t, Vec3 v) { t.setLocalScale(v); }, Vec3{1, 1, 1});
}

// Angles are blended as plain numbers, so 350 to 10 turns back through 180 rather than across 360.
TweenBuilder rotateZ(Tweens& tweens, Transform& transform, float toDegrees, float duration) {
    return bind(
        tweens, transform, toDegrees, duration, [](Transform& t) { return t.localEulerZ(); },
        [](Transform& t, float degrees) { t.setLocalEulerZ(degrees); }, 0.0f);
}

TweenBuilder rotate(Tweens& tweens, Transform& transform, Quat to, float duration) {
    Handle<Transform> h(transform);
    // The two lambdas are stored separately, so they share one start rotation: the begin callback
    // fills it before the first slerp reads it.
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
