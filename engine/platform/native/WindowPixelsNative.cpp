/*
 * Answers no to both questions; a full screen request changes nothing here.
 */
#include "engine/platform/WindowPixels.h"

namespace engine {

bool drawsAtDevicePixels() {
    return false;
}

bool pageFullScreen(bool) {
    return false;
}

}  // namespace engine
