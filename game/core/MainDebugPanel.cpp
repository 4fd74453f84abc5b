// The developers' panel. A release build compiles none of it: the entry stays hidden and no
// name reaches an action.
#include "engine/scene/World.h"
#include "game/core/Main.h"
#include "game/data/PlayerData.h"
#include "game/ui/UiRefsDebugPanel.h"
#include "game/ui/UiRefsMainMenu.h"

namespace Trelvex {

#ifndef NDEBUG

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
    if (!panel->isShown()) {
        return false;
    }
    PlayerData* data = playerData();
    if (name == UiRefsDebugPanel::CLOSE_BUTTON) {
        panel->setIsShown(false);
    } else if (name == "DebugSavePlayerDataBtn") {
        savePlayerData();
    } else if (name == "DebugCoinsMinusBtn") {
        if (data != nullptr) {
            data->coins -= 200;
            savePlayerData();
        }
    } else if (name == "DebugSwitchControlsTiltBtn") {
        ControlScheme = ControlScheme::TiltToRotate;  // until the game is closed
    } else if (name == "DebugSwitchControlsButtonsBtn") {
        ControlScheme = ControlScheme::Buttons2;
    } else if (name == "DebugSwitchControlsAutoBtn") {
        ControlScheme = ControlScheme::RotateAutomatically;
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
