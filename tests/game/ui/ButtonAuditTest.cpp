// Every button the game's screens are built with: it is on a screen, it reports to the
// controller, and the controller has an action for its name.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "tests/game/settings/ScriptedGame.h"

namespace Trelvex {
namespace {

using testing::TempFolder;

// The vocabulary of the screens: each name is a button object the controller acts on.
const std::vector<std::string> kButtons = {
    // main menu and level lists
    "SingleplayerBtn",
    "SinglePlayerBackBtn",
    "CrazyLevelsBtn",
    "CrazyLevelsBackBtn",
    "EventsBtn",
    "EventsBackBtn",
    "LevelBtn",
    "CrazyLevelBtn",
    "LevelDetailsBackBtn",
    "SinglePlayerStartLevelBtn",
    "ControlsBtn",
    "ControlsBackBtn",
    "SoundBtn",
    "BehindTheScenesBtn",
    "QuitGameBtn",
    "RewardedVideoBtn",
    "HandpostureOkBtn",
    "WhatsAppBtn",
    "TwitterBtn",
    "OpenYoutubeBtn",
    "NewsletterHomepageBtn",
    "NewsletterBlogWithDetailsBtn",
    "PrivacyOptOutBtn",
    // online: events, competitions, account, newsletter
    "EventDetailsBtn",
    "EventDetailsBackBtn",
    "StartEventBtn",
    "StartEventWithLocalDataBtn",
    "EventWatchTopBtn",
    "TimeRaceBtn",
    "TimeRaceInit",
    "TimeRaceImproveBtn",
    "TimeRaceSelect0Btn",
    "TimeRaceSelect1Btn",
    "TimeRaceSelect2Btn",
    "GlobalTimeHighscoreBtn",
    "TimeRaceGlobalWatch0Btn",
    "TimeRaceGlobalWatch1Btn",
    "TimeRaceGlobalWatch2Btn",
    "TimeRaceGlobalWatch3Btn",
    "TimeRaceGlobalWatch4Btn",
    "TimeRaceGlobalWatch5Btn",
    "TimeRaceGlobalWatch6Btn",
    "TimeRaceGlobalWatch7Btn",
    "TimeRaceGlobalWatch8Btn",
    "TimeRaceGlobalWatch9Btn",
    "TimeRaceGlobalWatchAllBtn",
    "MainMenuManageAccountBtn",
    "ManageAccountBackBtn",
    "ChangeNameBtn",
    "NewsletterBtn",
    "NewsletterYesBtn",
    "NewsletterNoBtn",
    // support
    "BugReportBtn",
    "BugReportMainBackBtn",
    "BugReportSupportRequestBtn",
    "BugReportSupportRequestBackBtn",
    "BugReportSendSupportRequestBtn",
    "BugReportCheckForBugfixBtn",
    // bike store, hats, regions
    "UpgradeTiresBtn",
    "UpgradeEngineBtn",
    "UpgradeSuspensionBtn",
    "UpgradeExhaustBtn",
    "UpgradeTiresWatchAdBtn",
    "UpgradeEngineWatchAdBtn",
    "UpgradeSuspensionWatchAdBtn",
    "UpgradeExhaustWatchAdBtn",
    "HeaderMenuStoreDecoBtn",
    "StoreDecorationsBackBtn",
    "PrevDecoHatBtn",
    "NextDecoHatBtn",
    "BuyDecoBtn",
    "Region1UnlockBtn",
    "Region2UnlockBtn",
    "Region3UnlockBtn",
    // dialogs
    "DialogOkBtn",
    "DialogYesBtn",
    "DialogNoBtn",
    // the ride
    "InGameStartLevelBtn",
    "InGameSpeedUpBtn",
    "InGameBrakeBtn",
    "InGameDragToTiltBtn",
    "InGamePauseBtn",
    "InGamePauseResumeBtn",
    "InGamePauseExitBtn",
    "InGamePauseRestartBtn",
    "InGameRestartBtn",
    "InGameRetryFromCheckpointBtn",
    "InGameRetryExitBtn",
    "InGameLevelFinishedResumeBtn",
    "InGameLevelFinishedRestartBtn",
    "InGameEventLevelFinishedResumeBtn",
    "InGameEventLevelFinishedRestartBtn",
    "InGameStartRewindWithAdsBtn",
    "InGameStartRewindWithCoinsBtn",
    "InGameRewindBackwardBtn",
    "InGameRewindForwardBtn",
    "InGameRewindStopBtn",
    "InGameRewindPlayBtn",
    // watching a ride
    "WatchPauseBtn",
    "WatchResumeBtn",
    "WatchExitBtn",
#ifndef NDEBUG
    // the developers' panel
    "DebugDeletePlayerDataBtn",
    "DebugSavePlayerDataBtn",
    "DebugLevelSuccessBtn",
    "DebugMinBikeBtn",
    "DebugMedBikeBtn",
    "DebugTopBikeBtn",
    "DebugSwitchControlsTiltBtn",
    "DebugSwitchControlsButtonsBtn",
    "DebugSwitchControlsAutoBtn",
    "DebugPlusHighscoreBtn",
    "DebugCoinsMinusBtn",
    "DebugCoinAdPlusBtn",
    "DebugRetryAdPlusBtn",
    "DebugRewardedAdBtn",
    "DebugInterstitialAdBtn",
    "DebugInterstitialDialogBtn",
    "DebugRateGameBtn",
    "DebugHideDebugBtn",
    "DebugHideCanvasBtn",
#endif
};

// Names the controller presses itself; no screen carries them.
const std::set<std::string> kPressedByTheGameOnly = {"TimeRaceInit"};

// Buttons whose screens or actions are being built elsewhere right now. Each is taken off this
// list as it arrives; the test says when one has arrived and the list was not updated.
const std::set<std::string> kStillBeingBuilt = {};

// Names the controller compares with text it puts together ("Upgrade" + the part + "Btn" or
// "WatchAdBtn"), so they appear in its files only in pieces.
const std::set<std::string> kNamesBuiltFromParts = {
    "UpgradeTiresBtn",
    "UpgradeEngineBtn",
    "UpgradeSuspensionBtn",
    "UpgradeExhaustBtn",
    "UpgradeTiresWatchAdBtn",
    "UpgradeEngineWatchAdBtn",
    "UpgradeSuspensionWatchAdBtn",
    "UpgradeExhaustWatchAdBtn",
};

std::string textOf(const std::filesystem::path& folder) {
    std::string all;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            all += text.str();
        }
    }
    return all;
}

