#pragma once
#include <string>

namespace engine {
class EventSystem;
class InputState;
}  // namespace engine

namespace Trelvex {

// What keyboard and controller navigation in the menu needs to know of the screens.
struct MenuView {
    bool dialogShown = false;
    bool dialogShowButtons = false;
    bool dialogShowNoBtn = false;
    bool bikeStoreShown = false;
    bool eventsShown = false;
    bool hatStoreShown = false;
    bool eventDetailsShown = false;
    // The top of the back-button stack; empty when the stack is.
    std::string backButtonTop;
    // The details of the selected level (career or crazy list) and, in them, the global time
    // competition panel.
    bool levelDetailsShown = false;
    bool timeRacePanelShown = false;
};

// What a menu key asks for: press (and, for Cancel and Tab, release) a button by name, or ask
// whether to quit.
struct MenuCommand {
    std::string button;
    bool release = false;
    bool askQuit = false;
    // Clear ignoreNextButtonSelectedOrButtonUpEvent afterwards.
    bool clearIgnoreNextButtonUp = false;

    bool empty() const { return button.empty() && !askQuit && !clearIgnoreNextButtonUp; }
};

MenuCommand onSubmitPressed(const MenuView& view);
MenuCommand onCancelPressed(const MenuView& view);
MenuCommand onTabPressed(const MenuView& view);

// The menu keys: Return, keypad Enter or a controller's A submit; Escape, the back key or a
// controller's B or Back cancel; Tab switches panels.
bool submitPressed(const engine::InputState& input);
bool cancelPressed(const engine::InputState& input);
bool tabPressed(const engine::InputState& input);

// Moves the UI's selection with the arrow keys or a controller's pad, one step per press.
// Nothing moves while a text field is being edited.
void navigateSelection(engine::EventSystem& events, const engine::InputState& input);

}  // namespace Trelvex
