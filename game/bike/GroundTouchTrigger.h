#pragma once
#include <cstdint>

#include "engine/physics/Collider2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace Trelvex {

// A trigger that says whether ground is under it. Contact is judged over windows of three
// physics steps, so a wheel skipping over bumps does not flicker between touching and not.
class GroundTouchTrigger final : public engine::Component {
public:
    uint32_t groundLayers = 0;

    bool IsTouching = false;
    bool HasChanged = false;
    engine::Collider2D* Other() const { return other_.get(); }
    void SetOther(engine::Collider2D* other) { other_ = engine::Handle<engine::Collider2D>(other); }
    float TimeSinceLastChange() const;

    void FixedUpdate() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override { seen(other); }
    void OnTriggerStay2D(engine::Collider2D& other) override { seen(other); }

private:
    void seen(engine::Collider2D& other);

    engine::Handle<engine::Collider2D> other_;
    double lastChangeTime_ = 0.0;
    bool lastIsTouchingState_ = false;
    int touchesDuringLastUpdate_ = 0;
    int updateCounter_ = 0;
};

}  // namespace Trelvex
