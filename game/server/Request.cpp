#include "game/server/Request.h"

#include "common/SafeText.h"
#include "engine/platform/Log.h"
#include "game/core/Config.h"

namespace Trelvex::Server {
namespace {

constexpr const char* kContentType = "application/json; charset=utf-8";

// Runs on the transport's background thread: parsing a reply is the costly part of reading it,
// and it touches nothing but the body.
std::any parseOffMainThread(const engine::HttpResponse& response) {
    if (!response.isSuccess()) {
        return {};
    }
    auto parsed = nlohmann::json::parse(response.body, nullptr, false);
    if (parsed.is_discarded()) {
        return {};  // the main thread parses again to report why
    }
    return std::make_shared<const nlohmann::json>(std::move(parsed));
}

std::string errorText(const engine::HttpResult& result) {
    if (!result.error) {
        return "No Exception";
    }
    return result.error->message + "\n" + result.error->detail;
}

std::string failureMessage(const engine::HttpResult& result) {
    switch (result.state) {
        case engine::HttpState::Queued:
            return "The request is still queued!";
        case engine::HttpState::Error:
            return "Request Finished with Error! " + errorText(result);
        case engine::HttpState::Aborted:
            return "Request Aborted!";
        case engine::HttpState::ConnectionTimedOut:
            return "Connection Timed Out!";
        case engine::HttpState::TimedOut:
            return "Processing the request Timed Out!";
        case engine::HttpState::Finished:
            break;
    }
    return "The request failed (unknown error, probably no internet connection).";
}

// A request built without a clock still needs one for event end times.
const engine::SystemClock kSystemClock;

}  // namespace

Request::Request(int id, std::string base, std::string apiKey, std::string version)
    : ID(id), baseUrl(std::move(base)) {
    Parameters["version"] = std::move(version);
    Parameters["key"] = std::move(apiKey);
    Parameters["gameVersion"] = std::string(Config::VERSION());
}

void Request::attach(engine::HttpClient& http, const engine::Clock& clock) {
    http_ = &http;
    clock_ = &clock;
}

const engine::Clock& Request::clock() const {
    return clock_ != nullptr ? *clock_ : kSystemClock;
}

void Request::Send(ParameterPack parameters, OnServerResponse callback) {
    if (callback) {
        onServerResponse = std::move(callback);
    }
    if (!prepareRequest(parameters)) {
        fail(RequestError::INVALID_PARAMETERS,
             "The given parameters are invalid (could not be prepared for transmission).");
        callBack();
        return;
    }
    State = RequestState::LOADING;
    nlohmann::ordered_json form = nlohmann::ordered_json::object();
    for (const auto& [name, value] : Parameters.items()) {
        if (!value.is_null()) {
            form[name] = value;
        }
    }
    // Text that is not UTF-8 (a pasted name, say) is sent with replacement characters
    // rather than making the whole call fail.
    std::string body = form.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    if (http_ == nullptr) {
        engine::HttpResult detached;
        detached.state = engine::HttpState::Error;
        detached.error = engine::HttpError{"No HTTP client is attached to the request.", url};
        OnRequestFinished(engine::HttpRequest{0, url, std::move(body), kContentType}, detached);
        return;
    }
    std::shared_ptr<Request> self = shared_from_this();
    http_->post(
        url, std::move(body), kContentType,
        [self](const engine::HttpRequest& request, const engine::HttpResult& result) {
            self->OnRequestFinished(request, result);
        },
        parseOffMainThread);
}

void Request::OnRequestFinished(const engine::HttpRequest& request,
                                const engine::HttpResult& result) {
    const bool finished = result.state == engine::HttpState::Finished && result.response;
    if (finished && result.response->isSuccess()) {
        using Parsed = std::shared_ptr<const nlohmann::json>;
        if (const auto* parsed = std::any_cast<Parsed>(&result.prepared)) {
            parsedBody_ = *parsed;
        }
        // SUCCESS means the transport worked; the service may still have refused the call.
        prepareResponse(request, *result.response);
        State = RequestState::SUCCESS;
    } else if (finished) {
        fail(RequestError::REQUEST_FAILED, "The request finished but the response is faulty.");
    } else {
        const std::string message = failureMessage(result);
        fail(RequestError::REQUEST_FAILED, message);
        // Whatever the service sent is cut and escaped: a log is no place for a whole body
        // or for its control characters.
        if (result.response) {
            engine::Log::warning(
                "Request failed: " + SafeText::forLog(message) +
                "\nThe server sent this: " + std::to_string(result.response->statusCode) + "-" +
                SafeText::forLog(result.response->statusText) +
                " Message: " + SafeText::forLog(result.response->body));
        } else if (result.error && result.error->refused) {
            // Nothing left the device: the address or the set-up is at fault, not the network.
            engine::Log::warning("Request not sent: " + SafeText::forLog(message));
        } else {
            engine::Log::warning("Request failed: " + SafeText::forLog(message) +
                                 "\nThe server did not respond (probably no internet "
                                 "connection).\nException: " +
                                 SafeText::forLog(errorText(result)));
        }
    }
    callBack();
}

void Request::fail(RequestError error, std::string message) {
    State = RequestState::ERROR;
    Error = error;
    Response = Response::failure(std::string(toString(error)), std::move(message));
}

void Request::callBack() {
    if (!Response) {
        // A subclass that made no response still owes its caller one.
        Response = std::make_shared<Trelvex::Server::Response>();
    }
    // Called once; letting go of it afterwards breaks any cycle through a callback that holds
    // its own request.
    OnServerResponse callback = std::move(onServerResponse);
    onServerResponse = nullptr;
    if (callback) {
        callback(*this, *Response);
    }
}

}  // namespace Trelvex::Server
