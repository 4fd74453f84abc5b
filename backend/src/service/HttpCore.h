#pragma once
// The parts of the HTTP front that every connection shares: settings, the API, counters, the
// worker pool and the table of open connections per address. Boost stays out of HttpServer.h.
#include <utility>  // Boost 1.74's Asio uses std::exchange without including it

#include <atomic>
#include <boost/asio.hpp>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "backend/src/service/AccessLog.h"
#include "backend/src/service/Api.h"
#include "backend/src/service/Config.h"
#include "backend/src/service/Metrics.h"

namespace Trelvex::Service {

struct HttpCore {
    HttpCore(const ServiceConfig& settings, Api& service, AccessLog& accessLog)
        : config(settings),
          api(service),
          log(accessLog),
          workers(static_cast<size_t>(settings.threads)),
          trusted(settings.trustedProxies.begin(), settings.trustedProxies.end()),
          origins(settings.corsOrigins.begin(), settings.corsOrigins.end()) {}

    enum class Admission {
        Open,     // counted for its address
        Crowded,  // the address holds its share: the connection only gets a 429, then closes
        Refused,  // closed at once, nothing counted
    };
    struct Admitted {
        Admission kind = Admission::Refused;
        bool hurried = false;  // the service is crowded: the first byte must come soon
    };
    Admitted admit(const std::string& address);
    void release(const std::string& address, Admission kind, bool established);
    // A connection's first reply went out: its address now has a player who was served.
    void establish(const std::string& address);
    // A request from client (the player's address) between its head and its reply; false
    // when the address has too many at once (nothing is counted then).
    bool beginRequest(const std::string& client);
    // The most connections open at once since the last call, and the number open now.
    std::pair<int, int> takePeak();
    void endRequest(const std::string& client);
    // Half of maxConnections or more are open: silent connections get little time.
    bool crowded() const { return metrics.openConnections() * 2 >= config.maxConnections; }
    bool isTrusted(const std::string& address) const { return trusted.count(address) > 0; }
    bool allowsOrigin(std::string_view origin) const {
        return !origin.empty() && origins.count(std::string(origin)) > 0;
    }

    const ServiceConfig& config;
    Api& api;
    AccessLog& log;
    Metrics metrics;
    boost::asio::thread_pool workers;
    std::unordered_set<std::string> trusted;
    std::unordered_set<std::string> origins;  // pages allowed to read the replies
    std::atomic<int> inFlight{0};             // requests handed to the API and not yet answered
    std::atomic<bool> stopping{false};

private:
    struct Address {
        int connections = 0;
        int established = 0;
    };
    std::mutex mutex_;
    int open_ = 0;
    int peak_ = 0;
    std::unordered_map<std::string, Address> perAddress_;
    std::unordered_map<std::string, int> requests_;
};

}  // namespace Trelvex::Service
