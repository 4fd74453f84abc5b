#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

namespace Trelvex::Service {

// A failing storage fails every request: instead of a line per request, one line when it
// starts failing and one when it works again, with the number of failures in between.
class OutageLog final {
public:
    explicit OutageLog(std::function<void(const std::string&)> sink) : sink_(std::move(sink)) {}
    void failed(const std::string& what);
    void worked();
    uint64_t failures() const;

private:
    std::function<void(const std::string&)> sink_;
    mutable std::mutex mutex_;
    bool down_ = false;
    uint64_t failures_ = 0;  // in the current outage
    std::chrono::steady_clock::time_point since_{};
};

}  // namespace Trelvex::Service
