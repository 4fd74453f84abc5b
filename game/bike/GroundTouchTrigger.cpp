/*
 * Counts trigger callbacks from colliders on groundLayers and turns the count into IsTouching at
 * every third FixedUpdate.
 */
#include "game/bike/GroundTouchTrigger.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/LayerRegistry.h"
#include "engine/time/Time.h"

namespace Trelvex {

float GroundTouchTrigger::TimeSinceLastChange() const {
    return static_cast<float>(time().time() - lastChangeTime_);
}

void GroundTouchTrigger::seen(engine::Collider2D& other) {
    if ((engine::LayerRegistry::bit(other.gameObject().layer()) & groundLayers) == 0) {
        return;
    }
    if (other_.get() != &other) {
        other_ = engine::Handle<engine::Collider2D>(&other);
    }
    ++touchesDuringLastUpdate_;
}

void GroundTouchTrigger::FixedUpdate() {
    const int n = updateCounter_++;
    // The counter runs 0, 1, 2, and one callback anywhere in that window is enough to count as
    // touching.
    if (n >= 2) {
        IsTouching = touchesDuringLastUpdate_ >= 1;
        if (!IsTouching) {
            other_ = {};
        }
        touchesDuringLastUpdate_ = 0;
        updateCounter_ = 0;
    }
    // True for a single step, because the remembered state catches up at once.
    HasChanged = IsTouching != lastIsTouchingState_;
    if (HasChanged) {
        lastChangeTime_ = time().time();
        lastIsTouchingState_ = IsTouching;
    }
}

}  // namespace Trelvex
