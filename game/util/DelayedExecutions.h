#pragma once
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Random.h"
#include "engine/scene/Component.h"
#include "engine/time/Scheduler.h"

namespace Trelvex {

// Work run once after a delay under a string id, so that a later call with the same id
// replaces the earlier one and any code can cancel it by name ("ping-retry", "hide<name>").
class DelayedExecutions final {
public:
    using OnExecuteDelayed = std::function<void()>;

    // The running work of one id: the behaviour it runs on and its routine.
    struct DelayedExecutor {
        engine::Handle<engine::Component> behaviour;
        engine::TaskId routine = engine::kNoTask;
    };

    DelayedExecutions(engine::Scheduler& scheduler, engine::Random& random)
        : scheduler_(scheduler), random_(random) {}

    // Runs delegateFunc once after `delay` seconds of game time (real time when inRealSeconds)
    // on the behaviour, which must be active and enabled. A given id cancels the work already
    // running under it; without one a random seven-digit id is made. Returns the id.
    std::string ExecuteDelayed(engine::Component* behaviour, OnExecuteDelayed delegateFunc,
                               float delay, std::string id = {}, bool inRealSeconds = false);
    // Ids that are not running are skipped.
    void CancelDelayedExecution(std::initializer_list<std::string_view> ids);
    void CancelDelayedExecution(const std::vector<std::string>& ids);
    bool IsDelayedExecutionRunning(std::string_view id) const;

private:
    void cancel(std::string_view id);
    std::string newId() const;

    engine::Scheduler& scheduler_;
    engine::Random& random_;
    std::map<std::string, DelayedExecutor, std::less<>> delayedExecutors_;
};

}  // namespace Trelvex
