#include "engine/ui/Button.h"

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
    ++presses_;
    if (event.system)
        event.system->setSelected(&gameObject());
    if (IButtonReceiver* r = receiver(event.system))
        r->OnButtonDownFrom(gameObject());
}

void Button::onPointerUp(const PointerEvent& event) {
    if (presses_ <= 0)
        return;
    --presses_;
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
