/*
 * Fills the panel that ends an event ride: the time, the rank, and a message with the reason for
 * an error. UpdatePanel does all the writing and returns early while the panel is hidden, so
 * fields set before then appear through OnShowMe.
 */
#include "game/ui/UiRefsGameEventLevelFinishedCtn.h"

#include <cmath>

#include "engine/ui/Label.h"
#include "game/ui/ScreenParts.h"
#include "game/util/Localize.h"
#include "game/util/Utils.h"

namespace Trelvex {

void UiRefsGameEventLevelFinishedCtn::ShowError(const std::string& error,
                                                const std::string& errorMessage) {
    ErrorText = errorMessage;
    if (error == "eventNotActive") {
        LoadingMsg = text("EventEndedYouAreTooLate");
        // The equal texts make UpdatePanel hide the error line, while the non-empty ErrorText
        // still brings up the resume button.
        ErrorText = LoadingMsg;
    }
    UpdatePanel(0.0f);
}

void UiRefsGameEventLevelFinishedCtn::bindParts() {
    time_ = part<engine::Label>("TimeLbl");
    rank_ = part<engine::Label>("EventRankLbl");
    rankCaption_ = part<engine::Label>("EventRankCaptionLbl");
    message_ = part<engine::Label>("MessageLbl");
    error_ = part<engine::Label>("ErrorLbl");
    retries_ = part<engine::Label>("RetriesLbl");
    restart_ = partObject("InGameEventLevelFinishedRestartBtn");
    resume_ = partObject("InGameEventLevelFinishedResumeBtn");
}

void UiRefsGameEventLevelFinishedCtn::OnShowMe() {
    ensureBound();
    UiRefsGamePanel::OnShowMe();
    UpdatePanel(0.0f);
}

void UiRefsGameEventLevelFinishedCtn::UpdatePanel(float) {
    ensureBound();
    if (!isShown()) {
        return;
    }
    std::string timeLine = formatText(text("gameYourTime"), {Utils::formatRaceTime(CurrentTime)});
    // The difference is added only when the old best is closer than COMPARED_WITHIN_SECONDS, in
    // either direction.
    if (OldBestTime && std::fabs(CurrentTime - *OldBestTime) < COMPARED_WITHIN_SECONDS) {
        timeLine += "   " + Utils::formatRaceTimeDifference(CurrentTime - *OldBestTime);
    }
    writeText(time_, timeLine);
    // Zero or less, such as the -1 that EventRank starts with, counts as no rank.
    const bool ranked = Rank > 0;
    showPartOf(rank_, ranked);
    showPartOf(rankCaption_, ranked);
    if (ranked) {
        writeText(rank_, std::to_string(Rank) + ".");
    }
    const bool message = !LoadingMsg.empty();
    showPartOf(message_, message);
    writeText(message_, LoadingMsg);
    // The reason sits under the message unless it says the same.
    const bool error = !ErrorText.empty() && ErrorText != LoadingMsg;
    showPartOf(error_, error);
    writeText(error_, ErrorText);
    showPart(restart_, !message);
    // A message without an error hides both buttons; an error brings back resume alone.
    showPart(resume_, !message || !ErrorText.empty());
    writeText(retries_, "");
}

}  // namespace Trelvex
