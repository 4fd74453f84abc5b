#pragma once
#include <string>
#include <string_view>

#include "engine/scene/Object.h"
#include "game/core/UiRefs.h"

namespace engine {
class Label;
}  // namespace engine

namespace Trelvex {

// The screen over a replay: the replay's time against its total, the pause button, and three
// overlays: "tap to start" before the first touch, the pause overlay ("WatchResumeBtn",
// "WatchExitBtn") and the end overlay once the fastest ride has reached its finish. The pause
// button shows only while no overlay does. Main sets the fields every frame.
class UiRefsWatch final : public UiRefs {
public:
    static constexpr std::string_view EXIT_BUTTON = "WatchExitBtn";

    UiRefsWatch() { backButtonName = EXIT_BUTTON; }

    bool ShowStartOverlay = false;
    bool ShowPauseOverlay = false;
    bool ShowEndOverlay = false;
    float Time = 0.0f;
    float TimeTotal = 0.0f;
    // Whose ride is watched ("all" of a list: the fastest), shown on the start overlay.
    std::string DriverName;
    int RideCount = 1;

    void refresh();
    void LateUpdate() override { refresh(); }

    const std::string& timeText() const;

protected:
    void OnShowMe() override;

private:
    void bind();
    bool bound_ = false;
    engine::Handle<engine::Label> timeLbl_, totalLbl_, driverLbl_;
    engine::Handle<engine::GameObject> start_, pause_, end_, pauseBtnCtn_, timeCtn_;
};

}  // namespace Trelvex
