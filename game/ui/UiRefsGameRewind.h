#pragma once
#include "engine/scene/Math.h"
#include "engine/scene/Object.h"
#include "game/core/GameEnums.h"
#include "game/ui/UiRefsGamePanel.h"

namespace engine {
class Button;
class CanvasGroup;
class Label;
class RectTransform;
}  // namespace engine

namespace Trelvex {

// The panel over the frozen ride while it is wound back: a white flash as it opens, the four
// scrub buttons ("InGameRewindBackwardBtn", "InGameRewindStopBtn", "InGameRewindForwardBtn",
// "InGameRewindPlayBtn") sliding in from below, and the countdown before the ride goes on.
// It opens already wound back to a moment worth going on from, with the ride clock of the
// moment shown and where it lies in the recorded window; Play is offered from then on (or,
// without such a moment, once the player has moved through the history), so a stray tap
// cannot resume from the moment of the crash. The countdown runs in its own plate at the top,
// clear of the rider.
class UiRefsGameRewind final : public UiRefsGamePanel {
public:
    static constexpr float FLASH_SECONDS = 0.3f;
    static constexpr float SLIDE_SECONDS = 0.5f;
    static constexpr float SLIDE_FROM_Y = -1000.0f;
    static constexpr float COUNT_SCALE_SECONDS = 1.0f;
    static constexpr float COUNT_FADE_DELAY = 0.3f;
    static constexpr float COUNT_FADE_SECONDS = 0.7f;

    void SetMode(GameRewindMode mode);
    // 0 or less hides the number and the title.
    void SetCountDown(int count);
    void ShowBtns(bool show);
    // The panel opens on a moment chosen for the player (set before it shows).
    void SetWoundBack(bool woundBack) { woundBack_ = woundBack; }
    // The ride clock of the moment shown and its place in the window (0 oldest, 1 newest).
    void SetTimeline(float rideSeconds, float along);
    float timelineAlong() const { return along_; }

    GameRewindMode mode() const { return mode_; }
    bool modeChangedAtLeastOnce() const { return modeChangedAtLeastOnce_; }
    bool playInteractable() const;
    int countDown() const { return counting_ ? previousCountDownValue_ : 0; }
    bool countingDown() const { return counting_; }

    void UpdatePanel(float unscaledDt) override;

protected:
    void bindParts() override;
    void OnShowMe() override;

private:
    GameRewindMode mode_ = GameRewindMode::None;
    bool modeChanged_ = false;
    bool modeChangedAtLeastOnce_ = false;
    int previousCountDownValue_ = -1;
    bool counting_ = false;
    bool woundBack_ = false;
    float along_ = 1.0f;
    float shownFor_ = 0.0f;
    float countShownFor_ = 0.0f;

    engine::Handle<engine::CanvasGroup> flash_;
    engine::Handle<engine::GameObject> buttons_;
    engine::Handle<engine::RectTransform> buttonsRect_;
    engine::Vec2 buttonsResting_{};
    engine::Handle<engine::Button> play_;
    engine::Handle<engine::GameObject> countPlate_;
    engine::Handle<engine::GameObject> hint_;
    engine::Handle<engine::GameObject> timeline_;
    engine::Handle<engine::Label> clock_;
    engine::Handle<engine::RectTransform> track_;
    engine::Handle<engine::RectTransform> fill_;
    engine::Handle<engine::RectTransform> marker_;
    engine::Handle<engine::Label> count_;
    engine::Handle<engine::CanvasGroup> countGroup_;
    engine::Handle<engine::RectTransform> countRect_;
};

}  // namespace Trelvex
