#include "engine/platform/Log.h"
#include "game/core/LevelRun.h"
#include "game/core/Main.h"

namespace Trelvex {

// Loads the level scene of the selection and finds its root.
void Main::updateLoadLevel(bool enter, bool exit) {
    LevelRun* run = levelRun();
    if (exit) {
        engine::Log::debug("exit LoadLevel");
        return;
    }
    if (run == nullptr) {
        return;  // no ride wired (tests of the state machine alone)
    }
    if (enter) {
        const std::optional<std::string> id = run->selectedLevelId();
        if (!id) {
            // Nothing selected: back to the menu without a message.
            resetProceedToMenu = true;
            ChangeStateTo(State::Reset);
            return;
        }
        run->LoadLevelEnter(*id);
        return;
    }
    if (run->LoadLevelFrame()) {
        ChangeStateTo(State::Game);
    }
}

}  // namespace Trelvex
