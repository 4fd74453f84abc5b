#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/scene/Object.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Label;

enum class EditKey { Backspace, Enter, Escape };

// Takes typed text while it is being edited; the event system routes text and edit keys to
// the selected element when it is one of these.
class ITextInputHandler {
public:
    virtual ~ITextInputHandler() = default;
    virtual bool isEditing() const = 0;
    virtual void onTextInput(std::string_view utf8) = 0;
    virtual void onEditKey(EditKey key) = 0;
    virtual void endEdit() = 0;
};

// A one-line text entry. A press or a submit starts editing; Enter, a press elsewhere or a
// change of selection ends it and reports the text through onEndEdit; Escape restores the
// text it had before and reports that.
class InputField final : public Selectable,
                         public IPointerHandler,
                         public ISubmitHandler,
                         public ITextInputHandler {
public:
    Handle<Label> textLabel;         // shows the text (rich text is switched off on it)
    Handle<Label> placeholderLabel;  // shown while the text is empty
    int characterLimit = 0;          // in characters (code points); 0 = none
    std::function<void(const std::string&)> onEndEdit;
    std::function<void(const std::string&)> onValueChanged;

    const std::string& text() const { return text_; }
    // Sets the text without callbacks (cut to the limit).
    void setText(std::string text);

    void beginEdit();
    bool isEditing() const override { return editing_; }
    void onTextInput(std::string_view utf8) override;
    void onEditKey(EditKey key) override;
    void endEdit() override;

    void onPointerDown(const PointerEvent& event) override;
    void onSubmit(EventSystem& system) override;
    void onDeselect() override;
    void LateUpdate() override;

private:
    void refreshLabels();
    // A phone's browser types into a box of the page over the field (engine/platform/TextEntry.h).
    void takeFromTextEntryBox();
    std::string text_;
    std::string before_;
    bool editing_ = false;
};

}  // namespace engine
