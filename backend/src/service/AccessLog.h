#pragma once
#include <cstdint>
#include <fstream>
#include <mutex>
#include <string>

namespace Trelvex::Service {

struct AccessEntry {
    int64_t unixMs = 0;
    std::string client;
    std::string method;
    std::string path;  // the path only: ids travel in bodies, never in paths or queries
    int status = 0;
    size_t requestBytes = 0;
    size_t replyBytes = 0;
    double millis = 0;
    std::string error;  // the envelope's code, empty on success
};

// One JSON object per line. Bodies are never written: they carry private driver ids.
class AccessLog final {
public:
    // "-" writes to standard output, "" writes nothing, anything else is a file to append to.
    explicit AccessLog(const std::string& target);
    void write(const AccessEntry& entry);
    bool enabled() const { return enabled_; }
    static std::string format(const AccessEntry& entry);

private:
    bool enabled_ = false;
    bool toStdout_ = false;
    std::ofstream file_;
    std::mutex mutex_;
};

}  // namespace Trelvex::Service
