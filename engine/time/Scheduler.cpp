/*
 * Runs delayed, repeating and per-frame callbacks against the clocks held by Time. The delay,
 * every and start methods fill a Task with one of three kinds of callable and pass it to add,
 * which numbers and appends it. Once a frame, update walks the list and picks its branch by which
 * callable is set. Cancelling only marks a task; marked tasks are erased at the end of update, so
 * indices stay valid while callbacks run.
 */
#include "engine/time/Scheduler.h"

#include <algorithm>
#include <utility>

#include "engine/time/Time.h"

namespace engine {

double Scheduler::now(TimeBase base) const {
    // Frame time even when called from a fixed step, so that every task of a frame is measured
    // against the same clock.
    return base == TimeBase::Scaled ? time_->frameTime() : time_->unscaledTime();
}

// Ids count up from 1, so kNoTask is not handed out. The push may reallocate tasks_, which ends
// any reference into it.
TaskId Scheduler::add(Task task) {
    task.id = nextId_++;
    TaskId id = task.id;
    tasks_.push_back(std::move(task));
    return id;
}

TaskId Scheduler::delay(double seconds, std::function<void()> fn, TimeBase base,
                        const Object* owner) {
    Task t;
    t.base = base;
    // A negative delay counts as 0. With now at 12.0, a delay of 0.5 is due at 12.5 and one of -3
    // at 12.0, which the next update already accepts.
    t.due = now(base) + std::max(0.0, seconds);
    t.once = std::move(fn);
    if (owner) {
        t.owner = owner->lifeToken();
        t.hasOwner = true;
    }
    return add(std::move(t));
}

TaskId Scheduler::every(double interval, std::function<bool()> fn, TimeBase base,
                        const Object* owner) {
    Task t;
    t.base = base;
    t.interval = std::max(0.0, interval);
    // The first call comes one whole interval from now. An interval of 0 makes the task due on
    // every update.
    t.due = now(base) + t.interval;
    t.repeat = std::move(fn);
    if (owner) {
        t.owner = owner->lifeToken();
        t.hasOwner = true;
    }
    return add(std::move(t));
}

TaskId Scheduler::start(Routine step, TimeBase base, const Object* owner) {
    Task t;
    t.base = base;
    t.due = now(base);
    t.routine = std::move(step);
    if (owner) {
        t.owner = owner->lifeToken();
        t.hasOwner = true;
    }
    return add(std::move(t));
}

// Gives false for a task that was already cancelled or has finished, as well as for an unknown id.
bool Scheduler::cancel(TaskId id) {
    for (auto& t : tasks_) {
        if (t.id == id && !t.cancelled) {
            t.cancelled = true;
            return true;
        }
    }
    return false;
}

void Scheduler::cancelOwner(const Object& owner) {
    const auto& token = owner.lifeToken();
    for (auto& t : tasks_) {
        // Owners are compared by life token, so the match does not depend on the object's address.
        if (t.hasOwner && t.owner == token)
            t.cancelled = true;
    }
}

void Scheduler::cancelAll() {
    for (auto& t : tasks_) t.cancelled = true;
}

bool Scheduler::pending(TaskId id) const {
    return std::any_of(tasks_.begin(), tasks_.end(),
                       [id](const Task& t) { return t.id == id && !t.cancelled; });
}

std::size_t Scheduler::size() const {
    return static_cast<std::size_t>(
        std::count_if(tasks_.begin(), tasks_.end(), [](const Task& t) { return !t.cancelled; }));
}

void Scheduler::update() {
    // Tasks added by callbacks wait for the next frame; the vector may grow while we run,
    // so elements are reached by index and callbacks are moved out before being called.
    const std::size_t count = tasks_.size();
    const float scaledDt = time_->deltaTime();
    const float unscaledDt = time_->unscaledDeltaTime();
    for (std::size_t i = 0; i < count; ++i) {
        if (tasks_[i].cancelled)
            continue;
        // The task shares the token, so it can still be read after the owner is gone. Checking it
        // before the branches keeps callbacks from running for a dead owner.
        if (tasks_[i].hasOwner && !tasks_[i].owner->alive) {
            tasks_[i].cancelled = true;
            continue;
        }
        const TimeBase base = tasks_[i].base;
        const double t = now(base);
        if (tasks_[i].routine) {
            if (t < tasks_[i].due)
                continue;  // started later in the frame it was made in
            Routine step = std::move(tasks_[i].routine);
            bool more = step(base == TimeBase::Scaled ? scaledDt : unscaledDt);
            if (tasks_[i].cancelled || !more) {
                tasks_[i].cancelled = true;
            } else {
                tasks_[i].routine = std::move(step);
            }
        } else if (tasks_[i].repeat) {
            if (t < tasks_[i].due)
                continue;
            auto fn = std::move(tasks_[i].repeat);
            bool more = fn();
            // The callback may have cancelled its own task, and that wins over a returned true.
            if (tasks_[i].cancelled || !more) {
                tasks_[i].cancelled = true;
            } else {
                tasks_[i].repeat = std::move(fn);
                // Fixed cadence without catching up on a backlog of missed calls.
                tasks_[i].due = std::max(tasks_[i].due + tasks_[i].interval, t);
            }
        } else {
            if (t < tasks_[i].due)
                continue;
            auto fn = std::move(tasks_[i].once);
            // Marked before the call, so inside fn pending is already false for this task and
            // cancel finds nothing to stop.
            tasks_[i].cancelled = true;
            // A task made with an empty callable of any kind ends up in this branch, and calling
            // an empty std::function would throw.
            if (fn)
                fn();
        }
    }
    std::erase_if(tasks_, [](const Task& task) { return task.cancelled; });
}

}  // namespace engine
