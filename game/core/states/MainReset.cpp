#include "engine/platform/Log.h"
#include "game/core/LevelRun.h"
#include "game/core/Main.h"

namespace Trelvex {

// Removes the level, parks the bike, then goes on to LoadLevel or back to the menu.
void Main::updateReset(bool enter, bool exit) {
    if (exit) {
        engine::Log::debug("exit Reset");
        return;
    }
    LevelRun* run = levelRun();
    if (run == nullptr) {
        return;  // no ride wired (tests of the state machine alone)
    }
    if (enter) {
        run->ResetStep();
        gameInitialized = false;
        resetCalledFromMenu = false;
        return;
    }
    if (resetProceedToMenu) {
        resetProceedToMenu = false;
        ChangeStateTo(State::Menu);
    } else {
        ChangeStateTo(State::LoadLevel);
    }
}

}  // namespace Trelvex
