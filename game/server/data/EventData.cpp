/*
 * Reads an event and turns its relative lifetime into a local end time; PrepareAfterDownload()
 * must follow read(), or the event counts as long over.
 */
#include "game/server/data/EventData.h"

namespace Trelvex::Server::Data {

void EventData::PrepareAfterDownload(const engine::Clock& clock) {
    // Widening comes before the multiplication: 30 days are 2,592,000 s, and times 1000 that
    // exceeds int32_t.
    _expireTime = clock.unixMillis() + static_cast<int64_t>(expiresInSec) * 1000;
}

std::chrono::milliseconds EventData::TimeLeft(const engine::Clock& clock) const {
    return std::chrono::milliseconds(_expireTime - clock.unixMillis());
}

bool EventData::HasTimeLeft(const engine::Clock& clock) const {
    return TimeLeft(clock) > std::chrono::milliseconds::zero();
}

void EventData::read(const JsonFields& in) {
    in.read("uniqueId", uniqueId);
    in.read("type", type);
    in.read("levelId", levelId);
    in.read("requirements", requirements);
    in.read("prize", prize);
    in.read("expiresInSec", expiresInSec);
    in.read("topTimeLimit", topTimeLimit);
}

}  // namespace Trelvex::Server::Data
