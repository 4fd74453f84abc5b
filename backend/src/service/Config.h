#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "backend/src/service/Rides.h"

namespace Trelvex::Service {

struct RateRule {
    double perSecond = 0;  // refill rate; 0 switches the rule off
    double burst = 0;      // bucket size
};

struct ServiceConfig {
    // Network
    std::string bind = "127.0.0.1";
    int port = 8443;
    std::string certFile;  // both needed unless bound to loopback
    std::string keyFile;
    int threads = 8;
    int keepAliveMaxCount = 100;
    int keepAliveTimeoutSec = 5;
    size_t maxBodyBytes = 256 * 1024;
    std::string accessLog = "-";  // "-" = standard output, "" = off, else a file

    // Storage
    std::string storage = "sqlite";  // or "postgres"
    std::string sqlitePath = "trelvex-service.sqlite";
    std::string sqliteSynchronous = "NORMAL";  // durable across process crashes in WAL mode
    std::string postgres;                      // libpq connection string
    int storageConnections = 0;                // 0 = as many as threads

    // Protocol. The key the game sends in every body; there is no built-in one, each
    // deployment sets its own (TRELVEX_SERVICE_API_KEY; the game reads TRELVEX_API_KEY).
    std::string apiKey;
    std::string apiMajor = "1";
    std::map<std::string, std::string> versions;  // VersionsData member -> newest version

    // Limits
    RateRule perIp{20, 100};
    RateRule perDriverUpload{2, 20};
    RateRule supportLookup{0.1, 5};  // per IP: fixed-save lookups and new requests
    size_t maxSteps = 20000;
    RideLimits ride;

    // Events
    std::vector<std::string> eventLevelPool;  // empty = every catalogue level
    std::string eventSeed = "trelvex";
    int winnersWindowDays = 8;
    int eventTopCount = 9;
    // How long a top list may be served from memory (0 = never); uploads here refresh at once.
    int topListCacheMs = 1000;

    // Groups: Argon2id cost, "interactive" (default), "moderate" or "min" (tests only)
    std::string passwordCost = "interactive";
};

// Defaults, then the JSON file (when a path is given), then TRELVEX_SERVICE_* variables of the
// environment. Throws std::runtime_error naming the setting that could not be read.
ServiceConfig loadConfig(const std::string& file, char** environment);

// Every setting's name as the file and the environment spell it (for --help and the docs).
std::vector<std::string> configKeys();

bool isLoopback(const std::string& address);

}  // namespace Trelvex::Service
