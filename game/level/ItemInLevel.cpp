/*
 * Adds hiding to a trigger: firing runs the base behaviour, then switches the object off, and the
 * rewind record wraps the base trigger's record with the active flag so that a rewind can bring
 * the pickup back.
 */
#include "game/level/ItemInLevel.h"

#include "game/rewind/RewindText.h"

namespace Trelvex {

std::string ItemInLevel::RewindableItemInLevelRecord::ToString() const {
    return " * RewindableItemInLevelRecord\n    - RewindableTriggerInLevelRecord: " +
           TriggerRecord.ToString() + "    - IsActive: " + rewindBool(IsActive) + "\n";
}

void ItemInLevel::onTriggerExecuted() {
    // The base reaction runs first, while the object is still active.
    TriggerInLevel::onTriggerExecuted();
    gameObject().setActive(false);
}

std::type_index ItemInLevel::GetStateType() const {
    return typeid(RewindableItemInLevelRecord);
}

std::unique_ptr<RewindState> ItemInLevel::RewindGetState(std::unique_ptr<RewindState> existing) {
    auto record = reuseRewindState<RewindableItemInLevelRecord>(std::move(existing));
    fillRecord(record->TriggerRecord);
    record->IsActive = gameObject().activeSelf();
    return record;
}

void ItemInLevel::RewindSetState(const RewindState& state) {
    // A record of another type is ignored and changes nothing.
    if (const auto* record = dynamic_cast<const RewindableItemInLevelRecord*>(&state)) {
        applyRecord(record->TriggerRecord);
        gameObject().setActive(record->IsActive);
    }
}

}  // namespace Trelvex
