/*
 * Turns presses and submits into calls on a button receiver and shrinks the object while it is
 * held. A press counter ties onPointerDown to onPointerUp: the first press saves the scale, the
 * last release puts it back. The receiver is looked up afresh for each report.
 */
#include "engine/ui/Button.h"

#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

namespace engine {

IButtonReceiver* Button::receiver(EventSystem* system) const {
    for (const GameObject* o = &gameObject(); o; o = o->parent())
        if (const Canvas* c = o->getComponent<Canvas>(); c && c->buttonReceiver())
            return c->buttonReceiver();
    return system ? system->buttonReceiver() : nullptr;
}

void Button::onPointerDown(const PointerEvent& event) {
    if (!isInteractable())
        return;
    // Several pointers may hold the button at once. Squashing only on the first keeps a second one
    // from saving the squashed scale as the released one.
    if (presses_++ == 0) {
        releasedScale_ = transform().localScale();
        pressedScale_ = {releasedScale_.x * pressScale, releasedScale_.y * pressScale,
                         releasedScale_.z};
        transform().setLocalScale(pressedScale_);
    }
    if (event.system)
        event.system->setSelected(&gameObject());
    if (IButtonReceiver* r = receiver(event.system))
        r->OnButtonDownFrom(gameObject());
}

void Button::onPointerUp(const PointerEvent& event) {
    // A press that onPointerDown refused was not counted, so with no other press held its release
    // stops here.
    if (presses_ <= 0)
        return;
    // Back to its size, unless something else set one meanwhile.
    if (--presses_ == 0 && transform().localScale() == pressedScale_)
        transform().setLocalScale(releasedScale_);
    if (IButtonReceiver* r = receiver(event.system))
        r->OnButtonUpFrom(gameObject());
}

void Button::onSubmit(EventSystem& system) {
    if (!isInteractable())
        return;
    if (IButtonReceiver* r = receiver(&system)) {
        r->OnButtonDownFrom(gameObject());
        r->OnButtonUpFrom(gameObject());
    }
}

}  // namespace engine
