/*
 * Builds the service's settings from three layers, each overriding the one before: the defaults in
 * ServiceConfig, an optional JSON file, then environment variables. One table maps a setting's
 * name to a function that parses text and stores it, and both the file and the environment go
 * through that table, so a value is read alike from either. Ranges and rules between settings are
 * checked once, after the layers are merged. Bad input ends in an exception, so the caller gets
 * either a complete, checked configuration or none.
 */
#include "backend/src/service/Config.h"

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#ifndef TRELVEX_VERSION
// Used when the build defines no version. It becomes the default androidVersion in loadConfig,
// which the file or the environment can replace.
#define TRELVEX_VERSION "0.0.0"
#endif

namespace Trelvex::Service {
namespace {

using Setter = std::function<void(ServiceConfig&, const std::string&)>;

// Parses a whole text as an int. stoi stops quietly at the first character it cannot use, so the
// count of used characters is compared with the length: "8080" uses 4 of 4 and passes, "80x" uses
// 2 of 3 and is refused. Empty and overflowing texts make stoi throw, which is swallowed here to
// end in the same message naming the setting.
int toInt(const std::string& name, const std::string& text) {
    try {
        size_t used = 0;
        int value = std::stoi(text, &used);
        if (used == text.size())
            return value;
    } catch (const std::exception&) {
    }
    throw std::runtime_error("setting " + name + ": not an integer: " + text);
}

// The same whole-text rule as toInt, for fractions: "0.5" and "1e3" pass, "0.5/s" does not.
double toDouble(const std::string& name, const std::string& text) {
    try {
        size_t used = 0;
        double value = std::stod(text, &used);
        if (used == text.size())
            return value;
    } catch (const std::exception&) {
    }
    throw std::runtime_error("setting " + name + ": not a number: " + text);
}

// Splits at commas and drops empty items, so "a,,b," gives a and b. Blanks are kept: "a, b" gives
// "a" and " b". An empty text gives an empty list, which is how a list set by an earlier layer can
// be cleared.
std::vector<std::string> toList(const std::string& text) {
    std::vector<std::string> out;
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ',')) {
        if (!item.empty())
            out.push_back(item);
    }
    return out;
}

