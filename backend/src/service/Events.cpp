/*
 * Turns a moment into event records by arithmetic alone: the day or week index gives the slot's
 * start, the start gives the id, and the id with the seed gives the level. Nothing is stored, so
 * the same time, seed and pool produce the same records again. A daily record first builds the
 * weekly one of its week, because its own level depends on it.
 */
#include "backend/src/service/Events.h"

#include <cstdio>

#include "backend/src/service/Catalogue.h"

namespace Trelvex::Service {
namespace {

// Rounds towards minus infinity where plain division rounds towards zero: a = -1, b = 7 gives 0 -
// 1 = -1, so times before 1970 also land in the slot that contains them.
int64_t floorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

uint64_t fnv1a(const std::string& text) {
    uint64_t hash = 1469598103934665603ull;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

// Day 0 of the Unix epoch was a Thursday; weeks here start on Mondays.
constexpr int64_t kMondayOffsetDays = 3;

}  // namespace

std::string utcDateText(int64_t unixMs) {
    // Civil date from days since the epoch (Howard Hinnant's algorithm).
    int64_t z = floorDiv(unixMs, EventSchedule::kDayMs) + 719468;
    int64_t era = floorDiv(z, 146097);
    int64_t doe = z - era * 146097;
    int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    int64_t y = yoe + era * 400;
    int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months are counted from March, so a leap day ends the year. For day 0 of the epoch doy is
    // 306, mp 10 and d 1; m becomes 1 and the year moves on from 1969 to 1970.
    int64_t mp = (5 * doy + 2) / 153;
    int64_t d = doy - (153 * mp + 2) / 5 + 1;
    int64_t m = mp < 10 ? mp + 3 : mp - 9;
    if (m <= 2)
        ++y;
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02d%02d", static_cast<int>(y), static_cast<int>(m),
                  static_cast<int>(d));
    return text;
}

EventSchedule::EventSchedule(std::vector<std::string> levelPool, std::string seed)
    : pool_(std::move(levelPool)), seed_(std::move(seed)) {
    std::vector<std::string> usable;
    // Order is kept because levelFor picks by position: processes that must agree need the same
    // pool in the same order.
    for (auto& id : pool_) {
        if (isCatalogueLevel(id))
            usable.push_back(id);
    }
    pool_ = usable.empty() ? catalogueLevelIds() : std::move(usable);
}

std::string EventSchedule::levelFor(const std::string& eventId, const std::string& avoid) const {
    // Needs a non-empty pool_, since the hash is reduced modulo its size.
    size_t index = static_cast<size_t>(fnv1a(seed_ + "/" + eventId) % pool_.size());
    if (pool_[index] == avoid && pool_.size() > 1)
        index = (index + 1) % pool_.size();
    return pool_[index];
}

EventRecord EventSchedule::daily(int64_t dayIndex) const {
    EventRecord event;
    event.startsMs = dayIndex * kDayMs;
    event.endsMs = event.startsMs + kDayMs;
    // No '-' in ids: the game splits recording ids "Event-{id}-{level}" at dashes.
    event.id = "d" + utcDateText(event.startsMs);
    event.type = "daily";
    // The weekly event of the same time gets another level when the pool allows.
    int64_t week = floorDiv(dayIndex + kMondayOffsetDays, 7);
    event.levelId = levelFor(event.id, weekly(week).levelId);
    event.requirements = "none";
    event.prize = "default";
    event.topTimeLimitMs = threeStarMillis(event.levelId).value_or(60000);
    return event;
}

EventRecord EventSchedule::weekly(int64_t weekIndex) const {
    EventRecord event;
    event.startsMs = (weekIndex * 7 - kMondayOffsetDays) * kDayMs;
    event.endsMs = event.startsMs + kWeekMs;
    event.id = "w" + utcDateText(event.startsMs);
    event.type = "weekly";
    event.levelId = levelFor(event.id, "");
    event.requirements = "none";
    event.prize = "default";
    event.topTimeLimitMs = threeStarMillis(event.levelId).value_or(60000);
    return event;
}

std::vector<EventRecord> EventSchedule::around(int64_t nowMs) const {
    int64_t day = floorDiv(nowMs, kDayMs);
    // Day 4, a Monday, gives (4 + 3) / 7 = 1, and weekly(1) starts at day 1 * 7 - 3 = 4 again.
    int64_t week = floorDiv(day + kMondayOffsetDays, 7);
    return {daily(day), weekly(week), daily(day - 1), weekly(week - 1)};
}

}  // namespace Trelvex::Service
