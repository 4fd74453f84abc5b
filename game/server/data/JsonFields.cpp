/*
 * Gives the data structs typed access to one JSON object of a reply, with the type of the output
 * variable picking the overload and so the JSON reader used.
 */
#include "game/server/data/JsonFields.h"

#include "game/data/JsonFields.h"

namespace Trelvex::Server::Data {

JsonFields::JsonFields(const nlohmann::json& object) : object_(object) {
    // Checked before any field is read, so the readers can count on an object.
    requireObject(object_, "The reply");
}

const nlohmann::json& JsonFields::required(std::string_view name) const {
    const nlohmann::json* value = findMember(object_, name);
    // Absence is reported by exception, since a reference cannot be null.
    if (value == nullptr) {
        throw std::runtime_error("The reply has no member '" + std::string(name) + "'.");
    }
    return *value;
}

void JsonFields::read(std::string_view name, std::string& out) const {
    readString(object_, name, out);
}

void JsonFields::read(std::string_view name, std::optional<std::string>& out) const {
    readOptionalString(object_, name, out);
}

void JsonFields::read(std::string_view name, int32_t& out) const {
    readInt32(object_, name, out);
}

void JsonFields::read(std::string_view name, bool& out) const {
    readBool(object_, name, out);
}

}  // namespace Trelvex::Server::Data
