/*
 * Turns a float into debugging text, spelling NaN and the infinities itself and writing the
 * exponent with a capital, so 1e-05 becomes 1E-05.
 */
#include "game/rewind/RewindText.h"
#include "engine/platform/FloatText.h"

#include <charconv>
#include <cmath>

namespace Trelvex {

std::string rewindNumberText(float value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    std::string text = engine::shortestFloatText(value);
    for (char& c : text) {
        if (c == 'e') {
            c = 'E';
        }
    }
    return text;
}

}  // namespace Trelvex
