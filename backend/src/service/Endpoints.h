#pragma once
#include "common/ServiceEndpoints.h"

#include <string>
#include <string_view>
#include <vector>

namespace Trelvex::Service {

using Trelvex::Endpoint;

// What a body may and must carry besides the three members every call has.
struct EndpointSpec {
    Endpoint endpoint;
    std::string_view path;
    std::vector<std::string_view> required;
    std::vector<std::string_view> optional;
};

const std::vector<EndpointSpec>& endpointSpecs();
// Nothing for a path the service does not offer.
const EndpointSpec* findEndpoint(std::string_view path);

}  // namespace Trelvex::Service
