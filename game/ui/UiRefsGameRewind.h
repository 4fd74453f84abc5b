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
// Play is offered only once the player has moved through the history at least once, so a
// stray tap cannot resume from the moment of the crash.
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
    float shownFor_ = 0.0f;
    float countShownFor_ = 0.0f;

    engine::Handle<engine::CanvasGroup> flash_;
    engine::Handle<engine::GameObject> buttons_;
    engine::Handle<engine::RectTransform> buttonsRect_;
    engine::Vec2 buttonsResting_{};
    engine::Handle<engine::Button> play_;
    engine::Handle<engine::GameObject> title_;
    engine::Handle<engine::GameObject> hint_;
    engine::Handle<engine::Label> count_;
    engine::Handle<engine::CanvasGroup> countGroup_;
    engine::Handle<engine::RectTransform> countRect_;
};

}  // namespace Trelvex
