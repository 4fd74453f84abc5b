#pragma once
#include <optional>
#include <string>

#include "engine/scene/Object.h"
#include "game/ui/UiRefsGamePanel.h"

namespace engine {
class Label;
}  // namespace engine

namespace Trelvex {

// The end of an event ride: the time (beside the difference to the old best), the rank the
// service gave, and a message while the ride is uploaded or when the upload failed. While a
// message shows the buttons wait; after a failure "InGameEventLevelFinishedResumeBtn" comes back
// so the player is never stuck. "InGameEventLevelFinishedRestartBtn" rides the event again.
class UiRefsGameEventLevelFinishedCtn final : public UiRefsGamePanel {
public:
    // Given by the in-game screen.
    float CurrentTime = 0.0f;
    std::optional<float> OldBestTime;
    int Rank = -1;           // shown when above 0
    std::string LoadingMsg;  // empty = no message
    std::string ErrorText;   // the reason of a failed upload

    // Only an old best this close is compared (a missing time is 999 or 9999).
    static constexpr float COMPARED_WITHIN_SECONDS = 800.0f;

    // The service's code and message of a failed upload; an event that has closed meanwhile
    // is said in the player's words.
    void ShowError(const std::string& error, const std::string& errorMessage);

    void UpdatePanel(float unscaledDt) override;

protected:
    void bindParts() override;
    void OnShowMe() override;

private:
    engine::Handle<engine::Label> time_;
    engine::Handle<engine::Label> rank_;
    engine::Handle<engine::Label> rankCaption_;
    engine::Handle<engine::Label> message_;
    engine::Handle<engine::Label> error_;
    engine::Handle<engine::Label> retries_;
    engine::Handle<engine::GameObject> restart_;
    engine::Handle<engine::GameObject> resume_;
};

}  // namespace Trelvex
