#pragma once
// What moves the client's requests over the network: libcurl on a worker thread on the desktop
// (CurlTransport.cpp), the browser's fetch in a web build (platform/web/FetchTransport.cpp).
// HttpClient owns one and calls it on the main thread only.
#include <cstdint>
#include <deque>
#include <memory>

#include "engine/platform/http/HttpClient.h"

namespace engine {

// A finished exchange waiting for HttpClient::poll().
struct HttpDelivery {
    HttpRequest request;
    HttpResult result;
    HttpClient::Completion done;
};

class HttpTransport {
public:
    virtual ~HttpTransport() = default;
    // Starts the exchange; a URL refused by refuseUrl() is delivered as an error instead.
    virtual void submit(HttpRequest request, HttpClient::Completion done,
                        HttpClient::Prepare prepare) = 0;
    // Cancels an exchange still under way; it is delivered as Aborted.
    virtual void abort(uint64_t id) = 0;
    // Everything finished since the last call, in the order it finished.
    virtual std::deque<HttpDelivery> takeDelivered() = 0;
};

// The platform's transport. Destroying it cancels whatever is in flight without delivering it.
std::unique_ptr<HttpTransport> makeHttpTransport(const HttpSettings& settings);

}  // namespace engine
