/*
 * Turns menu key presses into commands and moves the selection. The onSubmitPressed,
 * onCancelPressed and onTabPressed functions read nothing but the MenuView and press nothing
 * themselves: they return a MenuCommand that names a button or asks to quit, for the caller to
 * carry out. The submitPressed, cancelPressed and tabPressed checks tell the caller from the input
 * state when to ask for one. Arrow keys and the pad take another path, straight from the input
 * state to the event system.
 */
#include "game/input/MenuNavigation.h"

#include "engine/input/InputState.h"
#include "engine/ui/EventSystem.h"

namespace Trelvex {

MenuCommand onSubmitPressed(const MenuView& view) {
    MenuCommand command;
    // A dialog shown without buttons names none here, yet the clear flag below is still set, so
    // the command does not count as empty.
    if (view.dialogShown && view.dialogShowButtons) {
        command.button = view.dialogShowNoBtn ? "DialogYesBtn" : "DialogOkBtn";
    }
    command.clearIgnoreNextButtonUp = view.dialogShown;
    return command;
}

MenuCommand onCancelPressed(const MenuView& view) {
    MenuCommand command;
    command.release = true;
    // The order of the tests is the priority. A dialog comes before the screens, and one without
    // buttons swallows Cancel: no button is named and askQuit stays false, so empty() is true
    // although release is set.
    if (view.dialogShown) {
        if (view.dialogShowButtons) {
            command.button = view.dialogShowNoBtn ? "DialogNoBtn" : "DialogOkBtn";
        }
    } else if (view.bikeStoreShown) {
        command.button = "StoreBikesBackBtn";
    } else if (view.eventsShown) {
        command.button = "EventsBackBtn";
    } else if (view.hatStoreShown) {
        command.button = "StoreDecorationsBackBtn";
    } else if (view.eventDetailsShown) {
        command.button = "EventDetailsBackBtn";
    } else if (!view.backButtonTop.empty()) {
        command.button = view.backButtonTop;
    } else {
        command.askQuit = true;
    }
    return command;
}

MenuCommand onTabPressed(const MenuView& view) {
    MenuCommand command;
    if (view.levelDetailsShown) {
        command.button = view.timeRacePanelShown ? "TimeRaceBtn" : "GlobalTimeHighscoreBtn";
        command.release = true;
    }
    return command;
}

bool submitPressed(const engine::InputState& input) {
    return input.keyPressed(engine::Key::Return) || input.keyPressed(engine::Key::KeypadEnter) ||
           input.controllerButtonPressed(engine::ControllerButton::A);
}

bool cancelPressed(const engine::InputState& input) {
    return input.cancelPressed();
}

bool tabPressed(const engine::InputState& input) {
    return input.keyPressed(engine::Key::Tab);
}

void navigateSelection(engine::EventSystem& events, const engine::InputState& input) {
    if (events.isEditingText()) {
        return;
    }
    using engine::ControllerButton;
    using engine::Key;
    using engine::MoveDirection;
    struct Way {
        Key key;
        ControllerButton pad;
        MoveDirection direction;
    };
    static constexpr Way kWays[] = {
        {Key::Left, ControllerButton::DPadLeft, MoveDirection::Left},
        {Key::Right, ControllerButton::DPadRight, MoveDirection::Right},
        {Key::Up, ControllerButton::DPadUp, MoveDirection::Up},
        {Key::Down, ControllerButton::DPadDown, MoveDirection::Down},
    };
    for (const Way& way : kWays) {
        // The first match in table order wins and ends the search, so Left and Up pressed in the
        // same frame move left only.
        if (input.keyPressed(way.key) || input.controllerButtonPressed(way.pad)) {
            events.move(way.direction);
            return;
        }
    }
}

}  // namespace Trelvex
