/*
 * Passes a component's queries on to the object it is attached to, and turns enable changes into
 * World activation calls. The plain accessors dereference gameObject_ unchecked, so they need an
 * attached component, while the two enable methods also work before attachment.
 */
#include "engine/scene/Component.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

Transform& Component::transform() const {
    return gameObject_->transform();
}
World& Component::world() const {
    return gameObject_->world();
}
const Time& Component::time() const {
    return gameObject_->world().time();
}
const std::string& Component::name() const {
    return gameObject_->name();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled)
        return;
    enabled_ = enabled;
    // While unattached or inactive, the component only records the flag; the World is not called.
    if (!gameObject_ || !gameObject_->activeInHierarchy())
        return;
    if (enabled) {
        gameObject_->world().activateComponent(*this);
    } else {
        gameObject_->world().deactivateComponent(*this);
    }
}

}  // namespace engine
