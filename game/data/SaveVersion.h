#pragma once
#include <string_view>

namespace Trelvex {

// Version strings as the save upgrade compares them: up to three "."-separated decimal numbers
// (major, minor, patch; missing ones are 0). A piece that is not a number throws
// std::invalid_argument, which the load and the transfer report as their error.
struct SaveVersion {
    int major = 0;
    int minor = 0;
    int patch = 0;

    static SaveVersion parse(std::string_view text);
    auto operator<=>(const SaveVersion&) const = default;
};

// -1, 0 or 1.
int compareSaveVersions(std::string_view a, std::string_view b);

}  // namespace Trelvex
