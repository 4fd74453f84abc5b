/*
 * Fills a winner entry from its JSON object; the time stays in whole milliseconds, and
 * GetTimeAsFloat() turns 12500 into 12.5 seconds.
 */
#include "game/server/data/EventWinnerData.h"

namespace Trelvex::Server::Data {

void EventWinnerData::read(const JsonFields& in) {
    in.read("eventUniqueId", eventUniqueId);
    in.read("eventType", eventType);
    in.read("eventPrize", eventPrize);
    in.read("driverName", driverName);
    in.read("driverPublicUniqueId", driverPublicUniqueId);
    in.read("rank", rank);
    in.read("levelId", levelId);
    in.read("time", time);
    in.read("bike", bike);
}

}  // namespace Trelvex::Server::Data
