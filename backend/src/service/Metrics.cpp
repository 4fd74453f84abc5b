/*
 * Counts requests, connections and error codes as they happen and prints the totals as Prometheus
 * text on demand. request() files each reply under a latency bucket, a status class and, if it has
 * one, an error code. text() reads these counters one after another while other threads may still
 * add to them, so its sections can differ by the requests that finish in between.
 */
#include "backend/src/service/Metrics.h"

#include <cstdio>
#include <sstream>

namespace Trelvex::Service {

void Metrics::request(int status, double seconds, const std::string& errorCode) {
    // Stops at the first bound not below the time: 0.003 s passes 0.0005, 0.001 and 0.0025 and
    // lands at index 3, bound 0.005. A time equal to a bound stays in that bucket, as "le"
    // demands, and 5 s runs on to the extra last slot.
    size_t bucket = 0;
    while (bucket < kBuckets.size() && seconds > kBuckets[bucket]) ++bucket;
    latency_[bucket].fetch_add(1, std::memory_order_relaxed);
    latencyMicros_.fetch_add(static_cast<uint64_t>(seconds * 1e6), std::memory_order_relaxed);
    size_t kind = static_cast<size_t>(status / 100);
    // Statuses outside 100 to 599 fall into slot 0, which text() does not print.
    byClass_[kind < byClass_.size() ? kind : 0].fetch_add(1, std::memory_order_relaxed);
    if (!errorCode.empty()) {
        std::lock_guard lock(errorsMutex_);
        ++errors_[errorCode];
    }
}

std::string Metrics::text(uint64_t storageCalls, double storageSeconds) const {
    std::ostringstream out;
    out << "# HELP trelvex_requests_total Requests answered, by status class.\n"
           "# TYPE trelvex_requests_total counter\n";
    for (size_t kind = 1; kind < byClass_.size(); ++kind) {
        out << "trelvex_requests_total{status=\"" << kind << "xx\"} " << byClass_[kind].load()
            << '\n';
    }
    out << "# HELP trelvex_request_errors_total Replies that carried an error code.\n"
           "# TYPE trelvex_request_errors_total counter\n";
    {
        std::lock_guard lock(errorsMutex_);
        for (const auto& [code, count] : errors_) {
            out << "trelvex_request_errors_total{code=\"" << code << "\"} " << count << '\n';
        }
    }
    out << "# HELP trelvex_request_duration_seconds Time from a complete request to its reply.\n"
           "# TYPE trelvex_request_duration_seconds histogram\n";
    // Prometheus buckets include all smaller ones, while latency_ holds separate counts: 2, 1, 0
    // is printed as 2, 3, 3.
    uint64_t cumulative = 0;
    char bound[32];
    for (size_t i = 0; i < kBuckets.size(); ++i) {
        cumulative += latency_[i].load();
        std::snprintf(bound, sizeof bound, "%g", kBuckets[i]);
        out << "trelvex_request_duration_seconds_bucket{le=\"" << bound << "\"} " << cumulative
            << '\n';
    }
    cumulative += latency_.back().load();
    // The +Inf bucket and the count use the same number, so they agree even if requests arrive
    // during the printing.
    out << "trelvex_request_duration_seconds_bucket{le=\"+Inf\"} " << cumulative << '\n'
        << "trelvex_request_duration_seconds_sum " << static_cast<double>(latencyMicros_) / 1e6
        << '\n'
        << "trelvex_request_duration_seconds_count " << cumulative << '\n';
    out << "# HELP trelvex_open_connections Client connections open now.\n"
           "# TYPE trelvex_open_connections gauge\n"
        << "trelvex_open_connections " << open_.load() << '\n';
    out << "# HELP trelvex_connections_cut_total Connections refused or closed by a limit.\n"
           "# TYPE trelvex_connections_cut_total counter\n";
    // The order must follow the enum Cut, whose values index cuts_.
    const char* reasons[] = {
        "too_many", "too_many_from_address", "slow_header", "slow_body", "idle", "write"};
    for (size_t i = 0; i < cuts_.size(); ++i) {
        out << "trelvex_connections_cut_total{reason=\"" << reasons[i] << "\"} " << cuts_[i].load()
            << '\n';
    }
    out << "# HELP trelvex_storage_seconds_total Time spent in storage calls.\n"
           "# TYPE trelvex_storage_seconds_total counter\n"
        << "trelvex_storage_seconds_total " << storageSeconds << '\n'
        << "# HELP trelvex_storage_calls_total Storage calls made.\n"
           "# TYPE trelvex_storage_calls_total counter\n"
        << "trelvex_storage_calls_total " << storageCalls << '\n';
    return out.str();
}

}  // namespace Trelvex::Service
