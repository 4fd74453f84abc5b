/*
 * Draws the details of one level from the fields set by its owner, every frame while they may
 * change. The content falls into independent blocks: best time, coin prize, start button, star
 * times, competition panel and ghost line, each shown or hidden by its own condition. Opening
 * resets the focus memory and refreshes before the animation starts, so the first visible frame is
 * already filled.
 */
#include "game/ui/UiRefsSingleplayerLevelDetails.h"

#include <string>

#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/ScreenParts.h"
#include "game/util/Localize.h"
#include "game/util/Utils.h"

namespace Trelvex {

// The line is put together here once, in the language of this moment; refresh only displays the
// stored string.
void UiRefsSingleplayerLevelDetails::SetRaceAgainst(const std::string& name, float time) {
    raceAgainst_ = formatText(text("raceAgainst"), {name, Utils::formatRaceTime(time)});
}

void UiRefsSingleplayerLevelDetails::refresh() {
    writeText(TitleLbl, text("levelSelectLevel") + " " + std::to_string(Level));
    // A best time of 599.9 is shown; 600 or the default 999 hides the line.
    const bool hasBest = LocalPlayerBestTimeInSec < NO_TIME_FROM;
    showPart(BestTimeCtn, hasBest);
    if (hasBest) {
        writeText(BestTimeLbl, text("levelSelectYourBestTime") +
                                   "\n<color=" + std::string(BEST_TIME_COLOR) + ">" +
                                   Utils::formatRaceTime(LocalPlayerBestTimeInSec) + "</color>");
    }
    writeText(StartLbl, text("levelSelectStart"));
    showPart(CoinRewardCtn, CoinRewardForWin > 0);
    if (CoinRewardForWin > 0) {
        writeText(CoinRewardLbl, formatText(text("WinCoins"), {std::to_string(CoinRewardForWin)}));
    }
    showPart(StartBtn, ShowStartLevelBtn);
    // Only the change from hidden to shown takes the focus. Doing it every frame would pull the
    // selection back from any other button.
    if (ShowStartLevelBtn && !startWasShown_ && StartBtn) {
        // The start button takes the focus when it appears.
        if (auto* events = world().findObjectOfType<engine::EventSystem>()) {
            events->setSelected(StartBtn.get());
        }
    }
    startWasShown_ = ShowStartLevelBtn;
    const float times[3] = {Star0Time, Star1Time, Star2Time};
    for (size_t i = 0; i < 3; ++i) {
        writeText(StarTimeLbls[i], Utils::formatRaceTime(times[i]));
        if (StarImgs[i]) {
            // Matching a star time exactly earns the star. A best of 42 against 60, 45 and 40
            // leaves the first two icons full and fades the third.
            StarImgs[i]->alpha = LocalPlayerBestTimeInSec <= times[i] ? 1.0f : UNREACHED_STAR_ALPHA;
        }
    }
    const bool normal = uiCtnState == UiCtnState::Normal;
    showPart(CompetitionCtn, normal && ShowCompetition);
    // The exact opposite of the condition above, so the panel and the hint never show together.
    showPart(OfflineHintCtn, !(normal && ShowCompetition));
    if (normal && ShowCompetition) {
        timeCompetition.refresh();
        globalTime.refresh();
    }
    showPart(WatchTheBestBigBtn, normal && ShowWatchTheBest && !ShowCompetition);
    if (ContentCtn) {
        ContentCtn->anchoredPosition = normal ? normalPosition : reducedPosition;
    }
    showPart(RaceAgainstCtn, !raceAgainst_.empty() || ShowLoadingRaceAgainst);
    // While loading, the container stays open but its own text is blanked to make room for the
    // loading label.
    writeText(RaceAgainstLbl, ShowLoadingRaceAgainst ? std::string() : raceAgainst_);
    showPart(engine::Handle<engine::GameObject>(LoadingLbl ? &LoadingLbl->gameObject() : nullptr),
             ShowLoadingRaceAgainst);
    if (ShowLoadingRaceAgainst) {
        writeText(LoadingLbl, loadingText.empty() ? text("loading") : loadingText);
    }
}

void UiRefsSingleplayerLevelDetails::OnShowMe() {
    // Must come before refresh, which otherwise would see the button as already shown from last
    // time and not give it the focus.
    startWasShown_ = false;
    refresh();
    UiRefs::OnShowMe();
    showAnimated(0.3f, -100.0f);
}

void UiRefsSingleplayerLevelDetails::OnHideMe() {
    hideAnimated(0.2f);
}

}  // namespace Trelvex
