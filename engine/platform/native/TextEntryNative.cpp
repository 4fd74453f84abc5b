#include "engine/platform/TextEntry.h"

namespace engine {

// Typing reaches the game as the window's text events.
bool usesTextEntryBox() {
    return false;
}

void openTextEntryBox(const std::string&, float, float, float, float, int) {}

TextEntryChange pollTextEntryBox() {
    return {};
}

void closeTextEntryBox() {}

}  // namespace engine