// The single list of setting names, shared by apply, configKeys and the environment loop: a new
// setting needs an entry here to be reachable from any of them. The setters only parse and store;
// limits belong in validate, which sees the final values. The table is built at the first call and
// lives until the program ends, so the reference stays valid.
const std::vector<std::pair<std::string, Setter>>& setters() {
    static const std::vector<std::pair<std::string, Setter>> all = {
        {"bind", [](ServiceConfig& c, const std::string& v) { c.bind = v; }},
        {"port", [](ServiceConfig& c, const std::string& v) { c.port = toInt("port", v); }},
        {"certFile", [](ServiceConfig& c, const std::string& v) { c.certFile = v; }},
        {"keyFile", [](ServiceConfig& c, const std::string& v) { c.keyFile = v; }},
        {"threads",
         [](ServiceConfig& c, const std::string& v) { c.threads = toInt("threads", v); }},
        {"ioThreads",
         [](ServiceConfig& c, const std::string& v) { c.ioThreads = toInt("ioThreads", v); }},
        {"headerTimeoutMs",
         [](ServiceConfig& c,
            const std::string& v) { c.headerTimeoutMs = toInt("headerTimeoutMs", v); }},
        {"bodyTimeoutMs",
         [](ServiceConfig& c, const std::string& v) { c.bodyTimeoutMs = toInt("bodyTimeoutMs", v); }},
        {"minBodyBytesPerSec",
         [](ServiceConfig& c,
            const std::string& v) { c.minBodyBytesPerSec = toInt("minBodyBytesPerSec", v); }},
        {"writeTimeoutMs",
         [](ServiceConfig& c,
            const std::string& v) { c.writeTimeoutMs = toInt("writeTimeoutMs", v); }},
        {"maxConnections",
         [](ServiceConfig& c,
            const std::string& v) { c.maxConnections = toInt("maxConnections", v); }},
        {"maxConnectionsPerAddress",
         [](ServiceConfig& c, const std::string& v) {
             c.maxConnectionsPerAddress = toInt("maxConnectionsPerAddress", v);
         }},
        {"maxRequestsPerAddress",
         [](ServiceConfig& c, const std::string& v) { c.maxRequestsPerAddress = toInt("maxRequestsPerAddress", v); }},
        {"reservedConnectionsPercent",
         [](ServiceConfig& c, const std::string& v) { c.reservedConnectionsPercent = toInt("reservedConnectionsPercent", v); }},
        {"crowdedFirstByteMs",
         [](ServiceConfig& c, const std::string& v) { c.crowdedFirstByteMs = toInt("crowdedFirstByteMs", v); }},
        {"lingerTimeMs",
         [](ServiceConfig& c, const std::string& v) { c.lingerTimeMs = toInt("lingerTimeMs", v); }},
        {"lingerTimeoutMs",
         [](ServiceConfig& c, const std::string& v) { c.lingerTimeoutMs = toInt("lingerTimeoutMs", v); }},
        {"maxHeaderBytes",
         [](ServiceConfig& c, const std::string& v) {
             c.maxHeaderBytes = static_cast<size_t>(toInt("maxHeaderBytes", v));
         }},
        {"trustedProxies",
         [](ServiceConfig& c, const std::string& v) { c.trustedProxies = toList(v); }},
        {"corsOrigins",
         [](ServiceConfig& c, const std::string& v) { c.corsOrigins = toList(v); }},
        {"operatorKey", [](ServiceConfig& c, const std::string& v) { c.operatorKey = v; }},
        {"limitSyncMs",
         [](ServiceConfig& c, const std::string& v) { c.limitSyncMs = toInt("limitSyncMs", v); }},
        {"keepAliveMaxCount",
         [](ServiceConfig& c, const std::string& v) {
             c.keepAliveMaxCount = toInt("keepAliveMaxCount", v);
         }},
        {"keepAliveTimeoutSec",
         [](ServiceConfig& c, const std::string& v) {
             c.keepAliveTimeoutSec = toInt("keepAliveTimeoutSec", v);
         }},
        {"maxBodyBytes",
         [](ServiceConfig& c, const std::string& v) {
             c.maxBodyBytes = static_cast<size_t>(toInt("maxBodyBytes", v));
         }},
        {"accessLog", [](ServiceConfig& c, const std::string& v) { c.accessLog = v; }},
        {"storage", [](ServiceConfig& c, const std::string& v) { c.storage = v; }},
        {"sqlitePath", [](ServiceConfig& c, const std::string& v) { c.sqlitePath = v; }},
        {"sqliteSynchronous",
         [](ServiceConfig& c, const std::string& v) { c.sqliteSynchronous = v; }},
        {"postgres", [](ServiceConfig& c, const std::string& v) { c.postgres = v; }},
        {"storageConnections",
         [](ServiceConfig& c, const std::string& v) {
             c.storageConnections = toInt("storageConnections", v);
         }},
        {"apiKey", [](ServiceConfig& c, const std::string& v) { c.apiKey = v; }},
        {"apiMajor", [](ServiceConfig& c, const std::string& v) { c.apiMajor = v; }},
        {"latestVersion",
         [](ServiceConfig& c, const std::string& v) {
             // One value fills all eight platforms. In the file, single platforms can still differ
             // through "versions": the JSON library keeps object keys sorted, so "latestVersion"
             // is applied before "versions" wherever they stand. Given in the environment, it
             // overwrites these eight again.
             for (const char* platform :
                  {"amazonVersion", "androidVersion", "blackberryVersion", "iosVersion",
                   "universalWindowsVersion", "windows81PhoneVersion", "windows81DesktopVersion",
                   "tizenVersion"}) {
                 c.versions[platform] = v;
             }
         }},
        {"perIpPerSecond",
         [](ServiceConfig& c, const std::string& v) {
             c.perIp.perSecond = toDouble("perIpPerSecond", v);
         }},
        {"perIpBurst",
         [](ServiceConfig& c, const std::string& v) { c.perIp.burst = toDouble("perIpBurst", v); }},
        {"perDriverUploadPerSecond",
         [](ServiceConfig& c, const std::string& v) {
             c.perDriverUpload.perSecond = toDouble("perDriverUploadPerSecond", v);
         }},
        {"perDriverUploadBurst",
         [](ServiceConfig& c, const std::string& v) {
             c.perDriverUpload.burst = toDouble("perDriverUploadBurst", v);
         }},
        {"driverCreationPerSecond",
         [](ServiceConfig& c, const std::string& v) {
             c.driverCreation.perSecond = toDouble("driverCreationPerSecond", v);
         }},
        {"driverCreationBurst",
         [](ServiceConfig& c, const std::string& v) {
             c.driverCreation.burst = toDouble("driverCreationBurst", v);
         }},
        {"supportLookupPerSecond",
         [](ServiceConfig& c, const std::string& v) {
             c.supportLookup.perSecond = toDouble("supportLookupPerSecond", v);
         }},
        {"supportLookupBurst",
         [](ServiceConfig& c, const std::string& v) {
             c.supportLookup.burst = toDouble("supportLookupBurst", v);
         }},
        {"maxSteps",
         [](ServiceConfig& c, const std::string& v) {
             c.maxSteps = static_cast<size_t>(toInt("maxSteps", v));
         }},
        {"maxSpeed",
         [](ServiceConfig& c, const std::string& v) { c.ride.maxSpeed = toDouble("maxSpeed", v); }},
        {"maxStepGap", [](ServiceConfig& c,
                          const std::string& v) { c.ride.maxStepGap = toDouble("maxStepGap", v); }},
        {"eventLevelPool",
         [](ServiceConfig& c, const std::string& v) { c.eventLevelPool = toList(v); }},
        {"eventSeed", [](ServiceConfig& c, const std::string& v) { c.eventSeed = v; }},
        {"winnersWindowDays",
         [](ServiceConfig& c,
            const std::string& v) { c.winnersWindowDays = toInt("winnersWindowDays", v); }},
        {"eventTopCount",
         [](ServiceConfig& c,
            const std::string& v) { c.eventTopCount = toInt("eventTopCount", v); }},
        {"topListCacheMs",
         [](ServiceConfig& c,
            const std::string& v) { c.topListCacheMs = toInt("topListCacheMs", v); }},
        {"passwordCost", [](ServiceConfig& c, const std::string& v) { c.passwordCost = v; }},
    };
    return all;
}

