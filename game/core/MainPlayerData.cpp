// The controller's player data: loaded from the save files at the start, handed to the ride,
// saved after it.
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "game/core/Config.h"
#include "game/core/LevelResults.h"
#include "game/core/LevelRun.h"
#include "game/core/Main.h"

#include "game/core/MainDataDialogs.h"
#include "game/core/RidePlayerData.h"
#include "game/data/SaveFiles.h"
#include "game/ghosts/Recording.h"
#include "game/util/Localize.h"

namespace Trelvex {

void MainDataDialogs::ScheduleFatalErrorDialog(const std::string& errorMsg) {
    main_.ScheduleFatalErrorDialog(errorMsg);
}

// The pattern is localized before it is filled, so the args go in as they are and are not looked
// up as keys. At most the first two args are used, and with none the pattern is shown without
// passing through formatText.
void MainDataDialogs::ScheduleAlertDialog(const std::string& textKey,
                                          const std::vector<std::string>& args,
                                          const std::string& buttonKey) {
    const std::string pattern = main_.Localize(textKey);
    std::string text = pattern;
    if (args.size() == 1) {
        text = formatText(pattern, {args[0]});
    } else if (args.size() >= 2) {
        text = formatText(pattern, {args[0], args[1]});
    }
    main_.ScheduleAlertDialog(std::move(text),
                              buttonKey.empty() ? std::string() : main_.Localize(buttonKey));
}

bool Main::savePlayerData() {
    return writeSaveFiles(nullptr);
}

// Returns false and writes nothing while the save files or the player data are missing. The steps
// are passed on only when their change count has moved: with recordingStepsWritten_ at 5, a count
// of 5 passes null and a count of 6 passes the steps.
bool Main::writeSaveFiles(const PlayerDataInitialDataCache* cache) {
    if (!saves_ || !playerData_) {
        return false;
    }
    // Coins, flags and hats leave the ghosts' samples (by far the largest file) as they are.
    const PlayerDataRecordings* steps =
        recordingSteps_ && recordingSteps_->changes() != recordingStepsWritten_
            ? recordingSteps_.get()
            : nullptr;
    const bool saved = saves_->savePlayerData(*playerData_, steps, cache);
    // The mark moves only after a successful write, so after a failed one the counts still differ
    // and the next save passes the steps again.
    if (saved && steps != nullptr) {
        recordingStepsWritten_ = steps->changes();
    }
    playerDataSaves_ += saved ? 1 : 0;
    return saved;
}

bool Main::selectLevel(const std::string& levelId) {
    return playerData_ && openAndSelectLevel(*playerData_, levelId);
}

void Main::OnHighscoreNameInputEndEdit(const std::string& name) {
    if (!playerData_ || playerData_->clientPlayerName || name.empty()) {
        return;
    }
    playerData_->lastHighscorePlayerName = name;
    // Without a newly stored best, the recording under this id keeps the name it already has.
    if (LevelRun* run = ride_.get(); run != nullptr && run->result().storedNewBest) {
        if (Recording* recording = playerData_->GetRecording(run->recordingId())) {
            recording->playerName = name;
        }
    }
    savePlayerData();
    uploadNamedHighscore();
}

void Main::updateCoins() {
    if (!playerData_) {
        return;
    }
    for (std::optional<int>* coins : coinDisplays_) {
        *coins = playerData_->coins;
    }
}

void Main::wireLevelRun() {
    LevelRun* run = ride_.get();
    if (run == nullptr) {
        return;
    }
    // Starts from the ride's present setup, so whatever is not set below keeps its value.
    LevelRun::Setup setup = run->setup();
    if (setup_.sceneLibrary != nullptr) {
        setup.library = setup_.sceneLibrary;
    }
    if (playerData_) {
        // The ride gets bare pointers while the controller keeps ownership, and the save callback
        // captures this. All three must stay valid for as long as the ride may use them.
        setup.data = playerData_.get();
        setup.steps = recordingSteps_.get();
        setup.save = [this] { savePlayerData(); };
    }
    run->configure(std::move(setup));
}

}  // namespace Trelvex
