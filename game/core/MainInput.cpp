// The controller's side of the controls: it holds them, feeds them the frame and acts on the
// menu keys. The logic itself lives in game/input.
#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "engine/input/InputState.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/core/LevelRun.h"
#include "game/core/Main.h"
#include "game/core/UiRefsDialog.h"
#include "game/input/ControlInput.h"
#include "game/input/MainControls.h"
#include "game/input/MenuNavigation.h"
#include "game/ui/UiRefsHandPostureHint.h"
#include "game/ui/UiRefsStoreDecorations.h"
#include "game/util/Localize.h"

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
        rideStartTaps(*input);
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
    const bool hintShown = screens_.handPosture && screens_.handPosture->isShown();
    const bool startKey = submitPressed(input) || input.keyPressed(engine::Key::Space);
    if (State_ == State::Game && run.gameInitialized && hintShown) {
        // The hint is in front: its button takes the key, and the ride waits for the next.
        if (startKey) {
            click(UiRefsHandPostureHint::OK_BUTTON);
        }
    } else if (State_ == State::Game && run.gameInitialized) {
        if (!run.gameFirstTapHappened && startKey) {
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

void Main::rideStartTaps(const engine::InputState& input) {
    const LevelRun& run = *ride_;
    if (State_ != State::Game || !run.gameInitialized || run.gameFirstTapHappened ||
        events_ == nullptr || getCurrentlyShownDialogData() != nullptr ||
        (screens_.handPosture && screens_.handPosture->isShown())) {
        return;
    }
    for (const engine::Touch& touch : input.touches()) {
        if (touch.phase != engine::TouchPhase::Began) {
            continue;
        }
        const std::vector<engine::UiHit> hits = events_->raycastAll(touch.position);
        const engine::GameObject* button = nullptr;
        for (const engine::GameObject* o = hits.empty() ? nullptr : hits.front().object;
             o != nullptr && button == nullptr; o = o->parent()) {
            if (o->getComponent<engine::Button>() != nullptr) {
                button = o;
            }
        }
        // The start panel and the drive buttons start it as well; the header's buttons and
        // anything else that is a button of its own do only what they say.
        static constexpr std::string_view kStarters[] = {
            "InGameStartLevelBtn", "InGameSpeedUpBtn",   "InGameBrakeBtn",     "InGameBoostBtn",
            "InGameTiltLeftBtn",   "InGameTiltRightBtn", "InGameDragToTiltBtn"};
        const bool starts = button == nullptr ||
                            std::find(std::begin(kStarters), std::end(kStarters), button->name()) !=
                                std::end(kStarters);
        if (starts) {
            setGameFirstTapHappened(true);
            return;
        }
    }
}

std::string Main::drivingKeysText() {
    SettingsProvider& settings = controls().settings();
    auto bound = [&settings](std::string_view key) {
        const KeyCombinationSetting* s = settings.GetKeyCombinationSetting(key);
        return s != nullptr ? s->value() : std::string();
    };
    const std::string keys[] = {bound("keyboard.speed"), bound("keyboard.brake"),
                                bound("keyboard.left"),  bound("keyboard.leftAlt"),
                                bound("keyboard.right"), bound("keyboard.rightAlt"),
                                bound("keyboard.boost")};
    return formatText(Localize("handPostureKeys"),
                      {keys[0], keys[1], keys[2], keys[3], keys[4], keys[5], keys[6]});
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
    // Where the game cannot end itself (a browser tab) there is nothing to ask.
    if (command.askQuit && setup_.quit) {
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
