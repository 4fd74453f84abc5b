#pragma once
#include <optional>

#include "engine/scene/Object.h"
#include "game/ui/UiRefsGamePanel.h"

namespace engine {
class Label;
}

namespace Trelvex {

// The pause panel: the level, its three star times and the best time, and the buttons to
// resume ("InGamePauseResumeBtn"), restart ("InGamePauseRestartBtn") and leave
// ("InGamePauseExitBtn"); the rewarded-video offer ("RewardedVideoBtn") while one is offered.
class UiRefsGamePauseCtn final : public UiRefsGamePanel {
public:
    float Star0Time = 0.0f;  // one star, the slowest
    float Star1Time = 0.0f;
    float Star2Time = 0.0f;         // three stars
    std::optional<float> BestTime;  // 999 = no time yet
    bool ShowRetryAds = false;

    void UpdatePanel(float unscaledDt) override;

protected:
    void bindParts() override;

private:
    engine::Handle<engine::Label> level_;
    engine::Handle<engine::Label> best_;
    engine::Handle<engine::Label> starTime_[3];
    engine::Handle<engine::GameObject> advert_;
};

}  // namespace Trelvex
