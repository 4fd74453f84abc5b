#include "engine/platform/Log.h"
#include "game/core/LevelRun.h"
#include "game/core/Main.h"

namespace Trelvex {

// The crash and the retry panel.
void Main::updateGameOver(bool enter, bool exit) {
    if (exit) {
        engine::Log::debug("exit GameOver");
        return;
    }
    if (enter) {
        gameFirstTapHappened = false;
        if (LevelRun* run = levelRun()) {
            run->GameOverEnter();
        }
    }
}

}  // namespace Trelvex
