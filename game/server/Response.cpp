/*
 * Turns the body of a delivered reply into either the service's error code or the endpoint's
 * record. handleResponse looks for an error envelope first and calls the derived class's
 * doHandleResponse only when it finds none. Both steps can share one parse, which bodyJson keeps
 * in parsedBody_. A std::exception thrown while reading the record ends as a logged warning and a
 * false result.
 */
#include "game/server/Response.h"

#include <stdexcept>

#include "common/SafeText.h"
#include "engine/platform/Log.h"

namespace Trelvex::Server {
namespace {

// A member of another type counts as absent, so {"error": 5} is no refusal.
std::optional<std::string> stringMember(const nlohmann::json& body, const char* name) {
    const auto it = body.find(name);
    if (it == body.end() || !it->is_string()) {
        return std::nullopt;
    }
    return it->get<std::string>();
}

}  // namespace

ServerErrorData ServerErrorData::from(const nlohmann::json& body) {
    ServerErrorData data;
    if (body.is_object()) {
        // Both are shown to the player (inside a localised text) and logged.
        data.error = stringMember(body, "error");
        data.errorMessage = stringMember(body, "errorMessage");
        if (data.error) {
            data.error = SafeText::clean(*data.error, SafeText::TOKEN_LIMIT);
        }
        if (data.errorMessage) {
            data.errorMessage = SafeText::clean(*data.errorMessage, SafeText::MESSAGE_LIMIT);
        }
    }
    return data;
}

std::shared_ptr<Response> Response::failure(std::string error, std::string message) {
    auto response = std::make_shared<Response>();
    response->Error = std::move(error);
    response->ErrorMessage = std::move(message);
    return response;
}

// A failed parse throws before parsedBody_ is set, so a later call parses the same body again and
// throws again.
const nlohmann::json& Response::bodyJson(const engine::HttpResponse& response) {
    if (!parsedBody_) {
        parsedBody_ = std::make_shared<const nlohmann::json>(nlohmann::json::parse(response.body));
    }
    return *parsedBody_;
}

bool Response::handleResponse(const engine::HttpRequest& request,
                              const engine::HttpResponse& response) {
    ServerErrorData envelope;
    try {
        envelope = ServerErrorData::from(bodyJson(response));
    } catch (const std::exception&) {
        // Not JSON at all: there is no envelope, and reading the record below says why.
    }
    // An empty code, as in {"error": ""}, is no refusal either, and the record is read.
    if (envelope.error && !envelope.error->empty()) {
        Error = envelope.error;
        ErrorMessage = envelope.errorMessage;
        Data.reset();
        engine::Log::info("The server returned error data: " + SafeText::forLog(*envelope.error) +
                          "\n(" + SafeText::forLog(envelope.errorMessage.value_or("")) + ")");
        // True means the reply was understood; isSuccess() is still false because Error is set.
        return true;
    }
    try {
        return doHandleResponse(request, response);
    } catch (const std::exception& error) {
        engine::Log::warning("Server Response Error: " + SafeText::forLog(error.what()));
        return false;
    }
}

// handleResponse catches this throw, so a plain Response yields false.
bool Response::doHandleResponse(const engine::HttpRequest&, const engine::HttpResponse&) {
    throw std::logic_error("doHandleResponse() has to be implemented in a derived class.");
}

}  // namespace Trelvex::Server
