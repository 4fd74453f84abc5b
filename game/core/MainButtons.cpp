#include "engine/scene/World.h"
#include "game/core/Main.h"
#include "game/core/UiRefsDialog.h"
#include "game/input/MenuNavigation.h"
#include "game/ui/UiRefsStoreDecorations.h"

namespace Trelvex {

namespace {
constexpr float CLICK_VOLUME = 0.4f;
constexpr float HAT_STORE_CLICK_VOLUME = 1.0f;
}  // namespace

void Main::OnPointerDownExtended(std::string_view targetName, engine::GameObject* target,
                                 engine::Vec2 position) {
    (void)position;
    // A fatal error quits before anything else, even while input is still ignored.
    if (targetName == UiRefsDialog::OK_BUTTON && dialogs_.front() != nullptr &&
        dialogs_.front()->Id == DialogQueue::FATAL_ERROR) {
        QuitGame();
        return;
    }
    // So is the question about a damaged ghost file, which comes before the buttons work.
    if ((targetName == UiRefsDialog::YES_BUTTON || targetName == UiRefsDialog::NO_BUTTON) &&
        ignoreInput && getCurrentlyShownDialogData() != nullptr &&
        getCurrentlyShownDialogData()->Id == DAMAGED_GHOSTS_DIALOG) {
        answerDialog(targetName);
        return;
    }
    if (ignoreInput) {
        return;
    }
    // A button acts on press or on release, never on both.
    ignoreNextButtonSelectedOrButtonUpEvent = true;
    if (!handleButtonPress(targetName, target)) {
        ignoreNextButtonSelectedOrButtonUpEvent = false;
    }
}

void Main::OnPointerUpExtended(std::string_view targetName, engine::GameObject* target,
                               engine::Vec2 position) {
    (void)position;
    if (!ignoreInput && !ignoreNextButtonSelectedOrButtonUpEvent) {
        handleButtonRelease(targetName, target);
    }
    ignoreNextButtonSelectedOrButtonUpEvent = false;
}

void Main::OnButtonDown(const std::string& name) {
    // A real press: the button's object is the target (simulated presses have none).
    OnPointerDownExtended(name, world().findByName(name), {});
}

void Main::OnButtonUp(const std::string& name) {
    OnPointerUpExtended(name, world().findByName(name), {});
}

void Main::OnButtonDownFrom(engine::GameObject& button) {
    OnPointerDownExtended(button.name(), &button, {});
}

void Main::OnButtonUpFrom(engine::GameObject& button) {
    OnPointerUpExtended(button.name(), &button, {});
}

bool Main::handleButtonPress(std::string_view name, engine::GameObject* target) {
    if (handleDriveButtonPress(name)) {
        return false;  // the release must be handled too
    }
    if (handleRideButtonPress(name) || handleWatchButton(name)) {
        return true;
    }
    // The hat store clicks louder than the rest of the menus (its own opening button is
    // outside it).
    const bool inHatStore = hatStore() != nullptr && hatStore()->isShown();
    if (handleSettingsButtonPress(name, target) || handleMenuButtonPress(name) ||
        handleHatButtonPress(name) || handleStoreButton(name) || handleAdButtonPress(name)) {
        // A real press of a menu button clicks; a simulated one (keys, scripts) is silent.
        if (target != nullptr && sounds()) {
            sounds()->Play(Sounds::Clip::Click, inHatStore ? HAT_STORE_CLICK_VOLUME : CLICK_VOLUME);
        }
        return true;
    }
    if (name == UiRefsDialog::OK_BUTTON || name == UiRefsDialog::YES_BUTTON ||
        name == UiRefsDialog::NO_BUTTON) {
        // Only the dialog on screen can be answered: a second click while it fades out must
        // not dismiss the next one unseen.
        if (getCurrentlyShownDialogData() != nullptr) {
            answerDialog(name);
        }
        return true;
    }
    return false;
}

void Main::handleButtonRelease(std::string_view name, engine::GameObject* target) {
    if (handleDriveButtonRelease(name)) {
        return;
    }
    if (handleRideButtonRelease(name) || handleRewindButtonRelease(name) ||
        handleOutOfCoinsButton(name) || handleAdButtonRelease(name)) {
        return;
    }
    if (handleMenuButtonRelease(name, target) || handleSettingsButtonRelease(name, target) ||
        handleRegionButtonRelease(name)) {
        if (target != nullptr && sounds()) {
            sounds()->Play(Sounds::Clip::Click, CLICK_VOLUME);
        }
        return;
    }
}

void Main::OnCancelPressed() {
    runMenuCommand(Trelvex::onCancelPressed(menuView()));
}

}  // namespace Trelvex
