#include "engine/platform/DeviceInfo.h"

#include <sys/utsname.h>

namespace engine {

DeviceInfo currentDeviceInfo() {
    DeviceInfo info{"unknown device", "unknown system"};
    struct utsname names {};
    if (::uname(&names) != 0) {
        return info;
    }
    // Not the host name: a support request carries nothing that names the player's machine.
    info.model = std::string(names.machine) + " computer";
    info.operatingSystem = std::string(names.sysname) + " " + names.release;
    return info;
}

}  // namespace engine
