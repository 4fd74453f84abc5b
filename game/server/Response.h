#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/platform/http/HttpTypes.h"

namespace Trelvex::Server {

// Base of every endpoint's reply record.
class ReplyData {
public:
    virtual ~ReplyData() = default;
};

// The service's refusal of a call: {"error": "...", "errorMessage": "..."}.
struct ServerErrorData {
    std::optional<std::string> error;
    std::optional<std::string> errorMessage;
    // Reads the envelope from a reply; a reply that is no JSON object has none.
    static ServerErrorData from(const nlohmann::json& body);
};

// The outcome of one call. The transport's own failures, the service's error codes and a
// successful reply's record all arrive here; isSuccess() is true only for the last.
class Response {
public:
    virtual ~Response() = default;

    // A service code ("noRank"...) or a RequestError name ("REQUEST_FAILED"...).
    std::optional<std::string> Error;
    std::optional<std::string> ErrorMessage;
    std::shared_ptr<ReplyData> Data;

    // Reads the body of a reply the transport delivered with a 2xx status.
    bool handleResponse(const engine::HttpRequest& request, const engine::HttpResponse& response);
    bool isSuccess() const { return !Error.has_value() && Data != nullptr; }

    template <class Record>
    Record* dataAs() const {
        return dynamic_cast<Record*>(Data.get());
    }

    // A reply made by the client itself when the call failed before the service could answer.
    static std::shared_ptr<Response> failure(std::string error, std::string message);

    // The body already parsed off the main thread, when the transport did so.
    void useParsedBody(std::shared_ptr<const nlohmann::json> body) {
        parsedBody_ = std::move(body);
    }

protected:
    virtual bool doHandleResponse(const engine::HttpRequest& request,
                                  const engine::HttpResponse& response);
    // The body as JSON, parsed once per reply; throws when it is not JSON.
    const nlohmann::json& bodyJson(const engine::HttpResponse& response);

private:
    std::shared_ptr<const nlohmann::json> parsedBody_;
};

}  // namespace Trelvex::Server
