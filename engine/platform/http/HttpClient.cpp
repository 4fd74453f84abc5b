// The client's main-thread side, the same on every platform; the transport underneath is the
// platform's (HttpTransport.h).
#include "engine/platform/http/HttpClient.h"

#include "engine/platform/http/HttpTransport.h"

namespace engine {

// The transport is given settings_ itself, not a copy, so settings_ is declared first and outlives
// it.
HttpClient::HttpClient(HttpSettings settings)
    : settings_(std::move(settings)), transport_(makeHttpTransport(settings_)) {}

// Defined here because unique_ptr needs the complete HttpTransport to delete it.
HttpClient::~HttpClient() = default;

uint64_t HttpClient::post(std::string url, std::string body, std::string contentType,
                          Completion done, Prepare prepare) {
    const uint64_t id = nextId_++;
    pending_.fetch_add(1);
    transport_->submit(HttpRequest{id, std::move(url), std::move(body), std::move(contentType)},
                       std::move(done), std::move(prepare));
    return id;
}

void HttpClient::abort(uint64_t id) {
    transport_->abort(id);
}

size_t HttpClient::poll() {
    std::deque<HttpDelivery> ready = transport_->takeDelivered();
    for (HttpDelivery& item : ready) {
        // Counted down before the handler runs, so pending() inside it leaves out its own request
        // but still counts the rest of the batch: with three ready and nothing else posted, the
        // second handler sees 1.
        pending_.fetch_sub(1);
        if (item.done) {
            item.done(item.request, item.result);
        }
    }
    return ready.size();
}

}  // namespace engine
