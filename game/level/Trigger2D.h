#pragma once
#include <typeinfo>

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
    // The receiver as its interface, for the component and type it was found on: a zone the
    // bike sits in reports every physics step, and the cross cast is a search of the classes.
    mutable const engine::Component* castFrom_ = nullptr;
    mutable const std::type_info* castType_ = nullptr;
    mutable ITrigger2DReceiver* cast_ = nullptr;
};

}  // namespace Trelvex
