// The controller's side of the menu screens: the warm-up at start, the data they show, the
// default selection.
#include "engine/scene/World.h"
#include "game/core/Main.h"

namespace Trelvex {

void Main::warmUpScreens(bool show) {
    (void)show;
}

void Main::selectDefaultMenuButton() {}

void Main::handDataToScreens() {}

void Main::showMenuScreens() {}

void Main::openMenuScreen(MenuScreen screen) {
    (void)screen;
}

void Main::updateMenuScreensOnEnter() {}

void Main::updateMenuScreens() {}

void Main::hideMenuScreens() {}

bool Main::levelSelectionShown() const {
    return false;
}

}  // namespace Trelvex
