#pragma once
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "game/util/Localize.h"

namespace Trelvex {

// One modal message: what it is about (its answer is dispatched by this id), its text and
// buttons.
struct DialogData {
    std::string Id;
    bool ShowNoBtn = false;  // a yes/no pair instead of a single ok button
    std::string Text;
    std::string YesText;
    std::string NoText;
    std::string OkText;
    bool ShowButtons = true;
    // With ShowButtons clear: seconds of game time until the buttons appear; -1 = never.
    float ShowButtonsAfter = -1.0f;
};

// All modal messages wait here, first in first out, and are shown one at a time; the one at
// the front is on screen until a button answers it. Flows that run in callbacks can report to
// the player without knowing what is on screen.
class DialogQueue final {
public:
    static constexpr std::string_view GENERIC_ERROR = "generic-error";
    static constexpr std::string_view FATAL_ERROR = "fatal-error";
    static constexpr std::string_view GENERIC_ALERT = "generic-alert";
    static constexpr std::string_view GENERIC_NO_BUTTON = "generic-no-button";

    explicit DialogQueue(const Localization& texts) : texts_(texts) {}

    void ScheduleNewDialog(std::string id, bool showNoBtn, std::string text, std::string yesText,
                           std::string noText, std::string okText, bool showButtons,
                           float showButtonsAfter);
    // The generic error text with the message as {0}; an empty id means "generic-error".
    void ScheduleErrorDialog(std::string_view errorMsg, std::string id = {});
    // As the error dialog, but its button quits the game.
    void ScheduleFatalErrorDialog(std::string_view errorMsg);
    // A single button captioned btnText (the localised "ok" when empty).
    void ScheduleAlertDialog(std::string text, std::string btnText = {}, std::string id = {});
    // An alert whose button appears after showButtonsAfter seconds (never when negative).
    void ScheduleNoButtonAlertDialog(std::string text, std::string btnText, float showButtonsAfter,
                                     std::string id = {});

    bool empty() const { return dialogs_.empty(); }
    size_t size() const { return dialogs_.size(); }
    const std::deque<DialogData>& entries() const { return dialogs_; }
    const DialogData* front() const { return dialogs_.empty() ? nullptr : &dialogs_.front(); }
    // Removes the answered dialog; nothing when the queue is empty.
    std::optional<DialogData> takeFront();

private:
    const Localization& texts_;
    std::deque<DialogData> dialogs_;
};

}  // namespace Trelvex
