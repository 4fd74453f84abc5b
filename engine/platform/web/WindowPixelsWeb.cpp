#include "engine/platform/WindowPixels.h"

namespace engine {

// The page caps the ratio SDL reads (web/index.html): beyond two, a phone's GPU pays for pixels
// nobody sees.
bool drawsAtDevicePixels() {
    return true;
}

}  // namespace engine
