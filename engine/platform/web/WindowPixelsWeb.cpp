#include <emscripten.h>

#include "engine/platform/WindowPixels.h"

namespace {

EM_JS(void, trelvex_full_screen, (int on), {
    if (Module.trelvexFullScreen)
        Module.trelvexFullScreen(on != 0);
});

}  // namespace

namespace engine {

// The page caps the ratio SDL reads (web/index.html): beyond two, a phone's GPU pays for pixels
// nobody sees.
bool drawsAtDevicePixels() {
    return true;
}

bool pageFullScreen(bool fullscreen) {
    trelvex_full_screen(fullscreen ? 1 : 0);
    return true;
}

}  // namespace engine
