#pragma once
#include "game/level/TriggerInLevel.h"

namespace Trelvex {

// A pickup: a trigger that also hides its own object when it fires.
class ItemInLevel final : public TriggerInLevel {
public:
    class RewindableItemInLevelRecord final : public RewindState {
    public:
        RewindableTriggerInLevelRecord TriggerRecord;
        bool IsActive = false;
        std::string ToString() const override;
    };

    std::type_index GetStateType() const override;
    std::unique_ptr<RewindState> RewindGetState(std::unique_ptr<RewindState> existing) override;
    void RewindSetState(const RewindState& state) override;

protected:
    void onTriggerExecuted() override;
};

}  // namespace Trelvex
