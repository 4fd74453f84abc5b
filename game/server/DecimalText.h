#pragma once
#include <string>

namespace Trelvex::Server {

// The service's number texts: the value first cut to its type's significant digits (7 for a
// float, 15 for a double), then written with a point, at least one and at most maxDecimals
// digits after it, half rounded up: 12 -> "12.0", 63.25 -> "63.25", 0.1f -> "0.1".
std::string decimalText(double value, int significantDigits, int maxDecimals);

}  // namespace Trelvex::Server
