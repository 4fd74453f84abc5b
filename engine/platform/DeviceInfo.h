#pragma once
#include <string>

namespace engine {

// Descriptive texts of the machine the game runs on, for support requests: never empty.
struct DeviceInfo {
    std::string model;            // the kind of machine, e.g. "x86_64 computer"
    std::string operatingSystem;  // the system's name and release, e.g. "Linux 6.1.0"
};

DeviceInfo currentDeviceInfo();

}  // namespace engine
