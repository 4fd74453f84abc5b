#pragma once
#include <string>

namespace engine {

// The shortest text that reads back as the same float, written the way std::to_chars writes
// it ("0.1", "1e+20", "-3.5e-07": fixed or scientific, whichever is shorter, fixed on a tie).
// Built on snprintf and strtof because the browser build's C++ library has no floating-point
// to_chars. Infinities and NaN come out as to_chars writes them too ("inf", "-nan").
std::string shortestFloatText(float value);

// The double a text written by shortestFloatText stands for (strtod in the "C" style).
double parseDoubleText(const std::string& text);

}  // namespace engine
