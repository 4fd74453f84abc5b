#pragma once
#include "engine/physics/Collider2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace Trelvex {

// The rider's crash sensor: touching ground or spikes ends the ride.
class GameOverTrigger final : public engine::Component {
public:
    bool IsTouching = false;
    engine::Collider2D* Other() const { return other_.get(); }
    void SetOther(engine::Collider2D* other) { other_ = engine::Handle<engine::Collider2D>(other); }

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

private:
    engine::Handle<engine::Collider2D> other_;
};

}  // namespace Trelvex
