#pragma once
#include "engine/scene/Component.h"
#include "game/level/TriggerReceivers.h"

namespace Trelvex {

// Sits on the object with a trigger collider and forwards its reports to a script elsewhere,
// so one logical trigger can keep its collider on a child and be switched on and off whole.
class Trigger2D final : public engine::Component {
public:
    // Must implement ITrigger2DReceiver; without one the reports go nowhere.
    engine::Handle<engine::Component> TriggerReceiver;

    void setReceiver(engine::Component* receiver) { TriggerReceiver.reset(receiver); }

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerStay2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

private:
    ITrigger2DReceiver* receiver() const;
};

}  // namespace Trelvex
