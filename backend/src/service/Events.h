#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "backend/src/service/Storage.h"

namespace Trelvex::Service {

// Events run on fixed slots of UTC time: a daily event from midnight to midnight, a weekly one
// from Monday 00:00 for seven days. The level of each slot is drawn from the pool by a hash of
// the slot's id and a seed, so every service process picks the same level for the same slot
// without asking the others.
class EventSchedule final {
public:
    EventSchedule(std::vector<std::string> levelPool, std::string seed);

    // The events of the slots that contain nowMs and of the slots just before them: current
    // daily, current weekly, last daily, last weekly.
    std::vector<EventRecord> around(int64_t nowMs) const;

    static constexpr int64_t kDayMs = 86400000;
    static constexpr int64_t kWeekMs = 7 * kDayMs;

private:
    EventRecord daily(int64_t dayIndex) const;
    EventRecord weekly(int64_t weekIndex) const;
    std::string levelFor(const std::string& eventId, const std::string& avoid) const;

    std::vector<std::string> pool_;
    std::string seed_;
};

// "20261223" for the UTC day that contains the millisecond.
std::string utcDateText(int64_t unixMs);

}  // namespace Trelvex::Service
