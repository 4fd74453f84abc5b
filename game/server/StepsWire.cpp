/*
 * Writes recorded poses as a JSON list and wraps it in Base64; an empty list becomes "[]", hence
 * "W10=".
 */
#include "game/server/StepsWire.h"

#include <charconv>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/platform/Encoding.h"

namespace Trelvex::Server {
namespace {

// The JSON writer prints doubles; going through the float's shortest text keeps "0.062"
// from turning into "0.06199999898672104".
double shortestFloat(float value) {
    char text[32];
    // to_chars() writes no terminator, so one byte is held back for the zero that strtod() needs.
    const auto end = std::to_chars(text, text + sizeof(text) - 1, value).ptr;
    *end = '\0';
    return std::strtod(text, nullptr);
}

}  // namespace

std::string encodeStepsForUpload(const StepList& steps) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const WireStep& step : steps) {
        // ordered_json keeps the keys in the order written here, where the default json type would
        // sort them.
        list.push_back({{"t", shortestFloat(step.t)},
                        {"x", shortestFloat(step.x)},
                        {"y", shortestFloat(step.y)},
                        {"r", shortestFloat(step.r)},
                        {"b", step.b}});
    }
    return engine::base64Encode(list.dump());
}

}  // namespace Trelvex::Server
