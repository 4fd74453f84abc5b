#pragma once
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

#include "backend/src/service/Config.h"
#include "backend/src/service/Storage.h"
#include "engine/platform/Clock.h"

namespace Trelvex::Service {

// Token buckets by key (an address, a driver). Decisions are taken in this process, from
// memory, so that a limit costs no database round trip; settle() then hands what was spent to
// the storage's shared buckets and takes their level back. Several processes over one database
// therefore share one limit, late by at most one settling period (a client may get one burst
// more per process and period, never a multiple of the rate).
class RateLimiter final {
public:
    RateLimiter(std::string rule, RateRule limits, const engine::Clock& clock)
        : rule_(std::move(rule)), limits_(limits), clock_(clock) {}
    // True when the key may go on; takes one token.
    bool allow(const std::string& key);
    void settle(Storage& storage);

private:
    struct Bucket {
        double tokens;
        int64_t lastMs;
        double unsettled = 0;  // spent here since the last settle()
    };
    void refill(Bucket& bucket, int64_t nowMs) const;
    void sweep(int64_t nowMs);

    std::string rule_;
    RateRule limits_;
    const engine::Clock& clock_;
    std::unordered_map<std::string, Bucket> buckets_;
    std::mutex mutex_;
    size_t sinceSweep_ = 0;
};

}  // namespace Trelvex::Service
