#include "engine/platform/Log.h"
#include "game/core/Main.h"

namespace Trelvex {

// Start-up: the save files, then the menu. A failed load leaves its fatal dialog up and the
// start stops here.
void Main::updateInit(bool enter, bool exit) {
    if (exit) {
        mainMenuShownJustNow = true;
        return;
    }
    if (enter) {
        playerDataLoadFailed_ = !loadPlayerData();
        return;
    }
    if (!_allDataLoadedPostprocessingDone && !playerDataLoadFailed_) {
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
