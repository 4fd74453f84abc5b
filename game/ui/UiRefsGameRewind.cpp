/*
 * Runs the panel shown while a ride is wound back. The setters keep the mode, the countdown and
 * the place in the history, and write texts and visibility at once. UpdatePanel turns elapsed
 * unscaled time into the flash, the slide of the buttons, the shrinking number and the state of
 * the play button. The setters that touch parts call ensureBound first, so they work before the
 * panel opens, and OnShowMe restarts the one timer that flash and slide share.
 */
#include "game/ui/UiRefsGameRewind.h"

#include <algorithm>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/ScreenParts.h"
#include "game/util/Utils.h"

namespace Trelvex {

void UiRefsGameRewind::bindParts() {
    engine::GameObject* flash = partObject("WhiteFlashImg");
    flash_ = flash != nullptr ? flash->getComponent<engine::CanvasGroup>() : nullptr;
    buttons_ = partObject("BtnCtn");
    buttonsRect_ = buttons_ ? buttons_->getComponent<engine::RectTransform>() : nullptr;
    // Every frame of the slide is computed from this position, so it has to be read while the
    // buttons still stand in their resting place.
    if (buttonsRect_) {
        buttonsResting_ = buttonsRect_->anchoredPosition;
    }
    play_ = part<engine::Button>("InGameRewindPlayBtn");
    countPlate_ = partObject("CountdownCtn");
    hint_ = partObject("RewindHintCtn");
    timeline_ = partObject("RewindTimeCtn");
    clock_ = part<engine::Label>("RewindClockLbl");
    track_ = part<engine::RectTransform>("RewindTimelineCtn");
    fill_ = part<engine::RectTransform>("RewindTimelineFillImg");
    marker_ = part<engine::RectTransform>("RewindTimelineMarkerImg");
    count_ = part<engine::Label>("CountdownLbl");
    countGroup_ = part<engine::CanvasGroup>("CountdownLbl");
    countRect_ = part<engine::RectTransform>("CountdownLbl");
}

void UiRefsGameRewind::OnShowMe() {
    ensureBound();
    previousCountDownValue_ = -1;
    modeChangedAtLeastOnce_ = false;
    shownFor_ = 0.0f;
    // No number until the countdown starts (one set before the panel opens stays).
    showPart(countPlate_, counting_);
    showPartOf(count_, counting_);
    // The panel opens on its own flash and slide, not the panels' common one.
    UiRefs::OnShowMe();
}

void UiRefsGameRewind::SetMode(GameRewindMode mode) {
    // Only a different mode counts as a change, so repeating the current one does not unlock Play.
    if (mode != mode_) {
        mode_ = mode;
        modeChanged_ = true;
        modeChangedAtLeastOnce_ = true;
    }
}

// Needs both a reason to trust the moment shown (a mode change since opening, or a moment chosen
// beforehand) and a scrubbing mode. With mode None the button stays off even when the panel opened
// wound back.
bool UiRefsGameRewind::playInteractable() const {
    return (modeChangedAtLeastOnce_ || woundBack_) &&
           (mode_ == GameRewindMode::Backward || mode_ == GameRewindMode::Stop ||
            mode_ == GameRewindMode::Forward);
}

void UiRefsGameRewind::SetCountDown(int count) {
    ensureBound();
    const bool shown = count > 0;
    counting_ = shown;
    showPart(countPlate_, shown);
    showPartOf(count_, shown);
    writeText(count_, shown ? std::to_string(count) : std::string());
    // The same number may be set again and again while it counts; only a new one restarts the
    // animation, otherwise it would never shrink.
    if (shown && count != previousCountDownValue_) {
        previousCountDownValue_ = count;
        countShownFor_ = 0.0f;  // the new number starts its own shrink and fade
    }
}

void UiRefsGameRewind::ShowBtns(bool show) {
    ensureBound();
    showPart(buttons_, show);
    showPart(hint_, show);
    showPart(timeline_, show);
}

void UiRefsGameRewind::SetTimeline(float rideSeconds, float along) {
    ensureBound();
    along_ = std::clamp(along, 0.0f, 1.0f);
    writeText(clock_, Utils::formatRaceTime(rideSeconds));
    if (track_ == nullptr) {
        return;
    }
    // The width is read on each call, so fill and marker follow a resized track. With a track 400
    // wide and along at 0.25, both get 100.
    const float width = track_->rect().width;
    if (fill_ != nullptr) {
        fill_->sizeDelta.x = width * along_;
    }
    if (marker_ != nullptr) {
        marker_->anchoredPosition.x = width * along_;
    }
}

void UiRefsGameRewind::UpdatePanel(float unscaledDt) {
    ensureBound();
    if (!isShown()) {
        return;
    }
    shownFor_ += unscaledDt;
    countShownFor_ += unscaledDt;
    if (flash_) {
        flash_->alpha = 1.0f - std::clamp(shownFor_ / FLASH_SECONDS, 0.0f, 1.0f);
    }
    if (buttonsRect_) {
        const float slid = std::clamp(shownFor_ / SLIDE_SECONDS, 0.0f, 1.0f);
        // Quadratic ease-out, fast at first and slow at the end. After 0.25 s slid is 0.5 and
        // eased 0.75, which leaves the buttons 250 units below their resting place.
        const float eased = 1.0f - (1.0f - slid) * (1.0f - slid);
        buttonsRect_->anchoredPosition = {buttonsResting_.x,
                                          buttonsResting_.y + SLIDE_FROM_Y * (1.0f - eased)};
    }
    if (countRect_ && previousCountDownValue_ > 0) {
        // The number shrinks from full size to 0.6 over one second, and its fade starts 0.3 s
        // later than the shrinking. At 0.65 s the scale is 0.74 and the alpha 0.5.
        const float s = std::clamp(countShownFor_ / COUNT_SCALE_SECONDS, 0.0f, 1.0f);
        const float scale = 1.0f - 0.4f * s;
        countRect_->gameObject().transform().setLocalScale({scale, scale, 1.0f});
        if (countGroup_) {
            countGroup_->alpha =
                1.0f -
                std::clamp((countShownFor_ - COUNT_FADE_DELAY) / COUNT_FADE_SECONDS, 0.0f, 1.0f);
        }
    }
    if (play_) {
        play_->interactable = playInteractable();
    }
    modeChanged_ = false;
}

}  // namespace Trelvex