// apiKey -> TRELVEX_SERVICE_API_KEY
std::string environmentName(const std::string& key) {
    // Each capital gets an underscore before it, and other characters but small letters are copied
    // as they are: perIpBurst becomes TRELVEX_SERVICE_PER_IP_BURST. Names are only converted in
    // this direction; loadConfig converts each key and compares.
    std::string out = "TRELVEX_SERVICE_";
    for (char c : key) {
        if (c >= 'A' && c <= 'Z') {
            out.push_back('_');
            out.push_back(c);
        } else {
            out.push_back(static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c));
        }
    }
    return out;
}

// Sets one value by its name in the file. An unknown name throws, so a misspelled setting stops
// the start instead of silently leaving the default in force. A "versions" that is not an object
// ends here too, as unknown.
void apply(ServiceConfig& config, const std::string& key, const std::string& value) {
    for (const auto& [name, setter] : setters()) {
        if (name == key) {
            setter(config, value);
            return;
        }
    }
    throw std::runtime_error("unknown setting " + key);
}

// scheme://host[:port] and nothing else, as the Origin header spells it.
bool isOrigin(const std::string& origin) {
    // The index just after the scheme, 8 or 7, with 0 for any other scheme. A scheme with nothing
    // behind it is refused as well.
    size_t authority = origin.starts_with("https://") ? 8 : origin.starts_with("http://") ? 7 : 0;
    if (authority == 0 || origin.size() == authority)
        return false;
    for (size_t i = authority; i < origin.size(); ++i) {
        char c = origin[i];
        // Browsers send the host in lower case, so an entry with capitals could never match by
        // plain comparison. The slash is not in the set, which rules out paths and even a trailing
        // slash; brackets and colons are there for IPv6 hosts and ports.
        bool allowed = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
                       c == ':' || c == '[' || c == ']';
        if (!allowed)
            return false;
    }
    return true;
}

