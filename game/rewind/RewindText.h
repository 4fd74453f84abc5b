#pragma once
#include <string>

namespace Trelvex {

// Numbers in the debugging texts of the rewind records: the shortest text that reads back to
// the same float ("0.5", "999", "1E-05").
std::string rewindNumberText(float value);
// "true" / "false".
inline const char* rewindLowerBool(bool value) {
    return value ? "true" : "false";
}
// "True" / "False", the form most records print.
inline const char* rewindBool(bool value) {
    return value ? "True" : "False";
}

}  // namespace Trelvex
