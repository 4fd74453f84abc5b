#pragma once
#include <any>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

// How the HTTP client is set up. Every field has a value that works against the public
// service; tests and local development set a CA file for a service with its own certificate.
struct HttpSettings {
    // PEM file with extra certificate authorities, trusted on top of the system's own.
    std::string caFile;
    // A phone that loses its network mid-request must not leave a flow waiting forever.
    std::chrono::milliseconds connectTimeout{10'000};
    std::chrono::milliseconds overallTimeout{30'000};
};

// The final state of one exchange, as the caller sees it.
enum class HttpState {
    Queued,              // never left the queue (the client was shut down first)
    Finished,            // a complete reply arrived, whatever its status code
    Error,               // the transfer failed (refused connection, TLS failure, refused URL...)
    Aborted,             // cancelled by the caller
    ConnectionTimedOut,  // no connection (including the TLS handshake) within connectTimeout
    TimedOut,            // connected, but the whole exchange took longer than overallTimeout
};

struct HttpRequest {
    uint64_t id = 0;
    std::string url;
    std::string body;
    std::string contentType;
};

struct HttpResponse {
    int statusCode = 0;
    std::string statusText;  // reason phrase of the status line; empty over HTTP/2
    std::string body;
    bool isSuccess() const { return statusCode >= 200 && statusCode < 300; }
};

// What went wrong, when something did: a short message and the library's detailed text.
struct HttpError {
    std::string message;
    std::string detail;
    // Refused before anything was sent (a URL the client does not allow, an unreadable
    // certificate file): not a network failure.
    bool refused = false;
};

struct HttpResult {
    HttpState state = HttpState::Queued;
    std::optional<HttpError> error;
    // Present once a status line was received, even if the exchange failed afterwards.
    std::optional<HttpResponse> response;
    // What the caller's prepare step made of a finished reply on the background thread.
    std::any prepared;
};

}  // namespace engine
