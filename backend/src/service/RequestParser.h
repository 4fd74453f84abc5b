#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "backend/src/service/Endpoints.h"

namespace Trelvex::Service {

// The members of one request body, trimmed. Only members the endpoint lists are here.
class RequestFields final {
public:
    void set(std::string name, std::string value) { values_[std::move(name)] = std::move(value); }
    bool has(std::string_view name) const { return values_.find(name) != values_.end(); }
    // The value of a member the endpoint requires (the parser made sure it is there).
    const std::string& get(std::string_view name) const;
    std::optional<std::string> find(std::string_view name) const;
    size_t size() const { return values_.size(); }

private:
    std::map<std::string, std::string, std::less<>> values_;
};

struct RequestRules {
    std::string apiKey;
    // Accepted "version" patterns start with this major number and a point ("1.*").
    std::string apiMajor = "1";
};

// Reads a body the way the game writes it: one flat JSON object whose members are all strings.
// Throws ApiException with the envelope's code for anything else: malformed JSON, a non-string
// member, a wrong key or version, a member the endpoint does not list, a missing member.
RequestFields parseRequest(const EndpointSpec& endpoint, std::string_view body,
                           const RequestRules& rules);

}  // namespace Trelvex::Service
