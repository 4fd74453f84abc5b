/*
 * Turns the different kinds of message into one DialogData form and queues them. The helpers fill
 * in ids, captions and button rules, then go through ScheduleNewDialog, which appends at the back
 * while takeFront removes at the front. Equal ids are not merged, so two errors take two places.
 */
#include "game/core/DialogQueue.h"

namespace Trelvex {

void DialogQueue::ScheduleNewDialog(std::string id, bool showNoBtn, std::string text,
                                    std::string yesText, std::string noText, std::string okText,
                                    bool showButtons, float showButtonsAfter) {
    dialogs_.push_back(DialogData{std::move(id), showNoBtn, std::move(text), std::move(yesText),
                                  std::move(noText), std::move(okText), showButtons,
                                  showButtonsAfter});
}

void DialogQueue::ScheduleErrorDialog(std::string_view errorMsg, std::string id) {
    // The false asks for a single button, so the yes and no captions stay empty.
    ScheduleNewDialog(id.empty() ? std::string(GENERIC_ERROR) : std::move(id), false,
                      formatText(texts_.Localize("genericErrorDialog"), {errorMsg}), {}, {},
                      texts_.Localize("genericErrorDialogOkBtn"), true, -1.0f);
}

void DialogQueue::ScheduleFatalErrorDialog(std::string_view errorMsg) {
    ScheduleNewDialog(std::string(FATAL_ERROR), false,
                      formatText(texts_.Localize("genericErrorDialog"), {errorMsg}), {}, {},
                      texts_.Localize("fatalErrorDialogOkBtn"), true, -1.0f);
}

void DialogQueue::ScheduleAlertDialog(std::string text, std::string btnText, std::string id) {
    ScheduleNewDialog(id.empty() ? std::string(GENERIC_ALERT) : std::move(id), false,
                      std::move(text), {}, {},
                      btnText.empty() ? texts_.Localize("ok") : std::move(btnText), true, -1.0f);
}

void DialogQueue::ScheduleNoButtonAlertDialog(std::string text, std::string btnText,
                                              float showButtonsAfter, std::string id) {
    // The one helper that passes false for showButtons, which brings the delay into play: 3 shows
    // the button after 3 seconds, -1 never.
    ScheduleNewDialog(
        id.empty() ? std::string(GENERIC_NO_BUTTON) : std::move(id), false, std::move(text), {}, {},
        btnText.empty() ? texts_.Localize("ok") : std::move(btnText), false, showButtonsAfter);
}

std::optional<DialogData> DialogQueue::takeFront() {
    if (dialogs_.empty()) {
        return std::nullopt;
    }
    // Moved out first because pop_front destroys the element. A pointer from front() dangles after
    // this call, though scheduling more dialogs leaves it valid.
    DialogData front = std::move(dialogs_.front());
    dialogs_.pop_front();
    return front;
}

}  // namespace Trelvex
