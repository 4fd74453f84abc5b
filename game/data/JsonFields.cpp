/*
 * Moves single values between JSON and C++ fields, checking kind and range before any narrowing.
 * The readers find the member, convert it and only then assign, so a JsonFieldError leaves the
 * field with its previous value. The error text starts with the member's key. In the other
 * direction both float writers share the same shortest text and replace infinities and NaN with
 * zero.
 */
#include "game/data/JsonFields.h"
#include "engine/platform/FloatText.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace Trelvex {
namespace {

std::string kindError(std::string_view what, std::string_view expected) {
    return std::string(what) + ": expected " + std::string(expected);
}

}  // namespace

OrderedJson jsonFromFloat(float value) {
    if (!std::isfinite(value)) {
        // JSON has no infinities; a value that never came from the game is written as 0.
        return 0.0;
    }
    // The double nearest to the shortest float text prints as that text again, and reads back
    // to the same float (a double has more than twice the float's precision).
    return engine::parseDoubleText(engine::shortestFloatText(value));
}

void appendFloat(std::string& out, float value) {
    if (!std::isfinite(value)) {
        out += "0.0";
        return;
    }
    const std::string text = engine::shortestFloatText(value);
    out += text;
    // A whole number such as "999" becomes "999.0". Text with an exponent is left alone, since
    // adding ".0" after it would not be a valid number.
    if (text.find_first_of(".e") == std::string::npos) {
        out += ".0";  // keeps the number a float to readers that care
    }
}

// Treats null like a missing member. The pointer refers into `object`, so it must not be used
// after that object is gone or changed.
const nlohmann::json* findMember(const nlohmann::json& object, std::string_view key) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) {
        return nullptr;
    }
    return &*it;
}

const nlohmann::json* findArray(const nlohmann::json& object, std::string_view key) {
    const auto* value = findMember(object, key);
    // A null list has already become nullptr in findMember, so it counts as absent and does not
    // throw.
    if (value && !value->is_array()) {
        throw JsonFieldError(kindError(key, "a list"));
    }
    return value;
}

void requireObject(const nlohmann::json& value, std::string_view what) {
    if (!value.is_object()) {
        throw JsonFieldError(kindError(what, "an object"));
    }
}

int32_t int32FromJson(const nlohmann::json& value, std::string_view what) {
    constexpr auto lo = std::numeric_limits<int32_t>::min();
    constexpr auto hi = std::numeric_limits<int32_t>::max();
    // Unsigned has to be tested first, because is_number_integer is true for unsigned values too.
    // Read as int64_t, 18446744073709551615 would turn into -1 and pass the range check; here it
    // fails the comparison and reaches the throw at the end.
    if (value.is_number_unsigned()) {
        auto v = value.get<uint64_t>();
        if (v <= static_cast<uint64_t>(hi)) {
            return static_cast<int32_t>(v);
        }
    } else if (value.is_number_integer()) {
        auto v = value.get<int64_t>();
        if (v >= lo && v <= hi) {
            return static_cast<int32_t>(v);
        }
    } else if (value.is_number_float()) {
        // Other tools may write 7.0 for 7; a whole number in range is accepted.
        double v = value.get<double>();
        // The range is checked before the cast, since converting a double that does not fit is
        // undefined. Both limits are exact as doubles, so the comparison is too: 2147483647.0
        // passes, 2147483648.0 and 7.5 do not.
        if (std::isfinite(v) && v == std::trunc(v) && v >= lo && v <= hi) {
            return static_cast<int32_t>(v);
        }
    }
    throw JsonFieldError(kindError(what, "a 32-bit integer"));
}

float floatFromJson(const nlohmann::json& value, std::string_view what) {
    if (value.is_number()) {
        double v = value.get<double>();
        // Integers are accepted as well and rounded to the nearest float if need be. A finite
        // double beyond the float range, such as 1e39, is refused instead of being narrowed.
        if (std::isfinite(v) && std::fabs(v) <= std::numeric_limits<float>::max()) {
            return static_cast<float>(v);
        }
    }
    throw JsonFieldError(kindError(what, "a single-precision number"));
}

void readInt32(const nlohmann::json& object, std::string_view key, int32_t& out) {
    if (const auto* value = findMember(object, key)) {
        out = int32FromJson(*value, key);
    }
}

void readFloat(const nlohmann::json& object, std::string_view key, float& out) {
    if (const auto* value = findMember(object, key)) {
        out = floatFromJson(*value, key);
    }
}

void readBool(const nlohmann::json& object, std::string_view key, bool& out) {
    if (const auto* value = findMember(object, key)) {
        // Strict on purpose of the kind check: 0 and 1 are numbers in JSON and throw here.
        if (!value->is_boolean()) {
            throw JsonFieldError(kindError(key, "true or false"));
        }
        out = value->get<bool>();
    }
}

void readString(const nlohmann::json& object, std::string_view key, std::string& out) {
    if (const auto* value = findMember(object, key)) {
        if (!value->is_string()) {
            throw JsonFieldError(kindError(key, "a string"));
        }
        out = value->get<std::string>();
    }
}

void readOptionalString(const nlohmann::json& object, std::string_view key,
                        std::optional<std::string>& out) {
    // findMember can't be used, as it makes null and missing look the same. Here a missing member
    // keeps `out`, while null empties it.
    auto it = object.find(key);
    if (it == object.end()) {
        return;
    }
    if (it->is_null()) {
        out.reset();
        return;
    }
    if (!it->is_string()) {
        throw JsonFieldError(kindError(key, "a string or null"));
    }
    out = it->get<std::string>();
}

}  // namespace Trelvex
