#pragma once
// A proxy on 127.0.0.1 between the game's client and the real service that answers as a bad
// network or a broken service would: late, cut off, with an error status, or with bodies the
// game must not trust. Each call path can get its own fault; every call is counted.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "tests/engine/http/LoopbackServer.h"

namespace Trelvex::testing {

class FaultProxy final {
public:
    enum class Fault {
        None,        // passed on to the service
        Late,        // the service's answer, after `lateBy`
        Cut,         // half of the service's answer, then the connection closes
        Status500,   // an error status with a text body
        WrongTypes,  // well-formed JSON whose members have the wrong types
        Body,        // `body` below, with status 200
    };

    explicit FaultProxy(int servicePort)
        : servicePort_(servicePort),
          server_(
              [this](const httplib::Request& req, httplib::Response& res) { answer(req, res); }) {}

    std::string url() const { return server_.baseUrl() + "api/"; }

    // Every call from now on; `path` is the endpoint ("events", "support/request/fix/get").
    void setFault(Fault fault) {
        std::lock_guard lock(mutex_);
        everyCall_ = fault;
        byPath_.clear();
    }
    void setFault(const std::string& path, Fault fault, std::string body = {}) {
        std::lock_guard lock(mutex_);
        byPath_[path] = {fault, std::move(body)};
    }
    int calls(const std::string& path) const {
        std::lock_guard lock(mutex_);
        auto it = calls_.find(path);
        return it == calls_.end() ? 0 : it->second;
    }

    std::chrono::milliseconds lateBy{1500};

    // Every member a reply record of the game reads, each of the wrong type.
    static constexpr const char* WRONG_TYPES =
        R"({"ping":"yes","android":7,"driverUniqueId":[1],"drivername":{"a":1},)"
        R"("highscores":"none","highscore":[],"events":"soon","rank":"first","time":"fast",)"
        R"("saveGame":12,"supportRequestId":false,"winningHighscores":1,"publicId":2.5})";

private:
    struct PathFault {
        Fault fault = Fault::None;
        std::string body;
    };

    void answer(const httplib::Request& req, httplib::Response& res) {
        const std::string path = req.path.substr(req.path.find("/api/") + 5);
        PathFault fault;
        {
            std::lock_guard lock(mutex_);
            ++calls_[path];
            auto it = byPath_.find(path);
            fault = it != byPath_.end() ? it->second : PathFault{everyCall_, {}};
        }
        switch (fault.fault) {
            case Fault::Status500:
                res.status = 500;
                res.set_content("internal error", "text/plain");
                return;
            case Fault::WrongTypes:
                res.set_content(WRONG_TYPES, "application/json");
                return;
            case Fault::Body:
                res.set_content(fault.body, "application/json");
                return;
            default:
                break;
        }
        httplib::Client service("127.0.0.1", servicePort_);
        auto reply = service.Post(req.path, req.body, "application/json");
        if (!reply) {
            res.status = 502;
            return;
        }
        if (fault.fault == Fault::Late) {
            std::this_thread::sleep_for(lateBy);
        }
        if (fault.fault != Fault::Cut) {
            res.status = reply->status;
            res.set_content(reply->body, "application/json");
            return;
        }
        const std::string body = reply->body;
        res.set_content_provider(body.size(), "application/json",
                                 [body](size_t offset, size_t, httplib::DataSink& sink) {
                                     if (offset == 0) {
                                         sink.write(body.data(), body.size() / 2);
                                         return true;
                                     }
                                     return false;  // closes the connection mid-body
                                 });
    }

    int servicePort_;
    mutable std::mutex mutex_;
    Fault everyCall_ = Fault::None;
    std::map<std::string, PathFault> byPath_;
    std::map<std::string, int> calls_;
    testsupport::LoopbackServer server_;  // last: it answers through the members above
};

}  // namespace Trelvex::testing
