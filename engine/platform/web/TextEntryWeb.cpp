/*
 * Links the game's text entry to a box supplied by the page, through JavaScript functions embedded
 * with EM_JS. Opening and closing are passed straight on, while input comes back only when the
 * caller polls: first as flags, then, after a change, as text. Without a box, a poll reports
 * nothing.
 */
#include <emscripten.h>

#include <string>

#include "engine/platform/TextEntry.h"

namespace {

// The page's box (web/page.js, Module.trelvexTextBox); none on a page without it.
EM_JS(void, trelvex_text_open,
      (const char* text, float left, float bottom, float right, float top, int limit), {
          if (Module.trelvexTextBox)
              Module.trelvexTextBox.open(UTF8ToString(text), left, bottom, right, top, limit);
      });
EM_JS(int, trelvex_text_poll, (),
      { return Module.trelvexTextBox ? Module.trelvexTextBox.poll() : 0; });
// Copies the box's text (UTF-8, cut to `size` bytes with its end) and returns its whole length.
EM_JS(int, trelvex_text_value, (char* out, int size), {
    var text = Module.trelvexTextBox ? Module.trelvexTextBox.value() : '';
    stringToUTF8(text, out, size);
    return lengthBytesUTF8(text);
});
EM_JS(void, trelvex_text_close, (), {
    if (Module.trelvexTextBox)
        Module.trelvexTextBox.close();
});

}  // namespace

namespace engine {

bool usesTextEntryBox() {
    return true;
}

void openTextEntryBox(const std::string& text, float left, float bottom, float right, float top,
                      int limit) {
    trelvex_text_open(text.c_str(), left, bottom, right, top, limit);
}

TextEntryChange pollTextEntryBox() {
    TextEntryChange change;
    const int flags = trelvex_text_poll();
    // The flags are separate bits, so 3 means changed and finished in the same poll.
    change.changed = (flags & 1) != 0;
    change.finished = (flags & 2) != 0;
    change.cancelled = (flags & 4) != 0;
    if (change.changed) {
        std::string text(256, '\0');
        int length = trelvex_text_value(text.data(), static_cast<int>(text.size()));
        // stringToUTF8 keeps one byte for the terminating zero: 255 bytes of text fit the first
        // buffer, but 256 arrive cut and are read again into 257.
        if (length + 1 > static_cast<int>(text.size())) {
            text.assign(static_cast<size_t>(length) + 1, '\0');
            length = trelvex_text_value(text.data(), static_cast<int>(text.size()));
        }
        // Drops the terminator and unused padding, which would otherwise count as text.
        text.resize(static_cast<size_t>(length));
        change.text = std::move(text);
    }
    return change;
}

void closeTextEntryBox() {
    trelvex_text_close();
}

}  // namespace engine
