#include "backend/src/service/RateLimiter.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Trelvex::Service {

void RateLimiter::refill(Bucket& bucket, int64_t nowMs) const {
    double elapsed = static_cast<double>(std::max<int64_t>(0, nowMs - bucket.lastMs)) / 1000.0;
    bucket.tokens = std::min(limits_.burst, bucket.tokens + elapsed * limits_.perSecond);
    bucket.lastMs = std::max(bucket.lastMs, nowMs);
}

bool RateLimiter::allow(const std::string& key) {
    if (limits_.perSecond <= 0)
        return true;
    int64_t now = clock_.unixMillis();
    std::lock_guard lock(mutex_);
    if (++sinceSweep_ >= 4096)
        sweep(now);
    auto [it, fresh] = buckets_.try_emplace(key, Bucket{limits_.burst, now});
    Bucket& bucket = it->second;
    if (!fresh)
        refill(bucket, now);
    if (bucket.tokens < 1.0)
        return false;
    bucket.tokens -= 1.0;
    bucket.unsettled += 1.0;
    return true;
}

void RateLimiter::settle(Storage& storage) {
    if (limits_.perSecond <= 0)
        return;
    std::vector<BucketSpend> spent;
    {
        std::lock_guard lock(mutex_);
        for (auto& [key, bucket] : buckets_) {
            if (bucket.unsettled > 0) {
                spent.push_back({key, static_cast<int64_t>(std::llround(bucket.unsettled * 1000))});
                bucket.unsettled = 0;
            }
        }
    }
    if (spent.empty())
        return;
    int64_t now = clock_.unixMillis();
    std::vector<int64_t> levels;
    try {
        levels = storage.settleBuckets(rule_, std::llround(limits_.perSecond * 1000),
                                       std::llround(limits_.burst * 1000), spent, now);
    } catch (...) {
        // Not settled: keep it for the next time.
        std::lock_guard lock(mutex_);
        for (const auto& s : spent) {
            auto it = buckets_.find(s.key);
            if (it != buckets_.end())
                it->second.unsettled += static_cast<double>(s.spentMilli) / 1000.0;
        }
        throw;
    }
    std::lock_guard lock(mutex_);
    for (size_t i = 0; i < spent.size() && i < levels.size(); ++i) {
        auto it = buckets_.find(spent[i].key);
        if (it == buckets_.end())
            continue;
        // The shared level already counts what was spent up to the snapshot; what this process
        // spent since then is still its own.
        Bucket& bucket = it->second;
        bucket.tokens =
            std::min(limits_.burst, static_cast<double>(levels[i]) / 1000.0 - bucket.unsettled);
        bucket.lastMs = std::max(bucket.lastMs, now);
    }
}

// Forgets buckets that have filled up again: they carry no information, and keeping them
// would let a scan of many addresses grow the table without bound.
void RateLimiter::sweep(int64_t nowMs) {
    sinceSweep_ = 0;
    for (auto it = buckets_.begin(); it != buckets_.end();) {
        double elapsed =
            static_cast<double>(std::max<int64_t>(0, nowMs - it->second.lastMs)) / 1000.0;
        if (it->second.unsettled <= 0 &&
            it->second.tokens + elapsed * limits_.perSecond >= limits_.burst) {
            it = buckets_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace Trelvex::Service
