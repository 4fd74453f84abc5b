/*
 * Keeps one message on screen and counts its time down in Update, hiding it when the time is used
 * up.
 */
#include "game/ui/UiRefsShortMessageOverlay.h"

#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "game/ui/ScreenParts.h"

namespace Trelvex {

void UiRefsShortMessageOverlay::ShowMessage(const std::string& message, bool isError,
                                            float autoHideDelay) {
    message_ = message;
    isError_ = isError;
    left_ = autoHideDelay;
    writeText(MessageLbl, message_);
    if (Panel) {
        Panel->color = isError ? errorColor : normalColor;
    }
    setIsShown(true);
}

void UiRefsShortMessageOverlay::Update() {
    // A delay of 0 or less never enters the countdown, so such a message stays.
    if (!isShown() || left_ <= 0.0f) {
        return;
    }
    // Real time: the message goes also while the ride is paused or slowed.
    left_ -= time().unscaledDeltaTime();
    if (left_ <= 0.0f) {
        // A frame usually overshoots, as 0.01 minus 0.016 does, so secondsLeft() is set back to 0.
        left_ = 0.0f;
        setIsShown(false);
    }
}

}  // namespace Trelvex
