#pragma once
#include <chrono>
#include <cstdint>
#include <string>

#include "engine/platform/Clock.h"
#include "game/server/data/JsonFields.h"

namespace Trelvex::Server::Data {

// One daily or weekly event.
struct EventData {
    static constexpr const char* TYPE_DAILY = "daily";
    static constexpr const char* TYPE_WEEKLY = "weekly";
    static constexpr const char* PRIZE_DEFAULT = "default";
    static constexpr const char* REQUIREMENTS_NONE = "none";

    std::string uniqueId;
    std::string type;
    std::string levelId;
    std::string requirements;
    std::string prize;
    int32_t expiresInSec = 0;  // from the moment of the reply
    int32_t topTimeLimit = 0;  // milliseconds
    // Local clock (Unix milliseconds) at which the event ends; not part of the JSON.
    int64_t _expireTime = 0;

    float GetTopTimeLimitFloat() const { return static_cast<float>(topTimeLimit) / 1000.0f; }
    // Fixes the end time against the local clock; called once the reply has been read.
    void PrepareAfterDownload(const engine::Clock& clock);
    // Negative once the event is over.
    std::chrono::milliseconds TimeLeft(const engine::Clock& clock) const;
    bool HasTimeLeft(const engine::Clock& clock) const;
    void read(const JsonFields& in);
};

}  // namespace Trelvex::Server::Data
