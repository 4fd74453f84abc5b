/*
 * Turns a run of storage failures into two log lines. The first failed() writes one and later
 * calls only count, until worked() ends the outage and writes the total; both change the shared
 * state under the mutex.
 */
#include "backend/src/service/OutageLog.h"

#include <cmath>

namespace Trelvex::Service {

void OutageLog::failed(const std::string& what) {
    std::string line;
    {
        std::lock_guard lock(mutex_);
        ++failures_;
        if (down_)
            return;
        down_ = true;
        failures_ = 1;
        since_ = std::chrono::steady_clock::now();
        line = "storage failing: " + what + " (further failures are counted, not logged)";
    }
    // Called after the lock is released, so a slow sink does not block other threads on the mutex.
    sink_(line);
}

void OutageLog::worked() {
    std::string line;
    {
        std::lock_guard lock(mutex_);
        if (!down_)
            return;
        down_ = false;
        double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - since_).count();
        line = "storage works again after " + std::to_string(failures_) + " failures in " +
               std::to_string(static_cast<long long>(std::ceil(seconds))) + " s";
    }
    sink_(line);
}

uint64_t OutageLog::failures() const {
    std::lock_guard lock(mutex_);
    return down_ ? failures_ : 0;
}

}  // namespace Trelvex::Service