// Whether the controller dispatches on the name: its own files and the control logic it hands
// the drive buttons to compare with the name, or a screen names it as a constant for them.
struct Dispatch {
    std::string controller;
    std::string screens;
    Dispatch() {
        const std::filesystem::path game = std::filesystem::path(TRELVEX_SOURCE_DIR) / "game";
        controller = textOf(game / "core") + textOf(game / "input");
        screens = textOf(game / "ui");
    }
    bool knows(const std::string& name) const {
        return kNamesBuiltFromParts.count(name) > 0 ||
               controller.find('"' + name + '"') != std::string::npos ||
               screens.find("= \"" + name + '"') != std::string::npos;
    }
};

// Where a press of the object goes: the nearest canvas with a receiver, else the event system's.
engine::IButtonReceiver* receiverOf(const engine::GameObject& object, engine::EventSystem* events) {
    for (const engine::GameObject* o = &object; o != nullptr; o = o->parent()) {
        if (const auto* canvas = o->getComponent<engine::Canvas>();
            canvas != nullptr && canvas->buttonReceiver() != nullptr) {
            return canvas->buttonReceiver();
        }
    }
    return events != nullptr ? events->buttonReceiver() : nullptr;
}

bool ready(const std::string& name, engine::World& world, const Dispatch& dispatch,
           std::string& why) {
    const bool handled = dispatch.knows(name);
    if (kPressedByTheGameOnly.count(name)) {
        why = handled ? "" : "no action";
        return handled;
    }
    engine::GameObject* object = world.findByName(name, true);
    engine::Button* button = object ? object->getComponent<engine::Button>() : nullptr;
    auto* events = world.findObjectOfType<engine::EventSystem>(true);
    auto* main = world.findObjectOfType<Main>(true);
    if (object == nullptr) {
        why = "on no screen";
    } else if (button == nullptr) {
        why = "not a button";
    } else if (receiverOf(*object, events) != static_cast<engine::IButtonReceiver*>(main)) {
        why = "does not report to the controller";
    } else if (!handled) {
        why = "no action";
    } else {
        why.clear();
    }
    return why.empty();
}

TEST(ButtonAudit, EveryButtonIsOnAScreenReportsToTheControllerAndHasAnAction) {
    TempFolder folder;
    testing::ScriptedGame game(folder.path);
    game.runFor(1.0);
    const Dispatch dispatch;
    for (const std::string& name : kButtons) {
        std::string why;
        const bool isReady = ready(name, game.game->world, dispatch, why);
        if (kStillBeingBuilt.count(name)) {
            EXPECT_FALSE(isReady) << name << " has arrived: take it off kStillBeingBuilt";
        } else {
            EXPECT_TRUE(isReady) << name << ": " << why;
        }
    }
}

}  // namespace
}  // namespace Trelvex
