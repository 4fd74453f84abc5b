#include "engine/platform/FloatText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace engine {
namespace {

// The significant digits and the decimal exponent of the shortest round-tripping form.
struct Decimal {
    bool negative = false;
    std::string digits;  // no leading or trailing zeros, at least one digit
    int exponent = 0;    // value = 0.d1d2d3... * 10^(exponent + 1), i.e. d1 sits at 10^exponent
};

Decimal shortestDecimal(float value) {
    char buffer[48];
    for (int precision = 0; precision < 9; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*e", precision, static_cast<double>(value));
        if (std::strtof(buffer, nullptr) == value) {
            break;
        }
    }
    // buffer holds [-]d[.ddd]e±xx
    std::string_view text(buffer);
    Decimal out;
    if (text.front() == '-') {
        out.negative = true;
        text.remove_prefix(1);
    }
    const size_t e = text.find('e');
    for (char c : text.substr(0, e)) {
        if (c != '.') {
            out.digits.push_back(c);
        }
    }
    out.exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
    while (out.digits.size() > 1 && out.digits.back() == '0') {
        out.digits.pop_back();
    }
    return out;
}

std::string scientific(const Decimal& d) {
    std::string out = d.negative ? "-" : "";
    out += d.digits[0];
    if (d.digits.size() > 1) {
        out += '.';
        out.append(d.digits, 1);
    }
    char exponent[16];
    std::snprintf(exponent, sizeof exponent, "e%c%02d", d.exponent < 0 ? '-' : '+',
                  d.exponent < 0 ? -d.exponent : d.exponent);
    return out + exponent;
}

std::string fixed(const Decimal& d, float value) {
    std::string out = d.negative ? "-" : "";
    const int count = static_cast<int>(d.digits.size());
    if (d.exponent < 0) {
        out += "0.";
        out.append(static_cast<size_t>(-d.exponent - 1), '0');
        out += d.digits;
    } else if (d.exponent + 1 >= count) {
        // A whole number: padding the digits with zeros is as long as writing it exactly, and
        // to_chars then takes the text nearest to the value, the exact one.
        char whole[64];
        std::snprintf(whole, sizeof whole, "%.0f", std::fabs(static_cast<double>(value)));
        out += whole;
    } else {
        out.append(d.digits, 0, static_cast<size_t>(d.exponent + 1));
        out += '.';
        out.append(d.digits, static_cast<size_t>(d.exponent + 1));
    }
    return out;
}

}  // namespace

std::string shortestFloatText(float value) {
    if (std::isnan(value)) {
        return std::signbit(value) ? "-nan" : "nan";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-inf" : "inf";
    }
    if (value == 0.0f) {
        return std::signbit(value) ? "-0" : "0";
    }
    const Decimal d = shortestDecimal(value);
    std::string a = fixed(d, value);
    std::string b = scientific(d);
    return b.size() < a.size() ? b : a;
}

double parseDoubleText(const std::string& text) {
    return std::strtod(text.c_str(), nullptr);
}

}  // namespace engine
