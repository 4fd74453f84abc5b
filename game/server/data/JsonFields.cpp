#include "game/server/data/JsonFields.h"

#include <cmath>
#include <limits>

namespace Trelvex::Server::Data {
namespace {

std::runtime_error wrongType(std::string_view name, const char* expected) {
    return std::runtime_error("The member '" + std::string(name) + "' is not " + expected + ".");
}

}  // namespace

JsonFields::JsonFields(const nlohmann::json& object) : object_(object) {
    if (!object_.is_object()) {
        throw std::runtime_error("The reply is not a JSON object.");
    }
}

const nlohmann::json* JsonFields::find(std::string_view name) const {
    const auto it = object_.find(name);
    if (it == object_.end() || it->is_null()) {
        return nullptr;
    }
    return &*it;
}

const nlohmann::json& JsonFields::required(std::string_view name) const {
    const nlohmann::json* value = find(name);
    if (value == nullptr) {
        throw std::runtime_error("The reply has no member '" + std::string(name) + "'.");
    }
    return *value;
}

void JsonFields::read(std::string_view name, std::string& out) const {
    if (const nlohmann::json* value = find(name)) {
        if (!value->is_string()) {
            throw wrongType(name, "a string");
        }
        out = value->get<std::string>();
    }
}

void JsonFields::read(std::string_view name, std::optional<std::string>& out) const {
    std::string text;
    if (find(name) != nullptr) {
        read(name, text);
        out = std::move(text);
    }
}

void JsonFields::read(std::string_view name, int32_t& out) const {
    const nlohmann::json* value = find(name);
    if (value == nullptr) {
        return;
    }
    if (!value->is_number()) {
        throw wrongType(name, "a number");
    }
    // Whole numbers written as 47250.0 are still whole numbers.
    const double number = value->get<double>();
    if (std::trunc(number) != number || number < std::numeric_limits<int32_t>::min() ||
        number > std::numeric_limits<int32_t>::max()) {
        throw wrongType(name, "a 32-bit whole number");
    }
    out = static_cast<int32_t>(number);
}

void JsonFields::read(std::string_view name, bool& out) const {
    if (const nlohmann::json* value = find(name)) {
        if (!value->is_boolean()) {
            throw wrongType(name, "true or false");
        }
        out = value->get<bool>();
    }
}

}  // namespace Trelvex::Server::Data
