#pragma once
#include <chrono>
#include <string>

namespace Trelvex::Server {

// What the online client needs to know about its service. The controller fills it from the
// game's configuration (a config file or TRELVEX_SERVICE_URL, TRELVEX_API_KEY,
// TRELVEX_CA_FILE); nothing here is compiled in.
struct ServerSettings {
    std::string url;     // base URL ending in '/'; endpoint paths are appended unchanged
    std::string apiKey;  // sent as "key" in every body
    std::string caFile;  // extra PEM certificate authorities, for a service with its own
    std::chrono::milliseconds connectTimeout{10'000};
    std::chrono::milliseconds overallTimeout{30'000};
    std::string gameVersion;  // the application's version, sent as "gameVersion"
};

}  // namespace Trelvex::Server
