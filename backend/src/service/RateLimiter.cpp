#include "backend/src/service/RateLimiter.h"

#include <algorithm>

namespace Trelvex::Service {

bool RateLimiter::allow(const std::string& key) {
    if (rule_.perSecond <= 0)
        return true;
    int64_t now = clock_.unixMillis();
    std::lock_guard lock(mutex_);
    if (++sinceSweep_ >= 4096)
        sweep(now);
    auto [it, fresh] = buckets_.try_emplace(key, Bucket{rule_.burst, now});
    Bucket& bucket = it->second;
    if (!fresh) {
        double elapsed = static_cast<double>(std::max<int64_t>(0, now - bucket.lastMs)) / 1000.0;
        bucket.tokens = std::min(rule_.burst, bucket.tokens + elapsed * rule_.perSecond);
        bucket.lastMs = now;
    }
    if (bucket.tokens < 1.0)
        return false;
    bucket.tokens -= 1.0;
    return true;
}

// Forgets buckets that have filled up again: they carry no information, and keeping them
// would let a scan of many addresses grow the table without bound.
void RateLimiter::sweep(int64_t nowMs) {
    sinceSweep_ = 0;
    for (auto it = buckets_.begin(); it != buckets_.end();) {
        double elapsed =
            static_cast<double>(std::max<int64_t>(0, nowMs - it->second.lastMs)) / 1000.0;
        if (it->second.tokens + elapsed * rule_.perSecond >= rule_.burst) {
            it = buckets_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace Trelvex::Service
