#pragma once
#include "game/rewind/Rewinder.h"

namespace Trelvex {

// Hands saving and restoring to a script that implements IRewindable.
class RewinderForScript final : public Rewinder {
public:
    // The script named in the scene (any component; it counts when it is IRewindable).
    engine::Handle<engine::Component> IRewindableScript;

    void Init(RewindRecordPools& pools) override;
    IRewindable* affectedScript() const { return affectedScript_; }

protected:
    std::type_index getStateType() const override;
    std::unique_ptr<RewindState> getState(std::unique_ptr<RewindState> existingState) override;
    void setState(const RewindState* state) override;

private:
    IRewindable* affectedScript_ = nullptr;
    engine::Handle<engine::Component> bound_;
};

}  // namespace Trelvex
