#include "engine/platform/Content.h"
#include "engine/platform/Log.h"
#include "game/core/LevelRun.h"
#include "game/core/Main.h"

namespace Trelvex {

// Loads the level scene of the selection and finds its root.
void Main::updateLoadLevel(bool enter, bool exit) {
    LevelRun& run = *ride_;
    if (exit) {
        levelAwaitingContent_.reset();
        engine::Log::debug("exit LoadLevel");
        return;
    }
    if (enter) {
        // The ride follows the menu's choice: local, competition, global or event.
        run.mutableSetup().highscoreType = _selectedHighscoreType;
        run.mutableSetup().competitionRecording = downloadedGhost();
        const std::optional<std::string> id =
            developerScene_.empty() ? run.selectedLevelId() : std::optional(developerScene_);
        if (!id) {
            // Nothing selected: back to the menu without a message.
            resetProceedToMenu = true;
            ChangeStateTo(State::Reset);
            return;
        }
        showLoadingScreen(true);
        run.mutableSetup().developerRide = !developerScene_.empty();
        levelAwaitingContent_ = *id;
    }
    // In a browser the levels may still be on their way: the loading screen stays until then.
    if (levelAwaitingContent_) {
        if (!engine::allContentArrived()) {
            return;
        }
        run.LoadLevelEnter(*levelAwaitingContent_);
        levelAwaitingContent_.reset();
        return;
    }
    if (run.LoadLevelFrame()) {
        const bool watchMode = _selectedHighscoreType == HighscoreType::TimeGlobal ||
                               _selectedHighscoreType == HighscoreType::EventTop;
        ChangeStateTo(watchMode ? State::Watch : State::Game);
    }
}

}  // namespace Trelvex
