/*
 * Hands dialog requests to a queue and shows them one at a time on a shared dialog screen. The
 * scheduling methods pass their texts on to dialogs_; updateDialogs puts the front entry on the
 * screen once it is free and locks a visible main menu. answerDialog takes that entry off through
 * closeFrontDialog, which hides the screen and unlocks the menu, then acts on the entry's Id, with
 * yes and no going to OnButtonActionConfirmed. Until findScreens has found a dialog screen,
 * updateDialogs leaves the entries in the queue.
 */
#include "engine/platform/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/EventSystem.h"
#include "game/core/Main.h"
#include "game/core/UiRefsDialog.h"
#include "game/data/PlayerData.h"
#include "game/ui/UiRefsDialogTerms.h"
#include "game/ui/UiRefsInterstitialAd.h"
#include "game/ui/UiRefsMainMenu.h"

namespace Trelvex {

void Main::findScreens() {
    events_.reset(world().findObjectOfType<engine::EventSystem>(true));
    uiDialog_.reset(world().findObjectOfType<UiRefsDialog>(true));
    // delayed_ has to be set before this runs, since its pointer is read once here.
    if (uiDialog_) {
        uiDialog_->setDelayedExecutions(delayed_.get());
    }
}

UiRefsDialog* Main::dialogScreen() const {
    return uiDialog_.get();
}

// A menu given to setMainMenuScreen wins; screens_.mainMenu is only the fallback, and the result
// is null when neither exists.
UiRefs* Main::mainMenuScreen() const {
    if (!uiMainMenu_ && screens_.mainMenu) {
        return screens_.mainMenu.get();
    }
    return uiMainMenu_.get();
}

void Main::setMainMenuScreen(UiRefs* screen) {
    uiMainMenu_.reset(screen);
}

void Main::ScheduleNewDialog(std::string id, bool showNoBtn, std::string text, std::string yesText,
                             std::string noText, std::string okText, bool showButtons,
                             float showButtonsAfter) {
    dialogs_.ScheduleNewDialog(std::move(id), showNoBtn, std::move(text), std::move(yesText),
                               std::move(noText), std::move(okText), showButtons, showButtonsAfter);
}

void Main::ScheduleErrorDialog(std::string_view errorMsg, std::string id) {
    dialogs_.ScheduleErrorDialog(errorMsg, std::move(id));
}

void Main::ScheduleFatalErrorDialog(std::string_view errorMsg) {
    dialogs_.ScheduleFatalErrorDialog(errorMsg);
}

void Main::reportMissingScreen(std::string_view layout) {
    // A screen whose layout file was not there when the scene was built: the button says so
    // and the menu stays, rather than leaving the player in front of nothing.
    engine::Log::error("The screen layout " + std::string(layout) + ".json is missing.");
    ScheduleAlertDialog(formatText(Localize("screenMissingDialog"), {std::string(layout)}), {},
                        "screen-missing");
}

void Main::ScheduleAlertDialog(std::string text, std::string btnText, std::string id) {
    dialogs_.ScheduleAlertDialog(std::move(text), std::move(btnText), std::move(id));
}

void Main::ScheduleNoButtonAlertDialog(std::string text, std::string btnText,
                                       float showButtonsAfter, std::string id) {
    dialogs_.ScheduleNoButtonAlertDialog(std::move(text), std::move(btnText), showButtonsAfter,
                                         std::move(id));
}

// Null while the front entry is still waiting to be shown. Don't keep the pointer past
// closeFrontDialog, which takes that entry out.
const DialogData* Main::getCurrentlyShownDialogData() const {
    const UiRefsDialog* screen = dialogScreen();
    if (screen == nullptr || !screen->isShown()) {
        return nullptr;
    }
    return dialogs_.front();
}

bool Main::isModalShown() const {
    const auto shown = [](const UiRefs* screen) { return screen != nullptr && screen->isShown(); };
    return shown(dialogScreen()) || outOfCoinsShown() || shown(screens_.terms.get()) ||
           commercialBreakShown_ || shown(breakScreen_.get());
}

void Main::updateDialogs() {
    UiRefsDialog* screen = dialogScreen();
    if (dialogs_.empty() || screen == nullptr || screen->isShown()) {
        return;
    }
    // The texts go in before the screen is shown, so it doesn't open with those of the previous
    // dialog.
    screen->SetData(*dialogs_.front());
    screen->setIsShown(true);
    if (UiRefs* menu = mainMenuScreen(); menu != nullptr && menu->isShown()) {
        menu->setIsInteractable(false);
    }
}

std::optional<DialogData> Main::closeFrontDialog() {
    auto closed = dialogs_.takeFront();
    // The screen is hidden and the menu unlocked even when the queue had no entry to take.
    if (UiRefsDialog* screen = dialogScreen()) {
        screen->setIsShown(false);
    }
    // The dialog took the menu away when it appeared.
    if (UiRefs* menu = mainMenuScreen(); menu != nullptr && menu->isShown()) {
        menu->setIsInteractable(true);
    }
    return closed;
}

void Main::answerDialog(std::string_view buttonName) {
    // The entry leaves the queue before its action runs, because the action may schedule another
    // dialog, as the rating answer does.
    auto answered = closeFrontDialog();
    if (!answered) {
        return;
    }
    engine::Log::debug("Dialog '" + answered->Id + "' answered with " + std::string(buttonName));
    // Checked ahead of the other ids because here a no matters too, while OnButtonActionConfirmed
    // drops it.
    if (answered->Id == DAMAGED_GHOSTS_DIALOG) {
        answerDamagedGhosts(buttonName == UiRefsDialog::YES_BUTTON);
        return;
    }
    if (buttonName == UiRefsDialog::YES_BUTTON || buttonName == UiRefsDialog::NO_BUTTON) {
        OnButtonActionConfirmed(answered->Id, buttonName == UiRefsDialog::YES_BUTTON);
        return;
    }
    if (answered->Id == DialogQueue::FATAL_ERROR) {
        QuitGame();
    } else if (answered->Id == "version") {
        openLink(setup_.settings.UPDATE_LINK);
    } else if (answered->Id == "bikeShopIntro" || answered->Id == "crazyLevelsIntro" ||
               answered->Id == "eventsIntro") {
        markFeatureOnMainMenu(answered->Id);
    }
}

void Main::OnButtonActionConfirmed(std::string_view action, bool confirmed) {
    // A no stops before handleRegionAnswer is called; a yes that it handles skips the ids below.
    if (!confirmed || handleRegionAnswer(action)) {
        return;
    }
    if (action == "QuitDialog") {
        QuitGame();
    } else if (action == "BehindTheScenes") {
        openLink(setup_.settings.BEHIND_THE_SCENES_URL);
    } else if (action == "BuyBikeBtn") {
        onBuyBikeConfirmed();
    } else if (action == "store-rating") {
        // The rating is saved before the link opens, so it is kept even if the player doesn't come
        // back to the game.
        if (PlayerData* data = playerData()) {
            data->ratingDone = true;
            savePlayerData();
        }
        openLink(setup_.settings.RATE_LINK);
        ScheduleAlertDialog(Localize("rateThxDialog"), Localize("rateThxDialogOkBtn"));
    }
}

}  // namespace Trelvex
