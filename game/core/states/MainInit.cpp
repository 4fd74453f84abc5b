// The start-up: one loading stage per frame, then the screen warm-up, then the menu. Every
// failure stops here with its fatal dialog, and nothing is written after a failed load.
#include "engine/audio/Mixer.h"
#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "game/core/Config.h"
#include "game/core/Main.h"
#include "game/core/MainDataDialogs.h"
#include "game/data/PlayerData.h"
#include "game/data/PlayerDataInitialDataCache.h"
#include "game/data/PlayerDataRecordings.h"
#include "game/data/SaveFiles.h"

namespace Trelvex {

// The entering call sets up the save files and loads the recording steps; each later call runs
// stepInit, until onAllDataLoadedSuccessfully changes to State::Menu. Progress is kept in init_: a
// loading flag starts a load just once, an optional result tells pending from failed, and a
// finished flag opens the next stage. The order matters, because the player data is initialised
// with the recording steps, and the level and bike catalogues are then loaded into the player
// data. A failure sets init_.failed, which halts the stages.
void Main::updateInit(bool enter, bool exit) {
    if (exit) {
        mainMenuShownJustNow = true;
        return;
    }
    if (enter) {
        showLoadingScreen(true);
        startSaveFiles();
        if (saves_) {
            auto steps = saves_->loadPlayerDataRecordingSteps();
            init_.recordingStepsDamaged = steps.damaged;
            onPlayerDataRecordingStepsLoaded(std::move(steps.data), steps.saveGameExists,
                                             steps.success);
        } else {
            // No data folder (tests of the controller alone): an empty store, in memory.
            onPlayerDataRecordingStepsLoaded(std::make_unique<PlayerDataRecordings>(), false, true);
        }
        sendPing();
        return;
    }
    stepInit();
}

// Without storage saves_ stays null, and the later stages take their in-memory branches.
void Main::startSaveFiles() {
    if (setup_.storage == nullptr) {
        return;
    }
    // Made before SaveFiles, whose constructor is handed a reference to it.
    dataDialogs_ = std::make_unique<MainDataDialogs>(*this);
    engine::Preferences* preferences = setup_.preferences;
    // The fallback is owned by savePreferences_ and serves the save files only: setup_.preferences
    // stays null, so the control scheme is not read from it later.
    if (preferences == nullptr) {
        savePreferences_ = std::make_unique<engine::Preferences>(*setup_.storage);
        preferences = savePreferences_.get();
    }
    saves_ = std::make_unique<SaveFiles>(*setup_.storage, *preferences, *dataDialogs_,
                                         std::string(Config::VERSION()));
}

void Main::onPlayerDataRecordingStepsLoaded(std::unique_ptr<PlayerDataRecordings> steps,
                                            bool saveGameExists, bool success) {
    (void)saveGameExists;
    recordingSteps_ = std::move(steps);
    // What was just loaded counts as already written. The count is read through recordingSteps_,
    // as the parameter is empty after the move.
    recordingStepsWritten_ = recordingSteps_ ? recordingSteps_->changes() : 0;
    init_.recordingStepsLoadedSuccessfully = success;
}

// Parks the data in loadedPlayerData_. It becomes playerData_ only when stepInit has seen the
// success flag, so the result of a failed load is never played on or saved.
void Main::onPlayerDataLoaded(std::unique_ptr<PlayerData> data, bool saveGameExists, bool success) {
    FirstStart = !saveGameExists;
    init_.playerDataLoadedSuccessfully = success;
    loadedPlayerData_ = std::move(data);
}

void Main::stepInit() {
    InitProgress& p = init_;
    if (init_.failed) {
        return;  // the fatal dialog is up; its button quits
    }
    // 1. Recording steps.
    if (!p.recordingStepsFinished) {
        // The result has three states: empty while nothing is reported, false for a failed load,
        // true for a good one.
        if (!p.recordingStepsLoadedSuccessfully) {
            return;  // not reported yet
        }
        // Damage is tested before the general failure below, which would end the start without
        // asking.
        if (!*p.recordingStepsLoadedSuccessfully && p.recordingStepsDamaged) {
            // Only the ghosts are lost: the progress lives in the main file. The start waits
            // for the player's answer (answerDamagedGhosts).
            if (!p.recordingStepsQuestionAsked) {
                p.recordingStepsQuestionAsked = true;
                engine::Log::error("Savegame Recording Steps damaged: asking the player.");
                ScheduleNewDialog(std::string(DAMAGED_GHOSTS_DIALOG), true,
                                  Localize("damagedGhostsDialog"), Localize("damagedGhostsKeepBtn"),
                                  Localize("damagedGhostsQuitBtn"), {}, true, -1.0f);
            }
            return;
        }
        if (!*p.recordingStepsLoadedSuccessfully) {
            failInit("Savegame Recording Steps loading failed.",
                     "playerdata_recording_steps_loading_failed");
            return;
        }
        p.recordingStepsFinished = true;
        return;
    }
    // 2. Player data, with the saving test.
    if (!p.playerDataFinished) {
        if (!p.playerDataLoadedSuccessfully && !p.playerDataLoading) {
            p.playerDataLoading = true;
            if (saves_) {
                auto loaded = saves_->loadPlayerData();
                onPlayerDataLoaded(std::move(loaded.data), loaded.saveGameExists, loaded.success);
            } else {
                // Null data with success lets a run without save files pass this stage: the block
                // that initialises and saves is skipped.
                onPlayerDataLoaded(nullptr, false, true);
            }
        }
        if (!p.playerDataLoadedSuccessfully) {
            return;
        }
        if (!*p.playerDataLoadedSuccessfully) {
            failInit("Savegame loading failed.", "playerdata_loading_failed");
            return;
        }
        if (loadedPlayerData_) {
            playerData_ = std::move(loadedPlayerData_);
            // Needs the recording steps of stage 1, which are dereferenced here.
            playerData_->Init(*recordingSteps_);
            playerData_->bootups += 1;
            // This save doubles as the test: if it fails, the start ends before the player can
            // make progress that would not be kept.
            if (!savePlayerData()) {
                failInit("Savegame saving test failed.", "playerdata_saving_test_failed");
                return;
            }
            wireLevelRun();
        }
        p.playerDataFinished = true;
        return;
    }
    // 3. The level catalogue, then the bike catalogue at once.
    if (!p.levelDataFinished) {
        if (!p.levelDataLoading) {
            p.levelDataLoading = true;
            if (saves_ && playerData_) {
                saves_->loadLevelData(*playerData_);
            }
            p.levelDataLoadedSuccessfully = true;
            engine::Log::debug("onLevelDataLoaded: True");
        }
        if (!p.levelDataLoadedSuccessfully) {
            return;
        }
        p.levelDataFinished = true;
        // The bikes are loaded in the same call as the levels, so stage 4 only has to confirm the
        // result on the next one.
        if (!p.bikeDataLoading) {
            p.bikeDataLoading = true;
            if (saves_ && playerData_) {
                saves_->loadBikeData(*playerData_);
            }
            p.bikeDataLoadedSuccessfully = true;
            engine::Log::debug("onBikeDataLoaded: True");
        }
        return;
    }
    // 4. The bike catalogue.
    if (!p.bikeDataFinished) {
        if (!p.bikeDataLoadedSuccessfully) {
            return;
        }
        p.bikeDataFinished = true;
        return;
    }
    // 5. The cache of the global best times of the last run.
    if (!p.initialDataCacheFinished) {
        if (!p.initialDataCacheLoading) {
            p.initialDataCacheLoading = true;
            // Two caches are kept apart: the old one holds what was stored before, the new one
            // starts empty for this run.
            _oldInitialDataCache = saves_ ? saves_->loadInitialDataCache()
                                          : std::make_unique<PlayerDataInitialDataCache>();
            _initialDataCache = std::make_unique<PlayerDataInitialDataCache>();
            p.initialDataCacheLoadedSuccessfully = true;
        }
        if (!p.initialDataCacheLoadedSuccessfully) {
            return;
        }
        p.initialDataCacheFinished = true;
        return;
    }
    // 6. The screens lay themselves out once before they are used.
    if (!p.initialUIShowDone) {
        // Counted in calls: the warm-up is switched on in call 1, left on through call 2, switched
        // off in call 3, and call 4 finishes the start.
        ++p.initialUIShowFramesDone;
        if (p.initialUIShowFramesDone == 1) {
            warmUpScreens(true);
        } else if (p.initialUIShowFramesDone == 3) {
            warmUpScreens(false);
        } else if (p.initialUIShowFramesDone == 4) {
            p.initialUIShowDone = true;
            onAllDataLoadedSuccessfully();
        }
    }
}

void Main::answerDamagedGhosts(bool keepProgress) {
    // Without damage, or after a failure, an answer has no effect. Neither has a second one, since
    // keeping the progress clears the damaged flag.
    if (!init_.recordingStepsDamaged || init_.failed) {
        return;
    }
    if (!keepProgress) {
        QuitGame();
        return;
    }
    // The damaged file must be out of the way before an empty store takes its place, or a later
    // save could overwrite it. If it cannot be moved, the start fails instead.
    if (!saves_ || !saves_->setDamagedStepsFileAside()) {
        failInit("Savegame Recording Steps could not be kept aside.",
                 "playerdata_recording_steps_loading_failed");
        return;
    }
    init_.recordingStepsDamaged = false;
    recordingSteps_ = std::make_unique<PlayerDataRecordings>();
    // Looks like a good load to stepInit, whose next call then completes stage 1.
    init_.recordingStepsLoadedSuccessfully = true;
}

void Main::failInit(const std::string& logLine, const std::string& dialogKey) {
    // From here stepInit returns at once, so the error is logged and its dialog scheduled a single
    // time.
    init_.failed = true;
    engine::Log::error(logLine);
    ScheduleFatalErrorDialog(dialogKey);
}

void Main::onAllDataLoadedSuccessfully() {
    selectDefaultMenuButton();
    if (PlayerData* data = playerData()) {
        // The sanity check: a locked selected bike falls back to the first one.
        const PlayerBike* bike = data->GetBike(data->sbi);
        // Null covers a selected id that matches no bike. The data is saved only when the
        // selection had to change.
        if (bike == nullptr || bike->l) {
            data->sbi = 1;
            savePlayerData();
        }
    }
    playerDataSanityCheckPassed = true;
    engine::Log::info("Sanity Check passed.");
    // The day count; the coin adverts are counted per day, so a restart on the same day goes
    // on counting them.
    countNewDay();
    handDataToScreens();
    // Buttons work from now on.
    ignoreInput = false;
    // ButtonsInverted applies when no choice is stored; without preferences ControlScheme keeps
    // the value it had.
    if (setup_.preferences != nullptr) {
        ControlScheme = static_cast<Trelvex::ControlScheme>(setup_.preferences->getInt(
            "ControlScheme", static_cast<int>(ControlScheme::ButtonsInverted)));
    }
    // Set before the first sounds start, so a player who turned the sound off does not hear them.
    applyMasterVolume();
    if (Sounds* s = sounds()) {
        s->Fade(Sounds::Clip::MenuLoop, 0.7f, 2.0f);
        s->Play(Sounds::Clip::MotorRoar, 1.0f);
    }
    showLoadingScreen(false);
    showMenuScreens();
    if (FirstStart) {
        engine::Log::info("Init: first boot detected");
    }
    ChangeStateTo(State::Menu);
    _allDataLoadedPostprocessingDone = true;
    serverCreateDriver();
    serverCheckVersion();
}

void Main::applyMasterVolume() {
    if (setup_.mixer != nullptr) {
        // With no player data the sound counts as on. Muting works through the master volume
        // alone, so the sounds started above still run, only silently.
        const bool on = playerData() == nullptr || playerData()->soundOn;
        setup_.mixer->setMasterVolume(on ? 1.0f : 0.0f);
    }
}

}  // namespace Trelvex
