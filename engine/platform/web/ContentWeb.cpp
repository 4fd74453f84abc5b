#include <emscripten.h>

#include "engine/platform/Content.h"

namespace {

// The levels' package (web/Page.cmake) makes its folder as soon as its script runs and fills it
// in one go when its data is in: any file in the folder means all of them.
EM_JS(int, trelvex_levels_arrived, (), {
    var folder = FS.analyzePath('/assets/levels');
    return folder.exists && FS.readdir('/assets/levels').length > 2 ? 1 : 0;
});

}  // namespace

namespace engine {

bool allContentArrived() {
    static bool arrived = false;
    arrived = arrived || trelvex_levels_arrived() != 0;
    return arrived;
}

}  // namespace engine
