/*
 * Writes the event's fields to the screen on each LateUpdate. While loading, the content is hidden
 * and either the spinner or an error shows.
 */
#include "game/ui/UiRefsEventDetails.h"

#include "game/ui/ScreenParts.h"

namespace Trelvex {

// An empty error means still waiting. A text stops the spinner and, if the event is running,
// offers the local start.
void UiRefsEventDetails::ShowLoading(bool show, std::string error) {
    loading_ = show;
    error_ = std::move(error);
}

void UiRefsEventDetails::refresh() {
    writeText(TitleLbl, title);
    showPart(LoadingCtn, loading_);
    showPart(Spinner, loading_ && error_.empty());
    writeText(LoadingLbl, error_);
    const bool content = !loading_;
    showPartOf(EndLbl, content);
    writeText(EndLbl, endText);
    for (auto& ctn : TopCtns) {
        showPart(ctn, content);
    }
    // One index serves the places and both label arrays because all have nine entries; their sizes
    // must change together.
    for (size_t i = 0; i < top.size(); ++i) {
        writeText(PlaceTimeLbls[i], top[i].time);
        writeText(PlaceNameLbls[i], top[i].name);
    }
    for (size_t i = 0; i < prizes.size(); ++i) {
        writeText(PrizeLbls[i], prizes[i]);
    }
    showPart(PlayerCtn, content);
    showPart(NoRankCtn, rank <= 0);
    writeText(NoRankLbl, noRankText);
    // Ranks count from 1, so 0 or less blanks the player's values; rank 3 reads "3.".
    writeText(YourTimeLbl, rank > 0 ? yourTime : std::string());
    writeText(YourRankLbl, rank > 0 ? std::to_string(rank) + "." : std::string());
    writeText(YourRewardLbl, rank > 0 ? yourReward : std::string());
    showPart(StartBtn, content && running);
    showPart(WatchTopBtn, content && hasHighscores && ShowWatchTop);
    // The leader's ride could not be had: the player need not wait for the fallback.
    showPart(StartLocalBtn, loading_ && !error_.empty() && running);
}

}  // namespace Trelvex
