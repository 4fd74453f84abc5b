#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Trelvex {

// What the save files are written with: members keep the order in which they are added.
using OrderedJson = nlohmann::ordered_json;

// Thrown when a member has the wrong kind of value; the text names the member.
class JsonFieldError final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A float as the shortest decimal that reads back to the same single-precision value
// ("33.7", "999.0"), instead of the digits of the nearest double ("33.70000076293945").
OrderedJson jsonFromFloat(float value);
// Appends the same text form to `out` (for writers that build the text themselves).
void appendFloat(std::string& out, float value);

// Readers for one member of an object. A missing member or null leaves `out` untouched, so the
// constructor default stays; a value of the wrong kind throws JsonFieldError.
void readInt32(const nlohmann::json& object, std::string_view key, int32_t& out);
void readFloat(const nlohmann::json& object, std::string_view key, float& out);
void readBool(const nlohmann::json& object, std::string_view key, bool& out);
void readString(const nlohmann::json& object, std::string_view key, std::string& out);
// null is a value of its own here: it stores "absent".
void readOptionalString(const nlohmann::json& object, std::string_view key,
                        std::optional<std::string>& out);

// The value conversions the readers use, for elements of arrays.
int32_t int32FromJson(const nlohmann::json& value, std::string_view what);
float floatFromJson(const nlohmann::json& value, std::string_view what);

// The member `key` of `object` when it is present and not null, else nullptr.
const nlohmann::json* findMember(const nlohmann::json& object, std::string_view key);
// Same, but the value must be an array (else JsonFieldError).
const nlohmann::json* findArray(const nlohmann::json& object, std::string_view key);

// Throws JsonFieldError unless `value` is an object.
void requireObject(const nlohmann::json& value, std::string_view what);

}  // namespace Trelvex
