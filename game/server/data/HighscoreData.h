#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "game/server/data/JsonFields.h"

namespace Trelvex::Server::Data {

// One ride stored by the service.
struct HighscoreData {
    std::string levelId;
    std::string publicUniqueId;
    std::string drivername;
    std::string bike;
    int32_t time = 0;  // milliseconds
    int32_t validated = 0;
    // 1 for the service's own house riders (rivals ridden by its bot), shown with a badge.
    int32_t house = 0;
    // Base64 of the compact JSON step list; only when the request asked for steps.
    std::optional<std::string> steps;

    float GetTimeAsFloat() const { return static_cast<float>(time) / 1000.0f; }
    void read(const JsonFields& in);
};

}  // namespace Trelvex::Server::Data
