#include "game/level/Trigger2D.h"

namespace Trelvex {

ITrigger2DReceiver* Trigger2D::receiver() const {
    return dynamic_cast<ITrigger2DReceiver*>(TriggerReceiver.get());
}

void Trigger2D::OnTriggerEnter2D(engine::Collider2D& other) {
    if (auto* r = receiver()) {
        r->OnCustomTriggerEnter2D(*this, other);
    }
}

void Trigger2D::OnTriggerStay2D(engine::Collider2D& other) {
    if (auto* r = receiver()) {
        r->OnCustomTriggerStay2D(*this, other);
    }
}

void Trigger2D::OnTriggerExit2D(engine::Collider2D& other) {
    if (auto* r = receiver()) {
        r->OnCustomTriggerExit2D(*this, other);
    }
}

}  // namespace Trelvex
