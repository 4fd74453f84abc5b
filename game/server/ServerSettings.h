#pragma once
#include <chrono>
#include <string>

#include "game/core/ConfigSettings.h"

namespace Trelvex::Server {

// What the online client needs to know about its service; nothing here is compiled in.
struct ServerSettings {
    std::string url;     // base URL ending in '/'; endpoint paths are appended unchanged
    std::string apiKey;  // sent as "key" in every body
    std::string caFile;  // extra PEM certificate authorities, for a service with its own
    std::chrono::milliseconds connectTimeout{10'000};
    std::chrono::milliseconds overallTimeout{30'000};

    // The service entries of the game's deployment settings (file or environment:
    // TRELVEX_SERVICE_URL, TRELVEX_API_KEY, TRELVEX_CA_FILE); time-outs keep their defaults.
    static ServerSettings from(const ConfigSettings& config) {
        ServerSettings settings;
        settings.url = config.SERVER_API_URL;
        settings.apiKey = config.SERVER_API_KEY;
        settings.caFile = config.SERVER_CA_FILE;
        return settings;
    }
};

}  // namespace Trelvex::Server
