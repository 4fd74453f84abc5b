/*
 * Runs the game's Server against a local HTTP service, so that a test sees both ends of the
 * exchange. A test sets answers by path with reply(), sends requests through server() with
 * Answer::callback(), then calls drain() until none is pending. After that Answer holds what the
 * callback got and bodies() what the service received. The service's handler and the test both use
 * replies_, so mutex_ guards it.
 */
#pragma once
#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/Clock.h"
#include "game/server/Server.h"
#include "tests/engine/http/LoopbackServer.h"

namespace servertest {

inline constexpr const char* kApiKey = "k3k5y83uqxioeqqxuwtn";

struct Reply {
    int status = 200;
    std::string body = "{}";
    std::chrono::milliseconds delay{0};
};

// A real service stand-in on 127.0.0.1 answering each path with a configured reply, and a
// Server pointed at it.
class ServiceFixture : public ::testing::Test {
protected:
    ServiceFixture()
        : service_([this](const httplib::Request& req, httplib::Response& res) {
              // A path without a configured reply keeps these defaults: status 200 and an empty
              // JSON object, at once.
              Reply reply;
              {
                  // The reply is copied under the lock and the delay is slept after it is
                  // released, so a slow answer does not hold up reply() in the test.
                  std::lock_guard lock(mutex_);
                  if (auto it = replies_.find(req.path); it != replies_.end()) {
                      reply = it->second;
                  }
              }
              std::this_thread::sleep_for(reply.delay);
              res.status = reply.status;
              res.set_content(reply.body, "application/json");
          }) {}

    Trelvex::Server::ServerSettings settings() const {
        Trelvex::Server::ServerSettings s;
        s.url = service_.baseUrl() + "api/";
        s.apiKey = kApiKey;
        return s;
    }

    Trelvex::Server::Server& server() {
        if (!server_) {
            server_ = std::make_unique<Trelvex::Server::Server>(settings(), &clock_);
        }
        return *server_;
    }

    void reply(const std::string& endpointPath, Reply r) {
        std::lock_guard lock(mutex_);
        // The prefix matches the "api/" in settings(): endpoint "a/b" is looked up as "/api/a/b".
        // A second reply for the same path replaces the first.
        replies_["/api/" + endpointPath] = std::move(r);
    }

    // Runs frames until every request has called back.
    void drain(Trelvex::Server::Server& s) {
        // A failed ASSERT returns from drain() only; the calling test goes on.
        ASSERT_TRUE(testsupport::pollUntil([&] { s.drainCompletions(); },
                                           [&] { return s.pendingRequests() == 0; }));
    }
    void drain() { drain(server()); }

    // The bodies the service received, parsed, in arrival order.
    std::vector<nlohmann::ordered_json> bodies() const {
        std::vector<nlohmann::ordered_json> out;
        for (const auto& seen : service_.seen()) {
            out.push_back(nlohmann::ordered_json::parse(seen.body));
        }
        return out;
    }

    // The member names of a body, in order.
    static std::vector<std::string> keys(const nlohmann::ordered_json& body) {
        std::vector<std::string> out;
        for (const auto& [name, value] : body.items()) {
            out.push_back(name);
        }
        return out;
    }

    engine::FixedClock clock_{1'700'000'000'000};
    std::mutex mutex_;
    std::map<std::string, Reply> replies_;
    // Declared after mutex_ and replies_, which its handler uses, so it is destroyed before them.
    testsupport::LoopbackServer service_;
    std::unique_ptr<Trelvex::Server::Server> server_;
};

// Records what a callback saw.
struct Answer {
    int calls = 0;
    Trelvex::Server::RequestState state = Trelvex::Server::RequestState::NEW;
    std::optional<std::string> error;
    std::optional<std::string> message;
    bool success = false;
    std::shared_ptr<Trelvex::Server::ReplyData> data;

    // The callback writes through this, so the Answer must stay in place until the request is
    // done. A second call overwrites the fields, and calls shows that it happened.
    Trelvex::Server::OnServerResponse callback() {
        return [this](Trelvex::Server::Request& request, Trelvex::Server::Response& response) {
            ++calls;
            state = request.State;
            error = response.Error;
            message = response.ErrorMessage;
            success = response.isSuccess();
            data = response.Data;
        };
    }
};

}  // namespace servertest
