/*
 * Writes the account fields into their labels every frame, and turns the raw text of the name
 * field into a clean name when asked. The name is kept out of refresh, so the frame update never
 * overwrites what the player is typing.
 */
#include "game/ui/UiRefsManageAccountOverlay.h"

#include "engine/ui/InputField.h"
#include "game/ui/ScreenParts.h"

namespace Trelvex {

std::string UiRefsManageAccountOverlay::nameInputText() const {
    if (!NameInput) {
        return {};
    }
    std::string name;
    for (char c : NameInput->text()) {
        if (c != '\r' && c != '\n' && c != '\t') {
            name += c;
        }
    }
    // A non-space found here guarantees that the search from the end succeeds too: "  Al B " gives
    // first 2 and last 5, so four characters, "Al B".
    const size_t first = name.find_first_not_of(' ');
    if (first == std::string::npos) {
        return {};
    }
    return name.substr(first, name.find_last_not_of(' ') - first + 1);
}

void UiRefsManageAccountOverlay::setNameInput(const std::string& name) {
    if (NameInput) {
        NameInput->setText(name);
    }
}

void UiRefsManageAccountOverlay::refresh() {
    showPart(StatsCtn, ShowStats);
    writeText(SessionsLbl, text("accountSessions") + " " + std::to_string(Sessions));
    writeText(DaysLbl, text("accountDays") + " " + std::to_string(Days));
    writeText(CrashesLbl, text("accountCrashes") + " " + std::to_string(Crashes));
    showPartOf(LoadingLbl, !loadingText.empty());
    writeText(LoadingLbl, loadingText);
}

}  // namespace Trelvex
