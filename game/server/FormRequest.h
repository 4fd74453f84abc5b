#pragma once
#include <memory>
#include <type_traits>

#include "engine/platform/Clock.h"
#include "game/server/Endpoints.h"
#include "game/server/Request.h"

namespace Trelvex::Server {

// A request whose form is described by its endpoint's entry in the endpoint table.
class FormRequest : public Request {
public:
    using Request::Request;

protected:
    // Sets url, checks the pack against the table entry and adds the fields; adds nothing when the
    // pack fails the check.
    bool prepareFrom(const EndpointSpec& spec, const ParameterPack& parameters);
};

// The request of one endpoint with its reply type.
template <Endpoint E, class ResponseType>
class EndpointRequest : public FormRequest {
public:
    using FormRequest::FormRequest;

protected:
    bool prepareRequest(const ParameterPack& parameters) override {
        return prepareFrom(endpointSpec(E), parameters);
    }
    bool prepareResponse(const engine::HttpRequest& request,
                         const engine::HttpResponse& response) override {
        std::shared_ptr<ResponseType> reply;
        if constexpr (std::is_constructible_v<ResponseType, const engine::Clock&>) {
            reply = std::make_shared<ResponseType>(clock());
        } else {
            reply = std::make_shared<ResponseType>();
        }
        Response = reply;
        reply->useParsedBody(parsedBody());
        return reply->handleResponse(request, response);
    }
};

}  // namespace Trelvex::Server
