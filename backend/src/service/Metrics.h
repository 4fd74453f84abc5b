#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>

namespace Trelvex::Service {

// Counters of one process in the Prometheus text form. Updated from every thread without
// locks except for the error codes, whose set is small and fixed by the service's own codes.
class Metrics final {
public:
    // Why a connection was refused or cut off.
    enum class Cut { TooManyConnections, TooManyFromAddress, SlowHeader, SlowBody, Idle, Write };

    void request(int status, double seconds, const std::string& errorCode);
    void connectionOpened() { open_.fetch_add(1, std::memory_order_relaxed); }
    void connectionClosed() { open_.fetch_sub(1, std::memory_order_relaxed); }
    void cut(Cut why) { cuts_[static_cast<size_t>(why)].fetch_add(1, std::memory_order_relaxed); }
    int64_t openConnections() const { return open_.load(std::memory_order_relaxed); }

    // storageCalls / storageSeconds come from the storage, which counts its own time.
    std::string text(uint64_t storageCalls, double storageSeconds) const;

    static constexpr std::array<double, 12> kBuckets = {0.0005, 0.001, 0.0025, 0.005, 0.01, 0.025,
                                                        0.05,   0.1,   0.25,   0.5,   1.0,  2.5};

private:
    std::atomic<int64_t> open_{0};
    std::array<std::atomic<uint64_t>, 6> cuts_{};
    std::array<std::atomic<uint64_t>, kBuckets.size() + 1> latency_{};  // last: above all
    std::atomic<uint64_t> latencyMicros_{0};
    std::array<std::atomic<uint64_t>, 6> byClass_{};  // 1xx..5xx, index = status / 100
    mutable std::mutex errorsMutex_;
    std::map<std::string, uint64_t> errors_;
};

}  // namespace Trelvex::Service