// Throws at the first rule broken, in the order below. Needs the merged settings: the file may
// choose postgres while the environment supplies the connection string.
void validate(const ServiceConfig& c) {
    for (const auto& origin : c.corsOrigins) {
        if (!isOrigin(origin)) {
            throw std::runtime_error("setting corsOrigins: " + origin +
                                     " is not an origin like https://play.example.com (lower "
                                     "case, no path, no wildcard)");
        }
    }
    if (c.port < 0 || c.port > 65535)
        throw std::runtime_error("setting port: out of range");
    if (c.threads < 1 || c.threads > 1024)
        throw std::runtime_error("setting threads: 1 to 1024");
    if (c.ioThreads < 0 || c.ioThreads > 64)
        throw std::runtime_error("setting ioThreads: 0 (one per core) to 64");
    // Zero is refused for these, unlike the group checked further down, where zero passes and only
    // negative values are refused. The first element spells out the pair type for the braced ones
    // after it.
    for (auto [name, value] : {std::pair{"headerTimeoutMs", c.headerTimeoutMs},
                               {"bodyTimeoutMs", c.bodyTimeoutMs},
                               {"writeTimeoutMs", c.writeTimeoutMs},
                               {"maxConnections", c.maxConnections},
                               {"crowdedFirstByteMs", c.crowdedFirstByteMs},
                               {"lingerTimeMs", c.lingerTimeMs},
                               {"lingerTimeoutMs", c.lingerTimeoutMs}}) {
        if (value < 1)
            throw std::runtime_error(std::string("setting ") + name + ": at least 1");
    }
    if (c.keepAliveTimeoutSec < 1)
        throw std::runtime_error("setting keepAliveTimeoutSec: at least 1");
    if (c.minBodyBytesPerSec < 0 || c.maxConnectionsPerAddress < 0 || c.limitSyncMs < 0 ||
        c.maxRequestsPerAddress < 0) {
        throw std::runtime_error(
            "settings minBodyBytesPerSec, maxConnectionsPerAddress, maxRequestsPerAddress, "
            "limitSyncMs: not negative");
    }
    if (c.reservedConnectionsPercent < 0 || c.reservedConnectionsPercent > 50)
        throw std::runtime_error("setting reservedConnectionsPercent: 0 to 50");
    if (c.maxHeaderBytes < 1024)
        throw std::runtime_error("setting maxHeaderBytes: at least 1024");
    if (c.storage != "sqlite" && c.storage != "postgres") {
        throw std::runtime_error("setting storage: sqlite or postgres");
    }
    // Only asked for when that engine is chosen; with sqlite the connection string may stay empty.
    if (c.storage == "postgres" && c.postgres.empty()) {
        throw std::runtime_error("setting postgres: a connection string is needed");
    }
    if (c.apiKey.empty())
        throw std::runtime_error("setting apiKey: must not be empty");
    if (c.maxBodyBytes < 1024)
        throw std::runtime_error("setting maxBodyBytes: at least 1024");
    if (c.passwordCost != "interactive" && c.passwordCost != "moderate" &&
        c.passwordCost != "min") {
        throw std::runtime_error("setting passwordCost: interactive, moderate or min");
    }
    // Compared letter by letter, so "normal" is refused. SQLite also knows OFF, which can corrupt
    // the database when the power fails, and it is not accepted here.
    if (c.sqliteSynchronous != "NORMAL" && c.sqliteSynchronous != "FULL" &&
        c.sqliteSynchronous != "EXTRA") {
        throw std::runtime_error("setting sqliteSynchronous: NORMAL, FULL or EXTRA");
    }
}

}  // namespace

