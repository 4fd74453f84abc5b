/*
 * Turns a parsed HTTP request into an answer in two stages. route() settles what it can at once:
 * refusals, metrics, browser preflights and calls that the API's begin() already answers.
 * Otherwise it returns nothing and sets either health or pending, and the caller passes both on to
 * runPending(), which does the rest through the API.
 */
#include <sodium.h>

#include "backend/src/service/Errors.h"
#include "backend/src/service/HttpSession.h"

namespace Trelvex::Service {
namespace {

namespace http = boost::beast::http;

HttpAnswer fromApi(ApiReply reply) {
    HttpAnswer answer;
    answer.status = reply.status;
    answer.body = std::move(reply.body);
    answer.errorCode = std::move(reply.errorCode);
    if (answer.status == 429)
        answer.headers.emplace_back("Retry-After", "1");
    return answer;
}

// "/api/driver/new" and "/driver/new" both name "driver/new"; nothing for other paths.
std::optional<std::string> endpointPath(std::string_view target) {
    // Without a '?' find() gives npos, and substr() then keeps the whole target.
    target = target.substr(0, target.find('?'));
    if (target.starts_with("/api/"))
        target.remove_prefix(5);
    else if (target.starts_with("/"))
        target.remove_prefix(1);
    else
        return std::nullopt;
    if (target.empty())
        return std::nullopt;
    // Digits, capitals, dots and percent escapes all end here, so no decoding is needed before the
    // path is looked up.
    for (char c : target) {
        if (!((c >= 'a' && c <= 'z') || c == '/'))
            return std::nullopt;
    }
    return std::string(target);
}

// The sizes are compared first because sodium_memcmp reads key.size() bytes from both sides; its
// running time does not depend on where the bytes differ.
bool sameKey(std::string_view given, const std::string& key) {
    return given.size() == key.size() && sodium_memcmp(given.data(), key.data(), key.size()) == 0;
}

}  // namespace

HttpAnswer HttpRouting::refusal(int status, const char* code, const std::string& message,
                                bool close) {
    HttpAnswer answer;
    answer.status = status;
    answer.body = Api::errorBody(code, message);
    answer.errorCode = code;
    answer.close = close;
    return answer;
}

std::optional<HttpAnswer> HttpRouting::route(HttpCore& core,
                                             const http::request<http::string_body>& req,
                                             const std::string& client,
                                             std::optional<PendingRequest>& pending, bool& health) {
    // Everything but a POST (whose endpoint takes from the same bucket) pays here: guessing
    // operator keys or hammering the health check is limited as uploads are.
    if (req.method() != http::verb::post && !core.api.allowAddress(client)) {
        HttpAnswer answer =
            refusal(429, ErrorCode::TooManyRequests, "too many requests, slow down", false);
        answer.headers.emplace_back("Retry-After", "1");
        return answer;
    }
    // Parsed only after the rate check above, so requests for unknown paths use up the address's
    // allowance too.
    auto path = endpointPath(asView(req.target()));
    if (!path)
        return refusal(404, ErrorCode::NotFound, "no such endpoint", false);
    if (req.method() == http::verb::get) {
        if (*path == "health") {
            health = true;
            return std::nullopt;  // asks the storage
        }
        // With no operator key set, the request falls through to the same 404 as an unknown path.
        if (*path == "metrics" && !core.config.operatorKey.empty()) {
            std::string_view authorization = asView(req[http::field::authorization]);
            // The prefix test must come first: it guarantees the 7 characters that substr(7)
            // skips, which would throw on a shorter header.
            if (!authorization.starts_with("Bearer ") ||
                !sameKey(authorization.substr(7), core.config.operatorKey)) {
                return refusal(401, ErrorCode::InvalidApiKey, "the operator key is needed", false);
            }
            StorageTime storage = core.api.storageTime();
            HttpAnswer answer;
            answer.body = core.metrics.text(storage.calls, storage.seconds);
            answer.contentType = "text/plain; version=0.0.4";
            return answer;
        }
        return refusal(404, ErrorCode::NotFound, "no such endpoint", false);
    }
    if (req.method() == http::verb::options && req.count(http::field::origin) > 0) {
        // A page asks before its first POST with a JSON body; only listed origins get a yes.
        if (!core.allowsOrigin(asView(req[http::field::origin])))
            return refusal(403, ErrorCode::NotFound, "this origin may not call the service", false);
        HttpAnswer answer;
        answer.status = 204;
        // A 204 has no body, so it must not announce a type for one.
        answer.contentType.clear();
        answer.headers = {{"Access-Control-Allow-Methods", "POST, GET"},
                          {"Access-Control-Allow-Headers", "Content-Type"},
                          {"Access-Control-Max-Age", "600"}};
        return answer;
    }
    // An OPTIONS request without an Origin header also ends here, since it is no browser
    // preflight.
    if (req.method() != http::verb::post)
        return refusal(404, ErrorCode::NotFound, "no such endpoint", false);
    PendingRequest waiting;
    // begin() either answers at once, for example with a refusal, or fills waiting with what
    // finish() needs later. pending is set only in the second case, so a returned answer never
    // comes with work left over.
    if (auto reply = core.api.begin(ApiRequest{*path, req.body(), client}, waiting))
        return fromApi(std::move(*reply));
    pending = std::move(waiting);
    return std::nullopt;
}

// Expects the values route() left when it returned nothing. An empty pending counts as a health
// check, so it is never dereferenced.
HttpAnswer HttpRouting::runPending(HttpCore& core, const std::optional<PendingRequest>& pending,
                                   bool health) {
    if (health || !pending)
        return fromApi(core.api.health());
    return fromApi(core.api.finish(*pending));
}

}  // namespace Trelvex::Service
