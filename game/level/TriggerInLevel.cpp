/*
 * Fires a one-time event when something enters, when a timer runs out, or on a mix of the two. A
 * collider report only notes who entered; Update counts the timer, evaluates the condition and
 * calls Trigger, which locks the trigger before it informs receivers and switches objects and
 * joints. Everything the event changes directly, from the timer to each listed object's active
 * state, can be recorded and restored, and restoring an untriggered state arms the trigger again.
 */
#include "game/level/TriggerInLevel.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/time/Time.h"
#include "game/level/Trigger2D.h"
#include "game/rewind/RewindText.h"

namespace Trelvex {

namespace {

std::string objectText(const engine::GameObject* object) {
    return object != nullptr ? object->name() : std::string();
}

std::string receiverText(ITriggerInLevelReceiver* receiver) {
    auto* component = dynamic_cast<engine::Component*>(receiver);
    return component != nullptr ? component->name() : std::string();
}

// An empty list leaves no title behind either.
void appendBools(std::string& out, const char* title, const std::vector<bool>& values) {
    if (values.empty()) {
        return;
    }
    out += std::string("    - ") + title + ": \n";
    for (const bool v : values) {
        out += std::string("       > ") + rewindBool(v) + "\n";
    }
}

// Acts on all joints of the object itself, which is why one flag for each object is enough in the
// record.
void setJointsEnabled(engine::GameObject& object, bool enabled) {
    for (auto* joint : object.getComponents<engine::Joint2D>()) {
        joint->setEnabled(enabled);
    }
}

}  // namespace

std::string TriggerInLevel::RewindableTriggerInLevelRecord::ToString() const {
    std::string out = " * RewindableTriggerInLevelRecord\n";
    out += "    - TriggerTimer: " + rewindNumberText(TriggerTimer) + "\n";
    out += std::string("    - Triggered: ") + rewindLowerBool(Triggered) + "\n";
    out += "    - DynamicReceiver: " + receiverText(DynamicReceiver.get()) + "\n";
    out += "    - DynamicReceiverObject: " + objectText(DynamicReceiverObject.get()) + "\n";
    out += std::string("    - SomethingEntered: ") + rewindLowerBool(SomethingEntered) + "\n";
    out += std::string("    - Trigger2DIsActive: ") + rewindLowerBool(Trigger2DIsActive) + "\n";
    appendBools(out, "ActivateOnEnter", ActivateOnEnter);
    appendBools(out, "DeactiveOnEnter", DeactiveOnEnter);
    appendBools(out, "DeactiveAnchoredJointsOnEnter", DeactiveAnchoredJointsOnEnter);
    return out;
}

void TriggerInLevel::OnCustomTriggerEnter2D(Trigger2D& trigger, engine::Collider2D& other) {
    (void)trigger;
    // Once fired, later reports must not replace the recorded visitor.
    if (triggered) {
        return;
    }
    engine::GameObject& entering = other.gameObject();
    if (!layerInMask(entering.layer(), triggerLayers)) {
        return;
    }
    const auto receivers = receiversOn<ITriggerInLevelReceiver>(entering);
    if (receivers.empty()) {
        return;
    }
    // Only the first receiver is asked, the same one that is stored below.
    if (!TriggerEvenIfGameOver && receivers.front()->IsBikeAfterGameOver()) {
        return;
    }
    dynamicReceiver.reset(receivers.front());
    dynamicReceiverObject.reset(&entering);
    // Stays set after the visitor leaves, as no exit is handled here; the timer therefore keeps
    // running.
    somethingEntered = true;
}

void TriggerInLevel::Awake() {
    // A forwarder placed without a receiver reports to the trigger that names it.
    if (Trigger2DObject) {
        if (auto* forwarder = Trigger2DObject->getComponent<Trigger2D>();
            forwarder != nullptr && !forwarder->TriggerReceiver) {
            forwarder->setReceiver(this);
        }
    }
}

void TriggerInLevel::Update() {
    if (triggered) {
        return;
    }
    // Kept on until the trigger fires, also after a rewind to a moment before it fired.
    for (const auto& object : DeactiveOnEnter) {
        if (object) {
            // Repeated every frame, so another script cannot keep such an object off before the
            // trigger fires.
            object->setActive(true);
        }
    }
    if (somethingEntered) {
        // The timer starts with the entry, not with the level: with TriggerTimer at 2, it reaches
        // zero 2 seconds of game time after something entered.
        TriggerTimer -= time().deltaTime();
    }
    bool fire = false;
    // With TriggerTimer at 0.5, Distance and DistanceOrTimer fire in the first Update after an
    // entry, and the other two half a second later. With TriggerTimer at 0, Timer and
    // DistanceOrTimer fire without any entry, while DistanceAndTimer still waits for one.
    switch (TriggerType) {
        case TriggeredBy::Distance:
            fire = somethingEntered;
            break;
        case TriggeredBy::Timer:
            fire = TriggerTimer <= 0.0f;
            break;
        case TriggeredBy::DistanceOrTimer:
            fire = somethingEntered || TriggerTimer <= 0.0f;
            break;
        case TriggeredBy::DistanceAndTimer:
            fire = somethingEntered && TriggerTimer <= 0.0f;
            break;
    }
    if (fire) {
        Trigger();
    }
}

void TriggerInLevel::Trigger() {
    if (triggered) {
        return;
    }
    // Set before anyone is told, so a receiver that calls Trigger again from its callback is
    // stopped by the check above.
    triggered = true;
    if (Trigger2DObject) {
        Trigger2DObject->setActive(false);
    }
    onTriggerExecuted();
    // Cleared only after onTriggerExecuted, which still needs it. dynamicReceiverObject keeps
    // pointing at the visitor.
    dynamicReceiver.reset();
}

void TriggerInLevel::onTriggerExecuted() {
    // Empty when the timer fired without an entry; only the receivers in the level are told then.
    if (auto* receiver = dynamicReceiver.get()) {
        receiver->TriggerExecuted(*this);
    }
    for (const auto& object : receiversInLevel) {
        if (!object) {
            continue;
        }
        for (auto* receiver : receiversOn<ITriggerInLevelReceiver>(*object)) {
            receiver->TriggerExecuted(*this);
        }
    }
    // Runs after the receivers, so they still see the objects as they were before the event.
    for (const auto& object : ActivateOnEnter) {
        if (object) {
            object->setActive(true);
        }
    }
    // Comes after the activation, so an object in both lists ends up inactive.
    for (const auto& object : DeactiveOnEnter) {
        if (object) {
            object->setActive(false);
        }
    }
    for (const auto& object : DeactiveAnchoredJointsOnEnter) {
        if (object) {
            setJointsEnabled(*object, false);
        }
    }
}

std::type_index TriggerInLevel::GetStateType() const {
    return typeid(RewindableTriggerInLevelRecord);
}

void TriggerInLevel::fillRecord(RewindableTriggerInLevelRecord& r) const {
    r.TriggerTimer = TriggerTimer;
    r.Triggered = triggered;
    r.DynamicReceiver = dynamicReceiver;
    r.DynamicReceiverObject = dynamicReceiverObject;
    r.SomethingEntered = somethingEntered;
    r.Trigger2DIsActive = Trigger2DObject && Trigger2DObject->activeSelf();
    // A reused record still holds its old entries, and push_back would add to them.
    r.ActivateOnEnter.clear();
    // Empty handles store false instead of being skipped, which keeps the indices of the record in
    // step with the list.
    for (const auto& o : ActivateOnEnter) r.ActivateOnEnter.push_back(o && o->activeSelf());
    r.DeactiveOnEnter.clear();
    for (const auto& o : DeactiveOnEnter) r.DeactiveOnEnter.push_back(o && o->activeSelf());
    r.DeactiveAnchoredJointsOnEnter.clear();
    for (const auto& o : DeactiveAnchoredJointsOnEnter) {
        // The first joint speaks for all joints on the object. If they differed, restoring would
        // give them all the state of the first.
        const auto* joint = o ? o->getComponent<engine::Joint2D>() : nullptr;
        r.DeactiveAnchoredJointsOnEnter.push_back(joint != nullptr && joint->enabled());
    }
}

void TriggerInLevel::applyRecord(const RewindableTriggerInLevelRecord& r) {
    TriggerTimer = r.TriggerTimer;
    // Going back to false lets the trigger fire again, with the restored timer and entry flag.
    triggered = r.Triggered;
    dynamicReceiver = r.DynamicReceiver;
    dynamicReceiverObject = r.DynamicReceiverObject;
    somethingEntered = r.SomethingEntered;
    if (Trigger2DObject) {
        // Undoes the switch-off in Trigger when the record is from before the event.
        Trigger2DObject->setActive(r.Trigger2DIsActive);
    }
    // Both sizes are checked, so a record with fewer or more entries restores just the part the
    // two have in common.
    for (size_t i = 0; i < ActivateOnEnter.size() && i < r.ActivateOnEnter.size(); ++i) {
        if (ActivateOnEnter[i])
            ActivateOnEnter[i]->setActive(r.ActivateOnEnter[i]);
    }
    for (size_t i = 0; i < DeactiveOnEnter.size() && i < r.DeactiveOnEnter.size(); ++i) {
        // If the restored state is untriggered, the next Update turns these objects on whatever
        // the record says.
        if (DeactiveOnEnter[i])
            DeactiveOnEnter[i]->setActive(r.DeactiveOnEnter[i]);
    }
    for (size_t i = 0;
         i < DeactiveAnchoredJointsOnEnter.size() && i < r.DeactiveAnchoredJointsOnEnter.size();
         ++i) {
        if (DeactiveAnchoredJointsOnEnter[i]) {
            setJointsEnabled(*DeactiveAnchoredJointsOnEnter[i], r.DeactiveAnchoredJointsOnEnter[i]);
        }
    }
}

std::unique_ptr<RewindState> TriggerInLevel::RewindGetState(std::unique_ptr<RewindState> existing) {
    // Takes over the old record where it can be reused, which spares an allocation for each
    // recorded moment.
    auto record = reuseRewindState<RewindableTriggerInLevelRecord>(std::move(existing));
    fillRecord(*record);
    return record;
}

void TriggerInLevel::RewindSetState(const RewindState& state) {
    // The pointer form of the cast gives null for a record of another type, which is then ignored;
    // a reference cast would throw.
    if (const auto* record = dynamic_cast<const RewindableTriggerInLevelRecord*>(&state)) {
        applyRecord(*record);
    }
}

}  // namespace Trelvex
