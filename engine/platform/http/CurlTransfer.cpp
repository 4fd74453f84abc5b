/*
 * Sets up one libcurl POST, gathers its reply through callbacks and turns the outcome into an
 * HttpResult. The constructor configures the easy handle with pointers into the object; libcurl
 * then calls onHeader and onBody while the transfer runs, and finish reads what they stored. The
 * object must therefore stay at one address, and alive, until its handle has left the multi
 * handle.
 */
#include "engine/platform/http/CurlTransfer.h"

#include <string_view>

namespace engine {
namespace {

// A reply this large is not one of ours; refuse it rather than let it eat the memory.
constexpr size_t kMaxBodyBytes = 32u * 1024u * 1024u;

std::string trimLineEnd(std::string_view line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) {
        line.remove_suffix(1);
    }
    return std::string(line);
}

}  // namespace

CurlTransfer::CurlTransfer(HttpRequest request, HttpClient::Completion done, const Options& options)
    : request_(std::move(request)), done_(std::move(done)), easy_(curl_easy_init()) {
    // The transfer stays without a handle; the owner has to check easy() before using it.
    if (easy_ == nullptr) {
        return;
    }
    const HttpSettings& settings = *options.settings;
    if (!request_.contentType.empty()) {
        headers_ = curl_slist_append(headers_, ("Content-Type: " + request_.contentType).c_str());
    }
    // Without this libcurl may wait for a "100 Continue" the service never sends.
    headers_ = curl_slist_append(headers_, "Expect:");

    curl_easy_setopt(easy_, CURLOPT_PRIVATE, this);
    curl_easy_setopt(easy_, CURLOPT_URL, request_.url.c_str());
    curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect comes back as an ordinary 3xx reply, so the body is not sent on to an address
    // that the URL check before sending never saw.
    curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy_, CURLOPT_POST, 1L);
    // libcurl keeps this pointer without copying the body, which is why request_ must not change
    // while the transfer runs.
    curl_easy_setopt(easy_, CURLOPT_POSTFIELDS, request_.body.data());
    curl_easy_setopt(easy_, CURLOPT_POSTFIELDSIZE_LARGE,
                     static_cast<curl_off_t>(request_.body.size()));
    curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, headers_);
    curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &CurlTransfer::onBody);
    curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy_, CURLOPT_HEADERFUNCTION, &CurlTransfer::onHeader);
    curl_easy_setopt(easy_, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(easy_, CURLOPT_ERRORBUFFER, errorBuffer_);
    curl_easy_setopt(easy_, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(settings.connectTimeout.count()));
    curl_easy_setopt(easy_, CURLOPT_TIMEOUT_MS, static_cast<long>(settings.overallTimeout.count()));
    curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYHOST, 2L);
    if (options.caBundle != nullptr) {
        // NOCOPY leaves the certificate bytes in the caller's string, which must outlive the
        // handle; the small blob struct itself may go out of scope.
        curl_blob blob{const_cast<char*>(options.caBundle->data()), options.caBundle->size(),
                       CURL_BLOB_NOCOPY};
        curl_easy_setopt(easy_, CURLOPT_CAINFO_BLOB, &blob);
    }
}

CurlTransfer::~CurlTransfer() {
    if (easy_ != nullptr) {
        // The handle goes first because it still refers to the header list.
        curl_easy_cleanup(easy_);
    }
    curl_slist_free_all(headers_);
}

CurlTransfer* CurlTransfer::fromEasy(CURL* easy) {
    char* self = nullptr;
    curl_easy_getinfo(easy, CURLINFO_PRIVATE, &self);
    return reinterpret_cast<CurlTransfer*>(self);
}

size_t CurlTransfer::onBody(char* data, size_t size, size_t count, void* self) {
    auto& transfer = *static_cast<CurlTransfer*>(self);
    const size_t bytes = size * count;
    // The check comes before the append, so body_ never exceeds the limit; a reply of exactly
    // 33554432 bytes still passes.
    if (transfer.body_.size() + bytes > kMaxBodyBytes) {
        transfer.bodyTooLarge_ = true;
        return 0;  // makes libcurl stop the transfer with a write error
    }
    transfer.body_.append(data, bytes);
    return bytes;
}

size_t CurlTransfer::onHeader(char* data, size_t size, size_t count, void* self) {
    auto& transfer = *static_cast<CurlTransfer*>(self);
    const std::string_view line(data, size * count);
    // A new status line starts a new response (after a "100 Continue", for example).
    if (line.starts_with("HTTP/")) {
        transfer.sawStatusLine_ = true;
        transfer.statusText_.clear();
        // For "HTTP/1.1 404 Not Found" the spaces found are at 8 and 12, which leaves "Not Found";
        // a line with no second space leaves the text empty.
        const size_t codeStart = line.find(' ');
        const size_t textStart =
            codeStart == std::string_view::npos ? codeStart : line.find(' ', codeStart + 1);
        if (textStart != std::string_view::npos) {
            transfer.statusText_ = trimLineEnd(line.substr(textStart + 1));
        }
    }
    return size * count;
}

HttpResult CurlTransfer::finish(CURLcode code) const {
    HttpResult result;
    // A transfer that fails after its status line arrived carries both a response, perhaps with
    // part of the body, and an error.
    if (sawStatusLine_ || code == CURLE_OK) {
        long status = 0;
        curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
        result.response = HttpResponse{static_cast<int>(status), statusText_, body_};
    }
    if (code == CURLE_OK) {
        result.state = HttpState::Finished;
        return result;
    }
    std::string detail = errorBuffer_;
    // libcurl reports just a write error when onBody refuses data, so the real cause is put in its
    // place.
    if (bodyTooLarge_) {
        detail = "The reply is larger than " + std::to_string(kMaxBodyBytes) + " bytes.";
    }
    result.error = HttpError{curl_easy_strerror(code), detail};
    if (code == CURLE_OPERATION_TIMEDOUT) {
        // libcurl reports both limits with one code; a transfer that never got past the
        // connection phase (TCP and TLS handshake) has no pre-transfer time yet.
        curl_off_t preTransfer = 0;
        curl_easy_getinfo(easy_, CURLINFO_PRETRANSFER_TIME_T, &preTransfer);
        result.state = preTransfer > 0 ? HttpState::TimedOut : HttpState::ConnectionTimedOut;
    } else {
        result.state = HttpState::Error;
    }
    return result;
}

}  // namespace engine
