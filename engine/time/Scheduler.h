#pragma once
// Delayed calls and routines that run across frames, in scaled game time or in real time.
// Everything runs on the main thread, in the frame's "routines and delayed work" phase.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/Object.h"

namespace engine {

class Time;

enum class TimeBase { Scaled, Unscaled };

using TaskId = uint64_t;
inline constexpr TaskId kNoTask = 0;

class Scheduler final {
public:
    explicit Scheduler(const Time& time) : time_(&time) {}

    // Returns true to keep running, false when done. dt is the frame's delta in the routine's
    // time base (0 while a scaled routine is paused).
    using Routine = std::function<bool(float dt)>;

    // Calls fn once when the delay has passed in the given time base. At time scale 0 a
    // scaled delay does not advance. A delay of 0 runs in the next routine phase. An owner
    // may be given; the call is dropped when the owner is destroyed first.
    TaskId delay(double seconds, std::function<void()> fn, TimeBase base = TimeBase::Scaled,
                 const Object* owner = nullptr);
    // Calls fn every interval until it returns false or is cancelled.
    TaskId every(double interval, std::function<bool()> fn, TimeBase base = TimeBase::Scaled,
                 const Object* owner = nullptr);
    // Calls step once per frame from the next routine phase on, until it returns false.
    TaskId start(Routine step, TimeBase base = TimeBase::Scaled, const Object* owner = nullptr);

    // True when the task was still pending.
    bool cancel(TaskId id);
    // Cancels everything an owner scheduled.
    void cancelOwner(const Object& owner);
    void cancelAll();
    bool pending(TaskId id) const;
    std::size_t size() const;

    // The routine phase of a frame.
    void update();

private:
    struct Task {
        TaskId id = kNoTask;
        TimeBase base = TimeBase::Scaled;
        double due = 0.0;        // for delayed and repeating tasks
        double interval = -1.0;  // repeating when >= 0
        std::function<void()> once;
        std::function<bool()> repeat;
        Routine routine;
        std::shared_ptr<LifeToken> owner;
        bool hasOwner = false;
        bool cancelled = false;
    };
    TaskId add(Task task);
    double now(TimeBase base) const;

    const Time* time_;
    std::vector<Task> tasks_;
    TaskId nextId_ = 1;
};

}  // namespace engine
