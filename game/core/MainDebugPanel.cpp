// The developers' panel. A release build compiles none of it: the entry stays hidden and no
// name reaches an action.
#include "engine/platform/FileStorage.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/World.h"
#include "engine/ui/Label.h"
#include "game/core/LevelResults.h"
#include "game/core/LevelRun.h"
#include "game/core/Main.h"
#include "game/data/PlayerData.h"
#include "game/data/SaveFiles.h"
#include "game/ui/UiRefsDebugPanel.h"
#include "game/ui/UiRefsMainMenu.h"

namespace Trelvex {

#ifndef NDEBUG

namespace {

// The time a level's best must beat for one star more (the three-star time once it has three).
float nextStarTime(const PlayerLevel& level) {
    switch (level.stars()) {
        case 0:
            return level.star0Time;
        case 1:
            return level.star1Time;
        default:
            return level.star2Time;
    }
}

}  // namespace

void Main::wireDebugPanel() {
    if (world().findObjectOfType<UiRefsDebugPanel>(true) != nullptr && screens_.mainMenu) {
        screens_.mainMenu->ShowDebugBtn = true;
    }
}

bool Main::handleDebugButtonPress(std::string_view name) {
    auto* panel = world().findObjectOfType<UiRefsDebugPanel>(true);
    if (panel == nullptr) {
        return false;
    }
    if (name == "DebugBtn") {
        panel->setIsShown(true);
        return true;
    }
    if (!panel->isShown() || !name.starts_with("Debug")) {
        return false;
    }
    PlayerData* data = playerData();
    // Changes the player data when there is one and saves it.
    const auto change = [this, data](auto&& edit) {
        if (data != nullptr) {
            edit(*data);
            updateCoins();
            savePlayerData();
        }
    };
    if (name == UiRefsDebugPanel::CLOSE_BUTTON) {
        panel->setIsShown(false);
    } else if (name == "DebugHideCanvasBtn") {
        // The panel and the log on screen go, so that the picture shows the game alone.
        panel->setIsShown(false);
        if (engine::Label* log = debugConsoleLabel_.get()) {
            log->gameObject().setActive(!log->gameObject().activeSelf());
        }
    } else if (name == "DebugDeletePlayerDataBtn") {
        // The next start is a first start; nothing may write the files again before the quit.
        if (setup_.storage != nullptr) {
            for (std::string_view file :
                 {SaveFiles::MAIN_FILE, SaveFiles::STEPS_FILE, SaveFiles::CACHE_FILE}) {
                setup_.storage->remove(file);
            }
        }
        engine::Preferences* prefs =
            setup_.preferences != nullptr ? setup_.preferences : savePreferences_.get();
        if (prefs != nullptr) {
            prefs->deleteKey(SaveFiles::HASH_KEY);
        }
        saves_.reset();
        QuitGame();
    } else if (name == "DebugSavePlayerDataBtn") {
        savePlayerData();
    } else if (name == "DebugLevelSuccessBtn") {
        change([](PlayerData& d) {
            if (PlayerLevel* level = d.currentLevel()) {
                level->pbt = nextStarTime(*level) - 0.1f;
                updateLevels(d);
                advanceSelectedLevel(d);
            }
        });
    } else if (name == "DebugMinBikeBtn" || name == "DebugMedBikeBtn" ||
               name == "DebugTopBikeBtn") {
        // Every ride until the game is closed.
        ride().bikeValuesOverride = name == "DebugMinBikeBtn"   ? 0.0f
                                    : name == "DebugMedBikeBtn" ? 0.5f
                                                                : 1.0f;
    } else if (name == "DebugSwitchControlsTiltBtn") {
        ControlScheme = ControlScheme::TiltToRotate;  // until the game is closed
    } else if (name == "DebugSwitchControlsButtonsBtn") {
        ControlScheme = ControlScheme::Buttons2;
    } else if (name == "DebugSwitchControlsAutoBtn") {
        ControlScheme = ControlScheme::RotateAutomatically;
    } else if (name == "DebugPlusHighscoreBtn") {
        // One more ghost beaten, the count that bikes and regions may ask for.
        change([](PlayerData& d) { ++d.beatenGhosts; });
    } else if (name == "DebugCoinsMinusBtn") {
        change([](PlayerData& d) { d.coins -= 200; });
    } else if (name == "DebugCoinAdPlusBtn") {
        change([](PlayerData& d) {
            ++d.watchedAds;
            ++d.adsShownForCoinRewardToday;
            ++d.adsShownInThisSession;
        });
    } else if (name == "DebugRetryAdPlusBtn") {
        change([](PlayerData& d) {
            ++d.adsShownForRetriesInThisSession;
            ++d.adsShownInThisSession;
        });
    } else if (name == "DebugRewardedAdBtn") {
        if (_runningAd == RunningAd::None) {
            showRewardedVideoMainMenu();
        }
    } else if (name == "DebugInterstitialAdBtn" || name == "DebugInterstitialDialogBtn") {
        // A commercial break whatever the gap since the last one: its countdown, or at once.
        if (!commercialBreakShown_ && _runningAd == RunningAd::None) {
            InitAds();
            commercialBreakShown_ = true;
            commercialBreakLeft_ = COMMERCIAL_BREAK_COUNT_DOWN;
            if (name == "DebugInterstitialAdBtn") {
                showCommercialBreakNow();
            }
        }
    } else if (name == "DebugRateGameBtn") {
        scheduleRatingDialog();
    } else {
        return false;
    }
    return true;
}

#else

void Main::wireDebugPanel() {}

bool Main::handleDebugButtonPress(std::string_view name) {
    (void)name;
    return false;
}

#endif

}  // namespace Trelvex
