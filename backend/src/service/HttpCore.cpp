/*
 * Counts open connections and running requests per client address and decides what is let in.
 * admit() sorts a new connection into open, crowded or refused; its caller must hand that same
 * kind to release(), which takes back just what was counted. establish() marks an address as
 * served, which opens the reserved places to it. One mutex guards the counts, and requests are
 * tallied apart from connections.
 */
#include "backend/src/service/HttpCore.h"

#include <algorithm>

namespace Trelvex::Service {

HttpCore::Admitted HttpCore::admit(const std::string& address) {
    std::lock_guard lock(mutex_);
    Admitted admitted;
    if (open_ >= config.maxConnections) {
        metrics.cut(Metrics::Cut::TooManyConnections);
        return admitted;
    }
    bool exempt = isTrusted(address);
    auto it = perAddress_.find(address);
    bool known = it != perAddress_.end() && it->second.established > 0;
    // With 16384 connections and 10 percent the reserve is 1638, so from 14746 open on only known
    // or exempt addresses get in.
    int reserve = config.maxConnections * config.reservedConnectionsPercent / 100;
    if (open_ >= config.maxConnections - reserve && !known && !exempt) {
        metrics.cut(Metrics::Cut::TooManyConnections);
        return admitted;
    }
    admitted.hurried = open_ * 2 >= config.maxConnections;
    ++open_;
    peak_ = std::max(peak_, open_);
    metrics.connectionOpened();
    int held = it == perAddress_.end() ? 0 : it->second.connections;
    if (config.maxConnectionsPerAddress > 0 && held >= config.maxConnectionsPerAddress && !exempt) {
        // A crowded connection is already in open_ but not in perAddress_, so release() lowers
        // only the total for it.
        metrics.cut(Metrics::Cut::TooManyFromAddress);
        admitted.kind = Admission::Crowded;
        return admitted;
    }
    ++perAddress_[address].connections;
    admitted.kind = Admission::Open;
    return admitted;
}

void HttpCore::release(const std::string& address, Admission kind, bool established) {
    if (kind == Admission::Refused)
        return;
    std::lock_guard lock(mutex_);
    --open_;
    metrics.connectionClosed();
    if (kind != Admission::Open)
        return;
    auto it = perAddress_.find(address);
    if (it == perAddress_.end())
        return;
    --it->second.connections;
    if (established)
        --it->second.established;
    if (it->second.connections <= 0)
        perAddress_.erase(it);
}

void HttpCore::establish(const std::string& address) {
    std::lock_guard lock(mutex_);
    auto it = perAddress_.find(address);
    if (it != perAddress_.end())
        ++it->second.established;
}

std::pair<int, int> HttpCore::takePeak() {
    std::lock_guard lock(mutex_);
    std::pair<int, int> seen{peak_, open_};
    peak_ = open_;
    return seen;
}

bool HttpCore::beginRequest(const std::string& client) {
    if (config.maxRequestsPerAddress <= 0 || isTrusted(client))
        return true;
    std::lock_guard lock(mutex_);
    // A new entry starts at 0 and the limit is above 0 here, so a refusal leaves no empty entry
    // behind.
    int& count = requests_[client];
    if (count >= config.maxRequestsPerAddress)
        return false;
    ++count;
    return true;
}

// Call only after beginRequest() returned true; an extra call would take away another request's
// count.
void HttpCore::endRequest(const std::string& client) {
    if (config.maxRequestsPerAddress <= 0 || isTrusted(client))
        return;
    std::lock_guard lock(mutex_);
    auto it = requests_.find(client);
    if (it != requests_.end() && --it->second <= 0)
        requests_.erase(it);
}

}  // namespace Trelvex::Service
