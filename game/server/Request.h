#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/Clock.h"
#include "engine/platform/http/HttpClient.h"
#include "game/server/ParameterPack.h"
#include "game/server/RequestEnums.h"
#include "game/server/Response.h"

namespace Trelvex::Server {

class Request;

// Called exactly once per request, on the main thread, with the request and its reply.
using OnServerResponse = std::function<void(Request& request, Response& response)>;

// One call to the service: builds the form, sends it as a JSON POST and turns the outcome
// into a Response. Lives for one exchange and is never resent. Requests are shared objects
// (the caller and the HTTP client both hold one while it is in flight): create them with
// std::make_shared.
class Request : public std::enable_shared_from_this<Request> {
public:
    // "gameVersion" is the application's own version (Config::VERSION).
    Request(int ID, std::string baseUrl, std::string apiKey, std::string version);
    virtual ~Request() = default;
    Request(const Request&) = delete;
    Request& operator=(const Request&) = delete;

    int ID;
    RequestType Type = RequestType::GET;
    RequestState State = RequestState::NEW;
    RequestError Error = RequestError::NONE;
    OnServerResponse onServerResponse;
    // The form, in insertion order; every value a string (null only while being built).
    nlohmann::ordered_json Parameters = nlohmann::ordered_json::object();
    std::shared_ptr<Trelvex::Server::Response> Response;
    std::string baseUrl;
    std::string url;

    bool isSuccess() const { return State == RequestState::SUCCESS; }

    // The transport and the clock the request uses; Server sets both before sending.
    void attach(engine::HttpClient& http, const engine::Clock& clock);

    // Prepares the form from the argument pack and sends it. A malformed pack calls back at
    // once, before Send returns, and sends nothing.
    void Send(ParameterPack parameters, OnServerResponse callback);

    // The transport's completion (main thread).
    void OnRequestFinished(const engine::HttpRequest& request, const engine::HttpResult& result);

    // Value formatters: the value when present, else the fallback, else nothing.
    static std::optional<std::string> boolAsString(std::optional<bool> value,
                                                   std::optional<bool> fallback = std::nullopt);
    static std::optional<std::string> intAsString(std::optional<int32_t> value,
                                                  std::optional<int32_t> fallback = std::nullopt);
    // Invariant culture, point as separator, one to seven decimals: 12 -> "12.0".
    static std::optional<std::string> floatAsString(std::optional<float> value,
                                                    std::optional<float> fallback = std::nullopt);
    // The same with up to sixteen decimals.
    static std::optional<std::string> doubleAsString(std::optional<double> value,
                                                     std::optional<double> fallback = std::nullopt);

    // Standard Base64 (with padding) of the text's UTF-8 bytes, and back; nothing for text
    // that is not Base64.
    static std::string Base64Encode(std::string_view text);
    static std::optional<std::string> Base64Decode(std::string_view text);

protected:
    // Sets url, checks the pack and adds the endpoint's fields; false for a malformed pack.
    virtual bool prepareRequest(const ParameterPack& parameters) = 0;
    // Creates the endpoint's Response, stores it and returns its handleResponse result.
    virtual bool prepareResponse(const engine::HttpRequest& request,
                                 const engine::HttpResponse& response) = 0;

    const engine::Clock& clock() const;
    // The reply body as parsed by the transport's background thread; null when it was not.
    const std::shared_ptr<const nlohmann::json>& parsedBody() const { return parsedBody_; }

private:
    void fail(RequestError error, std::string message);
    void callBack();

    engine::HttpClient* http_ = nullptr;
    const engine::Clock* clock_ = nullptr;
    std::shared_ptr<const nlohmann::json> parsedBody_;
};

}  // namespace Trelvex::Server
