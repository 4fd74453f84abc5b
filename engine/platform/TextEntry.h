#pragma once
// A phone's browser opens its keyboard only for a real text box of the page, never for a
// canvas. So while a text field is edited there, the page lays one of its own over the field
// (web/page.js) and the field takes its text from that box; on the desktop typing reaches the
// game as text events and no box is used.
#include <string>

namespace engine {

// Whether the platform lays a text box over the edited field.
bool usesTextEntryBox();

// Shows the box over the screen rectangle (pixels, y up from the bottom edge) holding `text`,
// at most `limit` characters (0: no limit), and gives it the keyboard.
void openTextEntryBox(const std::string& text, float left, float bottom, float right, float top,
                      int limit);

// What the player did in the box since the last call.
struct TextEntryChange {
    bool changed = false;    // `text` is the box's text now
    bool finished = false;   // done (the keyboard's enter, or the box left)
    bool cancelled = false;  // escape: back to the text before
    std::string text;
};
TextEntryChange pollTextEntryBox();

void closeTextEntryBox();

}  // namespace engine
