#include "engine/platform/Log.h"
#include "game/core/Main.h"

namespace Trelvex {

// Start-up: one loading stage per frame, then the menu. Until the loaders join, the chain is
// empty and the first frame finishes it.
void Main::updateInit(bool enter, bool exit) {
    if (exit) {
        mainMenuShownJustNow = true;
        return;
    }
    if (enter) {
        return;
    }
    if (!_allDataLoadedPostprocessingDone) {
        onAllDataLoadedSuccessfully();
    }
}

void Main::onAllDataLoadedSuccessfully() {
    // Buttons work from now on.
    ignoreInput = false;
    ChangeStateTo(State::Menu);
    _allDataLoadedPostprocessingDone = true;
}

}  // namespace Trelvex
