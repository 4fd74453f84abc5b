/*
 * Counts open connections in total and per address under one mutex; an admit that returned true
 * must be matched by exactly one release of the same address.
 */
#include "backend/src/service/HttpCore.h"

namespace Trelvex::Service {

bool HttpCore::admit(const std::string& address) {
    std::lock_guard lock(mutex_);
    if (open_ >= config.maxConnections) {
        metrics.cut(Metrics::Cut::TooManyConnections);
        return false;
    }
    int& fromThere = perAddress_[address];
    // A proxy brings many clients from one address, so a trusted one is held only to the total
    // limit. A per-address limit of 0 turns this check off.
    if (config.maxConnectionsPerAddress > 0 && fromThere >= config.maxConnectionsPerAddress &&
        !isTrusted(address)) {
        if (fromThere == 0)
            perAddress_.erase(address);
        metrics.cut(Metrics::Cut::TooManyFromAddress);
        return false;
    }
    ++fromThere;
    ++open_;
    metrics.connectionOpened();
    return true;
}

void HttpCore::release(const std::string& address) {
    std::lock_guard lock(mutex_);
    auto it = perAddress_.find(address);
    if (it != perAddress_.end() && --it->second <= 0)
        perAddress_.erase(it);
    --open_;
    metrics.connectionClosed();
}

}  // namespace Trelvex::Service
