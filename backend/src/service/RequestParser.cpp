/*
 * Turns a request body into checked fields for one endpoint. The JSON reader calls
 * FlatObjectReader for each token, which collects name and value pairs and stops the parse at the
 * first thing that is not a flat object of strings. parseRequest() then checks the key, the
 * version and the member names in that order, so a request with several faults is refused for the
 * first of them.
 */
#include "backend/src/service/RequestParser.h"

#include <sodium.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <vector>

#include "backend/src/service/Errors.h"
#include "backend/src/service/Text.h"

namespace Trelvex::Service {
namespace {

// Accepts exactly one object of string members; anything nested is refused before it is built,
// so a hostile body cannot make the parser allocate deep trees.
class FlatObjectReader final : public nlohmann::json::json_sax_t {
public:
    std::vector<std::pair<std::string, std::string>> members;
    std::string problem;

    bool null() override { return fail("members must be strings"); }
    bool boolean(bool) override { return fail("members must be strings"); }
    bool number_integer(number_integer_t) override { return fail("members must be strings"); }
    bool number_unsigned(number_unsigned_t) override { return fail("members must be strings"); }
    bool number_float(number_float_t, const string_t&) override {
        return fail("members must be strings");
    }
    bool string(string_t& value) override {
        // A string outside the object, such as a body of just "abc", arrives at depth 0 and is
        // refused here.
        if (depth_ != 1 || !haveKey_)
            return fail("the body must be an object of strings");
        members.emplace_back(std::move(key_), std::move(value));
        haveKey_ = false;
        return true;
    }
    bool binary(binary_t&) override { return fail("members must be strings"); }
    bool start_object(std::size_t) override {
        // Depth is 0 outside the object and 1 inside it, so a second opening brace means nesting.
        if (depth_ != 0)
            return fail("members must be strings");
        ++depth_;
        return true;
    }
    bool key(string_t& name) override {
        key_ = std::move(name);
        haveKey_ = true;
        return true;
    }
    bool end_object() override {
        --depth_;
        return true;
    }
    bool start_array(std::size_t) override { return fail("the body must be an object of strings"); }
    bool end_array() override { return fail("the body must be an object of strings"); }
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception&) override {
        // Keeps an earlier, more specific reason if there is one.
        if (problem.empty())
            problem = "malformed JSON near byte " + std::to_string(position);
        return false;
    }

private:
    bool fail(const char* why) {
        if (problem.empty())
            problem = why;
        // Returning false tells the JSON reader to stop, so no later token is processed.
        return false;
    }
    int depth_ = 0;
    bool haveKey_ = false;
    std::string key_;
};

constexpr std::string_view kCommon[] = {"version", "key", "gameVersion"};

// The common members are accepted by every endpoint without standing in its own lists.
bool listed(const EndpointSpec& endpoint, std::string_view name) {
    auto in = [&](const auto& list) {
        return std::find(std::begin(list), std::end(list), name) != std::end(list);
    };
    return in(kCommon) || in(endpoint.required) || in(endpoint.optional);
}

bool sameSecret(std::string_view a, std::string_view b) {
    // sodium_memcmp compares in a time that does not depend on where the bytes differ. It takes
    // one length for both sides, so the sizes must be found equal first.
    return a.size() == b.size() && sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace

const std::string& RequestFields::get(std::string_view name) const {
    auto it = values_.find(name);
    if (it == values_.end())
        refuse(ErrorCode::MissingField, "missing member " + std::string(name));
    // Relies on refuse() not returning, as the iterator is at the end otherwise. The reference
    // points into this object and must not outlive it.
    return it->second;
}

std::optional<std::string> RequestFields::find(std::string_view name) const {
    auto it = values_.find(name);
    if (it == values_.end())
        return std::nullopt;
    return it->second;
}

RequestFields parseRequest(const EndpointSpec& endpoint, std::string_view body,
                           const RequestRules& rules) {
    FlatObjectReader reader;
    // The last argument makes the reader refuse anything that follows the object.
    bool ok = nlohmann::json::sax_parse(body.begin(), body.end(), &reader,
                                        nlohmann::json::input_format_t::json, true);
    if (!ok || !reader.problem.empty()) {
        refuse(ErrorCode::MalformedRequest,
               reader.problem.empty() ? "the body must be a JSON object" : reader.problem);
    }
    if (reader.members.empty() && body.find('{') == std::string_view::npos) {
        refuse(ErrorCode::MalformedRequest, "the body must be a JSON object");
    }

    RequestFields fields;
    // The JSON reader has already refused ill-formed UTF-8.
    for (const auto& [name, value] : reader.members) fields.set(name, trim(value));

    auto key = fields.find("key");
    // An empty object passes the parser and is refused here, as a missing key counts as a wrong
    // one.
    if (!key || !sameSecret(*key, rules.apiKey)) {
        refuse(ErrorCode::InvalidApiKey, "the key is not this game's");
    }
    auto version = fields.find("version");
    // The dot is part of the prefix: with major "2", "2.5" passes while "20.1" and a bare "2" do
    // not.
    if (!version || !version->starts_with(rules.apiMajor + ".")) {
        refuse(ErrorCode::InvalidVersion, "this service speaks version " + rules.apiMajor + ".*");
    }
    if (!fields.has("gameVersion"))
        refuse(ErrorCode::MissingField, "missing member gameVersion");

    // Runs over the members as received and before the check for required ones, so a misspelt
    // required name is reported as unknown, not as missing.
    for (const auto& member : reader.members) {
        if (!listed(endpoint, member.first)) {
            // The name is not echoed: it is the caller's text and may be anything.
            refuse(ErrorCode::UnknownField,
                   std::string(endpoint.path) + " got a member it does not take");
        }
    }
    for (auto name : endpoint.required) {
        if (!fields.has(name))
            refuse(ErrorCode::MissingField, "missing member " + std::string(name));
    }
    return fields;
}

}  // namespace Trelvex::Service
