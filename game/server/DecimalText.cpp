/*
 * Writes a double as plain decimal text by working on its digits as characters. The value is
 * printed in scientific form, split into a digit string and a decimal point position, rounded to
 * maxDecimals by roundDigits, stripped of trailing zeros and put together again. The sign is left
 * out until the end.
 */
#include "game/server/DecimalText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace Trelvex::Server {
namespace {

// Rounds the digit string at position keep, half up; may add a leading digit.
void roundDigits(std::string& digits, int& pointPosition, int keep) {
    if (keep >= static_cast<int>(digits.size())) {
        return;
    }
    // The cut lies before even the first digit, so nothing can round up: 0.006 with one decimal
    // has keep -1 and ends as "0.0".
    if (keep < 0) {
        digits.clear();
        return;
    }
    const bool up = digits[static_cast<size_t>(keep)] >= '5';
    digits.resize(static_cast<size_t>(keep));
    if (!up) {
        return;
    }
    int i = keep - 1;
    while (i >= 0 && digits[static_cast<size_t>(i)] == '9') {
        digits[static_cast<size_t>(i)] = '0';
        --i;
    }
    // The carry ran through every kept digit. 9.96 with one decimal keeps "99", which turns to
    // "00" and then "100", and the point moves from 1 to 2, giving "10.0". With keep 0 the loop
    // does not run, and 0.06 becomes "0.1".
    if (i < 0) {
        digits.insert(digits.begin(), '1');
        ++pointPosition;
    } else {
        ++digits[static_cast<size_t>(i)];
    }
}

}  // namespace

std::string decimalText(double value, int significantDigits, int maxDecimals) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    // "%.*e" gives the correctly rounded significant digits: d.dddddde+XX.
    char scientific[64];
    std::snprintf(scientific, sizeof(scientific), "%.*e", significantDigits - 1, std::fabs(value));
    std::string digits;
    const char* c = scientific;
    for (; *c != 'e'; ++c) {
        if (*c != '.') {
            digits.push_back(*c);
        }
    }
    int pointPosition = std::atoi(c + 1) + 1;  // digits before the decimal point
    roundDigits(digits, pointPosition, pointPosition + maxDecimals);

    while (!digits.empty() && digits.back() == '0') {
        digits.pop_back();
    }
    // Zero, or a value rounded away to nothing, returns before the sign is added, so there is no
    // "-0.0".
    if (digits.empty()) {
        return "0.0";
    }
    std::string whole;
    std::string fraction;
    // For 0.05 the digits are "5" and the position is -1, so one zero goes in front: "0.05".
    if (pointPosition <= 0) {
        whole = "0";
        fraction = std::string(static_cast<size_t>(-pointPosition), '0') + digits;
    } else if (pointPosition >= static_cast<int>(digits.size())) {
        // Puts back zeros stripped above: 1200 has digits "12" and position 4.
        whole = digits + std::string(static_cast<size_t>(pointPosition) - digits.size(), '0');
    } else {
        whole = digits.substr(0, static_cast<size_t>(pointPosition));
        fraction = digits.substr(static_cast<size_t>(pointPosition));
    }
    if (fraction.empty()) {
        fraction = "0";
    }
    return (value < 0 ? "-" : "") + whole + "." + fraction;
}

}  // namespace Trelvex::Server