bool isLoopback(const std::string& address) {
    return address == "127.0.0.1" || address == "::1" || address == "localhost" ||
           address.starts_with("127.");
}

// Names in table order. "versions" is not among them, since it has no setter and is read from the
// file only.
std::vector<std::string> configKeys() {
    std::vector<std::string> keys;
    for (const auto& entry : setters()) keys.push_back(entry.first);
    return keys;
}

// An empty file name means no file, just defaults and environment. Most refusals are
// runtime_error, but a non-string inside "versions" or inside an array throws the JSON library's
// own exception type, so a caller should catch std::exception.
ServiceConfig loadConfig(const std::string& file, char** environment) {
    ServiceConfig config;
    config.versions["androidVersion"] = TRELVEX_VERSION;
    if (!file.empty()) {
        std::ifstream in(file);
        if (!in)
            throw std::runtime_error("cannot read the configuration file " + file);
        // With exceptions switched off, broken JSON gives a discarded value, which is not an
        // object either, so both cases end in the message below with the file's name.
        nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
        if (!json.is_object())
            throw std::runtime_error(file + ": not a JSON object");
        for (const auto& [key, value] : json.items()) {
            // Merged platform by platform: the ones named are replaced, the others keep what they
            // had.
            if (key == "versions" && value.is_object()) {
                for (const auto& [platform, version] : value.items()) {
                    config.versions[platform] = version.get<std::string>();
                }
            } else if (value.is_string()) {
                apply(config, key, value.get<std::string>());
            } else if (value.is_array()) {
                // Arrays become the comma form that toList reads: ["a","b"] turns into "a,b,",
                // whose last comma adds no item. An item that itself contains a comma is split in
                // two.
                std::string joined;
                for (const auto& item : value) joined += item.get<std::string>() + ",";
                apply(config, key, joined);
            } else {
                // Numbers go back to text so that the setters can parse them: 8080 and "8080" give
                // the same result. true becomes "true", which a number setting refuses.
                apply(config, key, value.dump());
            }
        }
    }
    // Expects the layout of environ, an array closed by a null pointer. A null environment skips
    // this layer.
    for (char** entry = environment; entry && *entry; ++entry) {
        std::string text(*entry);
        // Splits at the first equals sign only, because a value may hold more of them, as in
        // "host=db dbname=game".
        size_t eq = text.find('=');
        if (eq == std::string::npos || !text.starts_with("TRELVEX_SERVICE_"))
            continue;
        std::string name = text.substr(0, eq);
        bool known = false;
        for (const auto& [key, setter] : setters()) {
            if (environmentName(key) == name) {
                // An empty value is applied too: it clears a list given in the file, but makes a
                // number setting throw.
                setter(config, text.substr(eq + 1));
                known = true;
            }
        }
        // Under the service's own prefix a name must be known, so a typo stops the start;
        // variables without the prefix were skipped above. TRELVEX_SERVICE_URL is let through
        // without setting anything here.
        if (!known && name != "TRELVEX_SERVICE_URL") {
            throw std::runtime_error("unknown setting in the environment: " + name);
        }
    }
    // Comes last so that only final values count: port 70000 in the file does no harm if the
    // environment replaces it. Text that cannot be parsed has already thrown in its own layer.
    validate(config);
    return config;
}

}  // namespace Trelvex::Service
