/*
 * Turns collider reports into single enter and leave messages. The callbacks only store the
 * receiver and raise flags; Update later lowers the flags and calls onEnter and onExit, which tell
 * the visitor first and then the receivers listed in the level. Two more handles remember who was
 * last told of an entry and of an exit, so several colliders on one visitor do not repeat a
 * message. All of this state goes into the rewind record, including flags not yet handled.
 */
#include "game/level/TriggerAreaInLevel.h"

#include "engine/physics/Collider2D.h"
#include "game/level/Trigger2D.h"
#include "game/rewind/RewindText.h"

namespace Trelvex {

namespace {
std::string receiverText(ITriggerAreaInLevelReceiver* receiver) {
    // The interface is not a Component itself, so the name is reached by a cast across the
    // object's bases. A null receiver also ends up as empty text.
    auto* component = dynamic_cast<engine::Component*>(receiver);
    return component != nullptr ? component->name() : std::string();
}
}  // namespace

std::string TriggerAreaInLevel::RewindableTriggerAreaInLevelRecord::ToString() const {
    std::string out = " * RewindableTriggerAreaInLevelRecord\n";
    out += "    - DynamicReceiver: " + receiverText(DynamicReceiver.get()) + "\n";
    out +=
        std::string("    - DynamicReceiverEntered: ") + rewindBool(DynamicReceiverEntered) + "\n";
    out += std::string("    - DynamicReceiverLeft: ") + rewindBool(DynamicReceiverLeft) + "\n";
    out += "    - LastDynamicReceiverForEnter: " + receiverText(LastDynamicReceiverForEnter.get()) +
           "\n";
    out += "    - LastDynamicReceiverForExit: " + receiverText(LastDynamicReceiverForExit.get()) +
           "\n";
    out += std::string("    - Trigger2DIsActive: ") + rewindBool(Trigger2DIsActive) + "\n";
    return out;
}

void TriggerAreaInLevel::Awake() {
    if (Trigger2DObject) {
        // Fills in only an empty receiver; a forwarder that already reports elsewhere keeps its
        // target.
        if (auto* forwarder = Trigger2DObject->getComponent<Trigger2D>();
            forwarder != nullptr && !forwarder->TriggerReceiver) {
            forwarder->setReceiver(this);
        }
    }
}

void TriggerAreaInLevel::OnCustomTriggerEnter2D(Trigger2D& trigger, engine::Collider2D& other) {
    (void)trigger;
    engine::GameObject& entering = other.gameObject();
    if (!layerInMask(entering.layer(), triggerLayers)) {
        return;
    }
    // The script must sit on the object that owns the collider. An object without one leaves the
    // state untouched.
    const auto receivers = receiversOn<ITriggerAreaInLevelReceiver>(entering);
    if (receivers.empty()) {
        return;
    }
    // Only the first receiver is kept, and a later entry before the next Update replaces it.
    dynamicReceiver.reset(receivers.front());
    dynamicReceiverEntered = true;
}

void TriggerAreaInLevel::OnCustomTriggerExit2D(Trigger2D& trigger, engine::Collider2D& other) {
    (void)trigger;
    if (layerInMask(other.gameObject().layer(), triggerLayers)) {
        dynamicReceiverLeft = true;
    }
}

void TriggerAreaInLevel::Update() {
    // Entry is handled before exit, so a visitor that came and went between two updates is told
    // both, in that order.
    if (dynamicReceiverEntered) {
        // Lowered before the callbacks run, so a flag raised during them is kept for the next
        // Update.
        dynamicReceiverEntered = false;
        // If a visitor has two colliders and both enter, the second report finds the same receiver
        // here and is dropped.
        if (dynamicReceiver.get() != lastDynamicReceiverForEnter.get()) {
            lastDynamicReceiverForEnter = dynamicReceiver;
            onEnter();
        }
        // Arms the exit message again for this visit.
        lastDynamicReceiverForExit.reset();
    }
    if (dynamicReceiverLeft) {
        dynamicReceiverLeft = false;
        // After the first exit dynamicReceiver is empty, so a further exit report without a new
        // entry tells nobody.
        if (dynamicReceiver && dynamicReceiver.get() != lastDynamicReceiverForExit.get()) {
            lastDynamicReceiverForExit = dynamicReceiver;
            onExit();
        }
        // Without this reset the same visitor could not trigger an entry a second time.
        lastDynamicReceiverForEnter.reset();
        dynamicReceiver.reset();
    }
}

void TriggerAreaInLevel::onEnter() {
    if (auto* receiver = dynamicReceiver.get()) {
        receiver->TriggerAreaEnter(*this);
    }
    for (const auto& object : receiversInLevel) {
        if (!object)
            continue;
        // Unlike the visitor, an object listed in the level has every receiver on it told.
        for (auto* receiver : receiversOn<ITriggerAreaInLevelReceiver>(*object)) {
            receiver->TriggerAreaEnter(*this);
        }
    }
}

void TriggerAreaInLevel::onExit() {
    if (auto* receiver = dynamicReceiver.get()) {
        receiver->TriggerAreaExit(*this);
    }
    for (const auto& object : receiversInLevel) {
        if (!object)
            continue;
        for (auto* receiver : receiversOn<ITriggerAreaInLevelReceiver>(*object)) {
            receiver->TriggerAreaExit(*this);
        }
    }
}

std::type_index TriggerAreaInLevel::GetStateType() const {
    return typeid(RewindableTriggerAreaInLevelRecord);
}

std::unique_ptr<RewindState> TriggerAreaInLevel::RewindGetState(
    std::unique_ptr<RewindState> existing) {
    // Each field is assigned below, so a reused record keeps nothing from its earlier moment.
    auto r = reuseRewindState<RewindableTriggerAreaInLevelRecord>(std::move(existing));
    r->DynamicReceiver = dynamicReceiver;
    r->DynamicReceiverEntered = dynamicReceiverEntered;
    r->DynamicReceiverLeft = dynamicReceiverLeft;
    r->LastDynamicReceiverForEnter = lastDynamicReceiverForEnter;
    r->LastDynamicReceiverForExit = lastDynamicReceiverForExit;
    // An area without a trigger object records false; the matching check in RewindSetState then
    // ignores the value.
    r->Trigger2DIsActive = Trigger2DObject && Trigger2DObject->activeSelf();
    return r;
}

void TriggerAreaInLevel::RewindSetState(const RewindState& state) {
    // A record of another type casts to null and changes nothing.
    const auto* r = dynamic_cast<const RewindableTriggerAreaInLevelRecord*>(&state);
    if (r == nullptr) {
        return;
    }
    dynamicReceiver = r->DynamicReceiver;
    // Restores the flags without calling any receiver. One that was still raised when the record
    // was taken is handled by the next Update.
    dynamicReceiverEntered = r->DynamicReceiverEntered;
    dynamicReceiverLeft = r->DynamicReceiverLeft;
    lastDynamicReceiverForEnter = r->LastDynamicReceiverForEnter;
    lastDynamicReceiverForExit = r->LastDynamicReceiverForExit;
    if (Trigger2DObject) {
        Trigger2DObject->setActive(r->Trigger2DIsActive);
    }
}

}  // namespace Trelvex
