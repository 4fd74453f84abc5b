/*
 * Parses a URL with libcurl and decides from its scheme and host alone whether a request may go
 * out. refuseUrl() accepts https to any host and http to a loopback name; everything else comes
 * back as a message quoting the URL. An empty optional therefore means the URL is accepted.
 */
#include "engine/platform/http/UrlPolicy.h"

#include <curl/curl.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <memory>

namespace engine {
namespace {

struct UrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
struct CurlStringDeleter {
    void operator()(char* text) const { curl_free(text); }
};

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::optional<std::string> part(CURLU* url, CURLUPart which) {
    char* raw = nullptr;
    if (curl_url_get(url, which, &raw, 0) != CURLUE_OK) {
        return std::nullopt;
    }
    // curl_url_get() allocates the text, so it is owned before lower() makes its copy and is freed
    // even if that copy throws.
    std::unique_ptr<char, CurlStringDeleter> owned(raw);
    return lower(raw);
}

bool isLoopbackHost(const std::string& host) {
    constexpr std::array<std::string_view, 3> loopback = {"127.0.0.1", "[::1]", "localhost"};
    return std::find(loopback.begin(), loopback.end(), host) != loopback.end();
}

}  // namespace

std::optional<std::string> refuseUrl(std::string_view url) {
    // With flags 0 libcurl guesses no scheme, so "example.com/x" fails to parse and counts as
    // malformed.
    std::unique_ptr<CURLU, UrlDeleter> parsed(curl_url());
    if (!parsed ||
        curl_url_set(parsed.get(), CURLUPART_URL, std::string(url).c_str(), 0) != CURLUE_OK) {
        return "Malformed URL: " + std::string(url);
    }
    const auto scheme = part(parsed.get(), CURLUPART_SCHEME);
    const auto host = part(parsed.get(), CURLUPART_HOST);
    if (!scheme || !host) {
        return "Malformed URL: " + std::string(url);
    }
    if (*scheme == "https") {
        return std::nullopt;
    }
    if (*scheme == "http") {
        if (isLoopbackHost(*host)) {
            return std::nullopt;
        }
        return "Plain http is only allowed to this machine (127.0.0.1, ::1, localhost): " +
               std::string(url);
    }
    return "Only https URLs are allowed: " + std::string(url);
}

}  // namespace engine
