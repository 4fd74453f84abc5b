#pragma once
#include <cstdint>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <string>
#include <unordered_map>

namespace Trelvex::Service {

// Recent replies of the top lists, which every player reads and few change. An upload in this
// process drops the entries of its level at once; the time limit bounds how stale a list can be
// when another process behind the same database took the upload.
class ReplyCache final {
public:
    explicit ReplyCache(int64_t lifetimeMs) : lifetimeMs_(lifetimeMs) {}
    std::optional<std::string> find(const std::string& key, int64_t nowMs);
    void store(const std::string& key, const std::string& level, std::string reply, int64_t nowMs);
    // Drops every entry of the level and every entry that spans all levels.
    void dropLevel(const std::string& level);

private:
    struct Entry {
        std::string level;  // empty: a list over all levels
        std::string reply;
        int64_t expiresMs;
    };
    int64_t lifetimeMs_;
    size_t bytes_ = 0;
    std::unordered_map<std::string, Entry> entries_;
    std::shared_mutex mutex_;  // every event loop reads; uploads write
};

}  // namespace Trelvex::Service
