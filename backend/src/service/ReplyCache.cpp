/*
 * Keeps replies by key for a fixed lifetime, with many readers or one writer at a time. A lifetime
 * of zero or less turns both find() and store() into no-ops.
 */
#include "backend/src/service/ReplyCache.h"

namespace Trelvex::Service {

std::optional<std::string> ReplyCache::find(const std::string& key, int64_t nowMs) {
    if (lifetimeMs_ <= 0)
        return std::nullopt;
    std::shared_lock lock(mutex_);
    auto it = entries_.find(key);
    // An entry stored at 5000 with a lifetime of 1000 already misses at 6000. It stays in the
    // table, since a shared lock does not permit erasing.
    if (it == entries_.end() || it->second.expiresMs <= nowMs)
        return std::nullopt;
    return it->second.reply;
}

void ReplyCache::store(const std::string& key, const std::string& level, std::string reply,
                       int64_t nowMs) {
    if (lifetimeMs_ <= 0)
        return;
    std::lock_guard lock(mutex_);
    // The keys come from requests; a bound keeps a scan over odd keys from growing the table.
    if (entries_.size() > 10000)
        entries_.clear();
    entries_[key] = Entry{level, std::move(reply), nowMs + lifetimeMs_};
}

void ReplyCache::dropLevel(const std::string& level) {
    std::lock_guard lock(mutex_);
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.level.empty() || it->second.level == level) {
            bytes_ -= it->second.reply.size();
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace Trelvex::Service
