/*
 * A fixed answer for native platforms: no drawing at device pixels.
 */
#include "engine/platform/WindowPixels.h"

namespace engine {

bool drawsAtDevicePixels() {
    return false;
}

}  // namespace engine
