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

    // Counts a new connection from address; false when a limit says no (nothing is counted).
    bool admit(const std::string& address);
    void release(const std::string& address);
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
    std::mutex mutex_;
    int open_ = 0;
    std::unordered_map<std::string, int> perAddress_;
};

}  // namespace Trelvex::Service
