// The controller's side of the controls: it holds them, feeds them the frame and acts on the
// menu keys. The logic itself lives in game/input.
#include "engine/input/InputState.h"
#include "engine/scene/World.h"
#include "engine/ui/EventSystem.h"
#include "game/core/LevelRun.h"
#include "game/core/Main.h"
#include "game/core/UiRefsDialog.h"
#include "game/input/ControlInput.h"
#include "game/input/MainControls.h"
#include "game/input/MenuNavigation.h"
#include "game/ui/UiRefsHandPostureHint.h"
#include "game/ui/UiRefsStoreDecorations.h"

namespace Trelvex {
namespace {

// How long after a finger lifts a swallowed button release stops being swallowed.
constexpr float kButtonUpCancelationReset = 0.1f;

}  // namespace

MainControls& Main::controls() {
    if (!controls_) {
        controls_ = std::make_unique<MainControls>(setup_.input, setup_.preferences);
        controls_->control().setHooks({
            .state = [this] { return State_; },
            .scheme = [this] { return ControlScheme; },
            .ignoreInput = [this] { return ignoreInput; },
            .onGameTap =
                [this] {
                    // The finger that closes the hand-posture hint has not started the ride.
                    if (!screens_.handPosture || !screens_.handPosture->isShown()) {
                        setGameFirstTapHappened(true);
                    }
                },
            .onWatchTap = [this] { watchFirstTapHappened = true; },
        });
    }
    return *controls_;
}

ControlInput& Main::controlInput() {
    return controls().control();
}

BikeControls& Main::bikeControls() {
    return controls().control().controls();
}

void Main::OnPointerDown(engine::GameObject* target, engine::Vec2 position) {
    OnPointerDownExtended(target != nullptr ? target->name() : std::string(), target, position);
}

void Main::OnPointerUp(engine::GameObject* target, engine::Vec2 position) {
    OnPointerUpExtended(target != nullptr ? target->name() : std::string(), target, position);
}

bool Main::handleDriveButtonPress(std::string_view name) {
    return controlInput().OnDriveButtonDown(name);
}

bool Main::handleDriveButtonRelease(std::string_view name) {
    return controlInput().OnDriveButtonUp(name);
}

void Main::InputUpdate() {
    MainControls& c = controls();
    c.bind(world());
    if (ignoreInput) {
        return;
    }
    const engine::InputState* input = setup_.input;
    if (input != nullptr) {
        c.devices().update(*input);
        for (const engine::Touch& touch : input->touches()) {
            if (touch.phase == engine::TouchPhase::Ended && delayed_) {
                // Real seconds, so that a release swallowed while paused is let go as well.
                delayed().ExecuteDelayed(
                    this, [this] { ignoreNextButtonSelectedOrButtonUpEvent = false; },
                    kButtonUpCancelationReset, "ResetButtonUpCancelation", true);
            }
        }
    }
    engine::EventSystem* events = events_.get();
    c.highlight().update(events != nullptr ? events->selected() : nullptr, c.devices().lastUsed(),
                         c.highlightObject());
    c.control().InputUpdate();
    // Keys typed into a text field (the highscore name) are not the panel's keys.
    const bool typing = events_ && events_->isEditingText();
    // A commercial break covers the ride's panels; their keys wait for it as the buttons do.
    if (input != nullptr && !stateChanged_ && !typing && !commercialBreakInterrupts()) {
        rideKeys(*input);
    }
    if (State_ != State::Menu || input == nullptr) {
        return;
    }
    // A commercial break is in front of any dialog: Enter works its selected button.
    const bool dialogShown =
        getCurrentlyShownDialogData() != nullptr && !commercialBreakInterrupts();
    if (submitPressed(*input)) {
        if (dialogShown) {
            runMenuCommand(onSubmitPressed(menuView()));
        } else if (events != nullptr && !events->isEditingText()) {
            events->submit();
        }
    } else if (events != nullptr && !dialogShown) {
        navigateSelection(*events, *input);
    }
    // Nor do the back and tab keys reach what lies behind it.
    if (commercialBreakInterrupts()) {
        return;
    }
    if (cancelPressed(*input)) {
        OnCancelPressed();
    }
    if (tabPressed(*input)) {
        runMenuCommand(onTabPressed(menuView()));
    }
}

void Main::rideKeys(const engine::InputState& input) {
    ControlInput& control = controlInput();
    // The keys stand for the buttons of the panel that is up, as a click on them would.
    auto click = [this](std::string_view button) {
        OnPointerDownExtended(button, nullptr, {});
        OnPointerUpExtended(button, nullptr, {});
    };
    const LevelRun& run = *ride_;
    if (State_ == State::Game && run.gameInitialized) {
        if (!run.gameFirstTapHappened && submitPressed(input)) {
            click("InGameStartLevelBtn");
        } else if (control.wasPausePressed()) {
            click(run.gamePaused ? "InGamePauseResumeBtn" : "InGamePauseBtn");
        } else if (control.wasRestartPressed()) {
            click("InGamePauseRestartBtn");
        }
    } else if (State_ == State::GameOver && control.wasRestartPressed()) {
        click("InGameRestartBtn");
    } else if (State_ == State::LevelFinished && control.wasRestartPressed()) {
        click("InGameLevelFinishedRestartBtn");
    } else if (State_ == State::LevelFinished && submitPressed(input)) {
        click("InGameLevelFinishedResumeBtn");
    }
}

MenuView Main::menuView() const {
    MenuView view;
    if (const DialogData* shown = getCurrentlyShownDialogData()) {
        view.dialogShown = true;
        // The screen knows whether delayed buttons have appeared yet.
        const UiRefsDialog* screen = dialogScreen();
        view.dialogShowButtons = screen != nullptr ? screen->showButtons : shown->ShowButtons;
        view.dialogShowNoBtn = screen != nullptr ? screen->showNoBtn : shown->ShowNoBtn;
    }
    view.hatStoreShown = hatStore() != nullptr && hatStore()->isShown();
    // The out-of-coins dialog over the store is answered first (it is on top of the stack).
    view.bikeStoreShown = storeBikesShown() && !outOfCoinsShown();
    view.backButtonTop = std::string(backButtons_.top());
    return view;
}

void Main::askToQuit() {
    // Asked once, however often the player presses before answering.
    for (const DialogData& waiting : dialogs_.entries()) {
        if (waiting.Id == "QuitDialog") {
            return;
        }
    }
    ScheduleNewDialog("QuitDialog", true, Localize("quitDialog"), Localize("yes"), Localize("no"),
                      {}, true, -1.0f);
}

void Main::runMenuCommand(const MenuCommand& command) {
    if (command.askQuit) {
        askToQuit();
    }
    if (!command.button.empty()) {
        OnPointerDownExtended(command.button, nullptr, {});
        if (command.release) {
            OnPointerUpExtended(command.button, nullptr, {});
        }
    }
    if (command.clearIgnoreNextButtonUp) {
        ignoreNextButtonSelectedOrButtonUpEvent = false;
    }
}

}  // namespace Trelvex
