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
    int threads = 8;    // workers for requests that need the storage
    int ioThreads = 0;  // event loops that hold the connections; 0 = one per core, up to 8
    int keepAliveMaxCount = 1000;  // as nginx's keepalive_requests
    int keepAliveTimeoutSec = 5;   // an idle keep-alive connection is closed after this
    size_t maxBodyBytes = 256 * 1024;
    size_t maxHeaderBytes = 8 * 1024;
    // A connection's request head must arrive within headerTimeoutMs of its first byte (of the
    // connection, for the first request); the body within bodyTimeoutMs of the head, never
    // slower than minBodyBytesPerSec once a second has passed; a reply must leave within
    // writeTimeoutMs.
    int headerTimeoutMs = 10000;
    int bodyTimeoutMs = 10000;
    int minBodyBytesPerSec = 1024;
    int writeTimeoutMs = 10000;
    int maxConnections = 16384;  // open at once, all addresses
    // Open at once from one address (0 = no limit); one over gets a 429 for its first request.
    // Players behind one carrier NAT share an address, so this only stops one address from
    // taking the whole service.
    int maxConnectionsPerAddress = 2048;
    // Requests in progress at once from one client address (head read, reply not yet written);
    // one over gets a 429 with Retry-After. Idle keep-alive connections do not count.
    int maxRequestsPerAddress = 256;
    // The last share of maxConnections is kept for addresses that already hold a connection
    // that was served (and for trustedProxies): a flood of new connections cannot lock out
    // the players who are already playing.
    int reservedConnectionsPercent = 10;
    // While half of maxConnections or more are open, a connection still silent this long after
    // its start (with TLS: no finished handshake) is cut instead of waiting for headerTimeoutMs,
    // so silent ones give their place back quickly.
    int crowdedFirstByteMs = 1000;
    // After an error reply (or the last reply on a connection) the service reads and drops
    // what the client still sends, so that the client sees the reply instead of a reset: for
    // at most lingerTimeMs in all, and until lingerTimeoutMs pass without a byte.
    int lingerTimeMs = 30000;
    int lingerTimeoutMs = 5000;
    // Peers whose X-Real-IP header names the client (the balancer in front); they are also
    // exempt from the per-address connection limit.
    std::vector<std::string> trustedProxies;
    // Origins of the pages (the browser build) that may call the service, exactly as a browser
    // sends them ("https://play.example.com"); empty = no page may. Never a wildcard: the
    // list is the only thing that keeps another site's page from using a player's service.
    std::vector<std::string> corsOrigins;
    // The key of GET /metrics (Authorization: Bearer <key>); empty = no metrics endpoint.
    std::string operatorKey;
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
    // Sized for carrier NAT: a few hundred players behind one address, each starting the game
    // with a handful of requests, stay far inside it.
    RateRule perIp{200, 2000};
    RateRule driverCreation{0.1, 20};  // per address: driver/new
    RateRule perDriverUpload{2, 20};
    RateRule supportLookup{0.1, 5};  // per IP: fixed-save lookups and new requests
    // How often each process settles its rate-limit buckets with the storage, so that several
    // processes over one database share one limit (0 = each process limits on its own).
    int limitSyncMs = 250;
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
