/*
 * Forwards capture and restore to a component that implements IRewindable. Init casts the
 * component once and keeps the interface pointer beside a handle to the same component; the other
 * methods use the pointer only while both are set.
 */
#include "game/rewind/RewinderForScript.h"

namespace Trelvex {

void RewinderForScript::Init(RewindRecordPools& pools) {
    if (!initialized) {
        engine::Component* script = IRewindableScript.get();
        affectedScript_ = dynamic_cast<IRewindable*>(script);
        // A component that is not IRewindable leaves the handle empty too, so pointer and handle
        // agree.
        bound_.reset(affectedScript_ != nullptr ? script : nullptr);
    }
    Rewinder::Init(pools);
}

std::type_index RewinderForScript::getStateType() const {
    if (affectedScript_ != nullptr && bound_) {
        return affectedScript_->GetStateType();
    }
    // With no usable script the base type is reported, and getState returns null.
    return typeid(RewindState);
}

std::unique_ptr<RewindState> RewinderForScript::getState(
    std::unique_ptr<RewindState> existingState) {
    if (affectedScript_ == nullptr || !bound_) {
        return nullptr;
    }
    return affectedScript_->RewindGetState(std::move(existingState));
}

void RewinderForScript::setState(const RewindState* state) {
    if (state != nullptr && affectedScript_ != nullptr && bound_) {
        affectedScript_->RewindSetState(*state);
    }
}

}  // namespace Trelvex
