#include "game/util/DelayedExecutions.h"

#include "engine/platform/Log.h"

namespace Trelvex {

std::string DelayedExecutions::newId() const {
    // An id that is already running would lose its cancel handle; draw again.
    while (true) {
        std::string id = std::to_string(random_.range(0, 9000001));
        if (id.size() < 7)
            id.insert(0, 7 - id.size(), '0');
        if (!IsDelayedExecutionRunning(id))
            return id;
    }
}

std::string DelayedExecutions::ExecuteDelayed(engine::Component* behaviour,
                                              OnExecuteDelayed delegateFunc, float delay,
                                              std::string id, bool inRealSeconds) {
    if (behaviour == nullptr || !delegateFunc) {
        engine::Log::warning(
            "Utils.ExecuteDelayed() behaviour or is delegateFunc null -> skipping execution.");
        return id;
    }
    if (!id.empty()) {
        cancel(id);
    } else {
        id = newId();
    }
    if (!behaviour->isActiveAndEnabled()) {
        engine::Log::warning("Delayed execution of id '" + id +
                             "' failed because the behaviour is not active!");
        return id;
    }
    // The id leaves the table before the callback runs, so the callback may schedule the same
    // id again (a retry loop) without cancelling itself.
    auto run = [this, id, fn = std::move(delegateFunc)]() {
        delayedExecutors_.erase(id);
        fn();
    };
    const auto base = inRealSeconds ? engine::TimeBase::Unscaled : engine::TimeBase::Scaled;
    const engine::TaskId task = scheduler_.delay(delay, std::move(run), base, behaviour);
    delayedExecutors_[id] = DelayedExecutor{engine::Handle<engine::Component>(behaviour), task};
    return id;
}

void DelayedExecutions::cancel(std::string_view id) {
    auto it = delayedExecutors_.find(id);
    if (it == delayedExecutors_.end()) {
        return;
    }
    scheduler_.cancel(it->second.routine);
    delayedExecutors_.erase(it);
}

void DelayedExecutions::CancelDelayedExecution(std::initializer_list<std::string_view> ids) {
    for (auto id : ids) cancel(id);
}

void DelayedExecutions::CancelDelayedExecution(const std::vector<std::string>& ids) {
    for (const auto& id : ids) cancel(id);
}

bool DelayedExecutions::IsDelayedExecutionRunning(std::string_view id) const {
    auto it = delayedExecutors_.find(id);
    // Work whose behaviour was destroyed is dropped by the scheduler: not running any more.
    return it != delayedExecutors_.end() && it->second.behaviour &&
           scheduler_.pending(it->second.routine);
}

}  // namespace Trelvex
