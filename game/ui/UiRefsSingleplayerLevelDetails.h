#pragma once
#include <array>
#include <string>

#include "engine/scene/Math.h"
#include "engine/scene/Object.h"
#include "game/core/UiRefs.h"
#include "game/ui/UiRefsLevelCompetition.h"

namespace engine {
class CanvasGroup;
class Label;
class RectTransform;
}  // namespace engine

namespace Trelvex {

// The details of the chosen level over its list: title, the player's best time, the three star
// times with their stars, the coin prize and the start ("SinglePlayerStartLevelBtn") and back
// ("LevelDetailsBackBtn") buttons. The competition panel (its area is kept, empty and hidden,
// for the online part) and the big watch button only show in the normal state; the reduced
// state (no driver or offline) moves the content to its reduced place.
class UiRefsSingleplayerLevelDetails final : public UiRefs {
public:
    enum class UiCtnState { Normal = 0, Reduced = 1 };
    static constexpr float NO_TIME_FROM = 600.0f;  // best times from here on are "not finished"
    static constexpr float UNREACHED_STAR_ALPHA = 0.3f;
    static constexpr std::string_view BEST_TIME_COLOR = "#3CCB5A";
    static constexpr std::string_view BACK_BUTTON = "LevelDetailsBackBtn";

    UiRefsSingleplayerLevelDetails() { backButtonName = BACK_BUTTON; }

    int Level = 1;
    float LocalPlayerBestTimeInSec = 999.0f;
    float Star0Time = 0.0f;  // one star, the slowest
    float Star1Time = 0.0f;
    float Star2Time = 0.0f;  // three stars
    int CoinRewardForWin = 0;
    bool ShowStartLevelBtn = true;
    bool ShowLoadingRaceAgainst = false;
    std::string BestLocalPlayerName;
    float PlayerBestTimeInSec = 999.0f;
    UiCtnState uiCtnState = UiCtnState::Normal;
    // Later parts: the time competition panel and the big watch button.
    bool ShowCompetition = false;
    bool ShowWatchTheBest = false;
    // The text shown while a ghost is fetched; empty: Localize("loading").
    std::string loadingText;

    // "Race against {0} ({1})" under the star times.
    void SetRaceAgainst(const std::string& name, float time);
    // Any other line there (empty: hidden).
    void SetRaceAgainstText(std::string text) { raceAgainst_ = std::move(text); }
    const std::string& raceAgainstText() const { return raceAgainst_; }

    // The two tabs of the competition panel ("TimeRaceBtn", "GlobalTimeHighscoreBtn").
    UiRefsSingleplayerLevelTimeCompetition timeCompetition;
    UiRefsSingleplayerLevelGlobalTimeCompetition globalTime;
    // What the panel's place says while there is no competition (offline, no driver yet).
    engine::Handle<engine::GameObject> OfflineHintCtn;

    engine::Handle<engine::Label> TitleLbl, BestTimeLbl, CoinRewardLbl, StartLbl, RaceAgainstLbl,
        LoadingLbl;
    std::array<engine::Handle<engine::Label>, 3> StarTimeLbls;  // one, two, three stars
    // The star icons of each line, faded while the best time has not reached that line.
    std::array<engine::Handle<engine::CanvasGroup>, 3> StarImgs;
    engine::Handle<engine::GameObject> BestTimeCtn, CoinRewardCtn, StartBtn, CompetitionCtn,
        WatchTheBestBigBtn, RaceAgainstCtn;
    engine::Handle<engine::RectTransform> ContentCtn;
    engine::Vec2 normalPosition;
    engine::Vec2 reducedPosition;

    void refresh();
    void LateUpdate() override { refresh(); }

protected:
    void OnShowMe() override;
    void OnHideMe() override;

private:
    std::string raceAgainst_;
    bool startWasShown_ = false;
};

}  // namespace Trelvex
