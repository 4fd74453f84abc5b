/*
 * Edits a single line of UTF-8 text, always at its end. Between beginEdit and endEdit, changes
 * arrive either from the event system as typed text and keys, or from the platform's text entry
 * box, polled in LateUpdate. Both routes drop line breaks, respect the character limit and end in
 * endEdit, which reports the text once per edit.
 */
#include "engine/ui/InputField.h"

#include "engine/platform/TextEntry.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// UTF-8 bytes after the first of a character have the form 10xxxxxx: 0xA9, the second byte of é,
// gives 0x80 here.
bool continuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

size_t codePoints(std::string_view s) {
    size_t n = 0;
    for (char c : s)
        if (!continuationByte(c))
            ++n;
    return n;
}

// The first `limit` code points of s.
std::string firstCodePoints(std::string_view s, size_t limit) {
    size_t n = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if (!continuationByte(s[i])) {
            // Cuts only where a new character starts. For "aéb" and a limit of 2 this is byte 3,
            // so é stays whole.
            if (n == limit)
                return std::string(s.substr(0, i));
            ++n;
        }
    }
    return std::string(s);
}

}  // namespace

void InputField::setText(std::string text) {
    text_ = characterLimit > 0 ? firstCodePoints(text, static_cast<size_t>(characterLimit))
                               : std::move(text);
    refreshLabels();
}

void InputField::beginEdit() {
    if (editing_ || !isInteractable())
        return;
    editing_ = true;
    before_ = text_;
    if (usesTextEntryBox()) {
        if (const RectTransform* rect = getComponent<RectTransform>()) {
            const auto corners = rect->screenCorners();
            openTextEntryBox(text_, corners[0].x, corners[0].y, corners[2].x, corners[2].y,
                             characterLimit);
        }
    }
}

void InputField::onTextInput(std::string_view utf8) {
    if (!editing_ || utf8.empty())
        return;
    std::string added;
    for (char c : utf8)
        if (c != '\n' && c != '\r')
            added += c;  // one line
    if (characterLimit > 0) {
        const size_t have = codePoints(text_);
        const size_t limit = static_cast<size_t>(characterLimit);
        if (have >= limit)
            return;
        // Only what still fits is added: with a limit of 5 and 3 characters present, "abcd" adds
        // "ab".
        added = firstCodePoints(added, limit - have);
    }
    if (added.empty())
        return;
    text_ += added;
    refreshLabels();
    if (onValueChanged)
        onValueChanged(text_);
}

void InputField::onEditKey(EditKey key) {
    if (!editing_)
        return;
    switch (key) {
        case EditKey::Backspace: {
            if (text_.empty())
                return;
            // Steps back to the first byte of the last character, so é loses both its bytes at
            // once.
            size_t cut = text_.size() - 1;
            while (cut > 0 && continuationByte(text_[cut])) --cut;
            text_.erase(cut);
            refreshLabels();
            if (onValueChanged)
                onValueChanged(text_);
            return;
        }
        case EditKey::Enter:
            endEdit();
            return;
        case EditKey::Escape:
            // Restored before endEdit, so onEndEdit reports the old text; onValueChanged is not
            // called for it.
            text_ = before_;
            refreshLabels();
            endEdit();
            return;
    }
}

void InputField::endEdit() {
    if (!editing_)
        return;
    // Cleared before the callback: if onEndEdit changes the selection, the endEdit from onDeselect
    // returns at once.
    editing_ = false;
    if (usesTextEntryBox())
        closeTextEntryBox();
    refreshLabels();
    if (onEndEdit)
        onEndEdit(text_);
}

void InputField::onPointerDown(const PointerEvent& event) {
    if (!isInteractable())
        return;
    // Typed text reaches only the selected object, so the field must be selected as well as
    // editing.
    if (event.system)
        event.system->setSelected(&gameObject());
    beginEdit();
}

void InputField::onSubmit(EventSystem& system) {
    (void)system;
    if (editing_)
        endEdit();
    else
        beginEdit();
}

void InputField::onDeselect() {
    endEdit();
}

void InputField::LateUpdate() {
    if (editing_ && usesTextEntryBox())
        takeFromTextEntryBox();
    refreshLabels();
}

void InputField::takeFromTextEntryBox() {
    const TextEntryChange change = pollTextEntryBox();
    // The comparison keeps onValueChanged quiet when the box reports text the field already has.
    if (change.changed && change.text != text_) {
        std::string text;
        for (char c : change.text)
            if (c != '\n' && c != '\r')
                text += c;
        setText(std::move(text));
        if (onValueChanged)
            onValueChanged(text_);
    }
    // Handled after the text, so a cancel also undoes what arrived with it, and it wins over a
    // finish.
    if (change.cancelled)
        onEditKey(EditKey::Escape);
    else if (change.finished)
        endEdit();
}

void InputField::refreshLabels() {
    std::string shown = text_;
    // A steady caret while editing: the player always sees where the typing goes (a blinking
    // one is away half the time, and the centred text would jump with it).
    if (editing_ && gameObject().activeInHierarchy())
        shown += '|';
    if (Label* l = textLabel.get()) {
        // Typed markup has to appear as the characters themselves.
        l->setRichText(false);
        l->setText(shown);
    }
    if (Label* p = placeholderLabel.get())
        p->setEnabled(text_.empty() && !editing_);
}

}  // namespace engine
