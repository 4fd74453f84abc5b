/*
 * Passes each collider report to the receiver's interface, together with this trigger, so a
 * receiver can tell several forwarders apart. All three callbacks go through receiver(), which
 * caches the cast.
 */
#include "game/level/Trigger2D.h"

namespace Trelvex {

ITrigger2DReceiver* Trigger2D::receiver() const {
    engine::Component* target = TriggerReceiver.get();
    if (target == nullptr) {
        return nullptr;
    }
    // Same object and same type: the same interface pointer.
    const std::type_info* type = &typeid(*target);
    // The type is compared too, because a new component may occupy a destroyed one's address. A
    // failed cast is cached as null as well, so an unsuitable receiver costs one search, not one
    // for each report.
    if (target != castFrom_ || type != castType_) {
        castFrom_ = target;
        castType_ = type;
        cast_ = dynamic_cast<ITrigger2DReceiver*>(target);
    }
    return cast_;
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
