/*
 * Reads the system's time as milliseconds since the Unix epoch and as a date in the local time
 * zone.
 */
#include "engine/platform/Clock.h"

#include <chrono>
#include <ctime>

namespace engine {

int64_t SystemClock::unixMillis() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

LocalDate SystemClock::localDate() const {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm counts years from 1900 and months from 0.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

}  // namespace engine
