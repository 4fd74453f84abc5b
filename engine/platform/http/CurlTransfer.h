#pragma once
#include <curl/curl.h>

#include <memory>
#include <string>

#include "engine/platform/http/HttpClient.h"

namespace engine {

// One POST as libcurl sees it: the easy handle, the buffers it writes into and the handler to
// run once it is over. Lives on the worker thread from creation until its result is queued.
class CurlTransfer final {
public:
    struct Options {
        const HttpSettings* settings = nullptr;
        const std::string* caBundle = nullptr;  // null: the system's certificate authorities only
    };

    CurlTransfer(HttpRequest request, HttpClient::Completion done, const Options& options);
    ~CurlTransfer();
    CurlTransfer(const CurlTransfer&) = delete;
    CurlTransfer& operator=(const CurlTransfer&) = delete;

    CURL* easy() const { return easy_; }
    const HttpRequest& request() const { return request_; }
    HttpClient::Completion takeCompletion() { return std::move(done_); }

    // Turns libcurl's outcome into the client's final state.
    HttpResult finish(CURLcode code) const;

    static CurlTransfer* fromEasy(CURL* easy);

private:
    static size_t onBody(char* data, size_t size, size_t count, void* self);
    static size_t onHeader(char* data, size_t size, size_t count, void* self);

    HttpRequest request_;
    HttpClient::Completion done_;
    CURL* easy_ = nullptr;
    curl_slist* headers_ = nullptr;
    std::string body_;
    std::string statusText_;
    bool sawStatusLine_ = false;
    bool bodyTooLarge_ = false;
    char errorBuffer_[CURL_ERROR_SIZE] = {};
};

}  // namespace engine
