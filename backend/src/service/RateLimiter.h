#pragma once
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

#include "backend/src/service/Config.h"
#include "engine/platform/Clock.h"

namespace Trelvex::Service {

// Token buckets by key (an address, a driver). Kept in this process only: with several
// service processes behind a balancer each one limits on its own, which is enough against a
// single noisy client.
class RateLimiter final {
public:
    RateLimiter(RateRule rule, const engine::Clock& clock) : rule_(rule), clock_(clock) {}
    // True when the key may go on; takes one token.
    bool allow(const std::string& key);

private:
    struct Bucket {
        double tokens;
        int64_t lastMs;
    };
    void sweep(int64_t nowMs);

    RateRule rule_;
    const engine::Clock& clock_;
    std::unordered_map<std::string, Bucket> buckets_;
    std::mutex mutex_;
    size_t sinceSweep_ = 0;
};

}  // namespace Trelvex::Service
