#pragma once
#include <cstdint>
#include <string>

#include "game/server/data/JsonFields.h"

namespace Trelvex::Server::Data {

// One player who placed in a finished event.
struct EventWinnerData {
    std::string eventUniqueId;
    std::string eventType;
    std::string eventPrize;
    std::string driverName;
    std::string driverPublicUniqueId;
    int32_t rank = 0;  // 1 for the winner
    std::string levelId;
    int32_t time = 0;  // milliseconds
    std::string bike;

    float GetTimeAsFloat() const { return static_cast<float>(time) / 1000.0f; }
    void read(const JsonFields& in);
};

}  // namespace Trelvex::Server::Data
