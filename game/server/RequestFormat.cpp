// The value formatters and Base64 helpers of Request.
#include "engine/platform/Encoding.h"
#include "game/server/DecimalText.h"
#include "game/server/Request.h"

namespace Trelvex::Server {

// Presence decides, not content, so an engaged false is never replaced by the fallback: value
// false with fallback true gives "false", and only an empty value with fallback true gives "true".
std::optional<std::string> Request::boolAsString(std::optional<bool> value,
                                                 std::optional<bool> fallback) {
    const std::optional<bool> chosen = value ? value : fallback;
    if (!chosen) {
        return std::nullopt;
    }
    return *chosen ? "true" : "false";
}

std::optional<std::string> Request::intAsString(std::optional<int32_t> value,
                                                std::optional<int32_t> fallback) {
    // A value of 0 counts as present, so 0 with fallback 5 gives "0".
    const std::optional<int32_t> chosen = value ? value : fallback;
    if (!chosen) {
        return std::nullopt;
    }
    return std::to_string(*chosen);
}

std::optional<std::string> Request::floatAsString(std::optional<float> value,
                                                  std::optional<float> fallback) {
    const std::optional<float> chosen = value ? value : fallback;
    if (!chosen) {
        return std::nullopt;
    }
    // Widening to double is exact but exposes digits beyond float precision: 0.1f becomes
    // 0.10000000149. The limit of seven decimals keeps that tail out of the form.
    return decimalText(static_cast<double>(*chosen), 7, 7);
}

std::optional<std::string> Request::doubleAsString(std::optional<double> value,
                                                   std::optional<double> fallback) {
    const std::optional<double> chosen = value ? value : fallback;
    if (!chosen) {
        return std::nullopt;
    }
    // Doubles get their own, wider limits, so the two formatters can give different text for the
    // same decimal number.
    return decimalText(*chosen, 15, 16);
}

std::string Request::Base64Encode(std::string_view text) {
    return engine::base64Encode(text);
}

std::optional<std::string> Request::Base64Decode(std::string_view text) {
    return engine::base64Decode(text);
}

}  // namespace Trelvex::Server
