#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/platform/http/HttpTypes.h"

namespace engine {

class HttpTransport;

// HTTPS POST with the network work on one background thread (in a browser: the page's own
// fetch, see HttpTransport.h). Completions wait in a queue
// until the main thread calls poll() between frames, so every completion handler runs on the
// main thread and nothing the game touches needs a lock. Any number of requests may be in
// flight; they finish in whatever order the network gives.
//
// TLS peer and host verification are always on. Destroying the client cancels whatever is in
// flight without calling its handlers.
class HttpClient final {
public:
    using Completion = std::function<void(const HttpRequest&, const HttpResult&)>;
    // Runs on the background thread once a reply has arrived in full, so that costly pure
    // work (parsing the body) stays off the main thread; its value arrives in
    // HttpResult::prepared. It must not touch anything the main thread uses.
    using Prepare = std::function<std::any(const HttpResponse&)>;

    explicit HttpClient(HttpSettings settings = {});
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Queues a POST of the body to the URL; returns the request's id. A URL the client refuses
    // (plain http to another machine, another scheme) completes as an error on the next poll.
    uint64_t post(std::string url, std::string body, std::string contentType, Completion done,
                  Prepare prepare = {});

    // Cancels a request still in flight; its handler runs on a later poll with Aborted.
    void abort(uint64_t id);

    // Main thread, between frames: runs the handlers of every finished exchange. Returns how
    // many ran. Handlers may post new requests; those complete on a later poll.
    size_t poll();

    // Requests posted whose handler has not run yet.
    size_t pending() const { return pending_.load(); }

    const HttpSettings& settings() const { return settings_; }

private:
    HttpSettings settings_;
    std::atomic<size_t> pending_{0};
    uint64_t nextId_ = 1;
    std::unique_ptr<HttpTransport> transport_;
};

}  // namespace engine
