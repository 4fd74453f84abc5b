/*
 * Turns each entry into one line of JSON and appends it to the target chosen at construction; a
 * file that cannot be opened turns logging off instead of stopping the service.
 */
#include "backend/src/service/AccessLog.h"

#include <iostream>
#include <nlohmann/json.hpp>

namespace Trelvex::Service {

AccessLog::AccessLog(const std::string& target) {
    if (target.empty())
        return;
    enabled_ = true;
    if (target == "-") {
        toStdout_ = true;
    } else {
        file_.open(target, std::ios::app);
        if (!file_)
            enabled_ = false;
    }
}

std::string AccessLog::format(const AccessEntry& e) {
    nlohmann::ordered_json json;
    json["ts"] = e.unixMs;
    json["client"] = e.client;
    json["method"] = e.method;
    json["path"] = e.path;
    json["status"] = e.status;
    json["in"] = e.requestBytes;
    json["out"] = e.replyBytes;
    // Cut to three decimals: 1.23456 is written as 1.234.
    json["ms"] = static_cast<double>(static_cast<int64_t>(e.millis * 1000.0)) / 1000.0;
    if (!e.error.empty())
        json["error"] = e.error;
    return json.dump(-1, ' ', false, nlohmann::detail::error_handler_t::replace);
}

void AccessLog::write(const AccessEntry& entry) {
    if (!enabled_)
        return;
    // Formatted before the lock is taken, so threads wait for each other only during the write.
    std::string line = format(entry);
    std::lock_guard lock(mutex_);
    if (toStdout_) {
        std::cout << line << '\n' << std::flush;
    } else {
        file_ << line << '\n' << std::flush;
    }
}

}  // namespace Trelvex::Service
