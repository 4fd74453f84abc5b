/*
 * Copies the events screen's state into its parts on every refresh, so a value set through
 * ShowLoading or the public fields appears with the next LateUpdate.
 */
#include "game/ui/UiRefsEvents.h"

#include "game/ui/ScreenParts.h"

namespace Trelvex {

void UiRefsEvents::ShowLoading(bool show, std::string message) {
    loading_ = show;
    message_ = std::move(message);
}

void UiRefsEvents::refresh() {
    showPart(LoadingCtn, loading_);
    showPart(Spinner, loading_ && message_.empty());
    writeText(LoadingLbl, message_);
    showPart(ListCtn, !loading_);
    showPart(NoEventsLbl, !loading_ && noEvents);
    for (size_t i = 0; i < places.size(); ++i) {
        showPart(parts[i].Ctn, places[i].shown);
        writeText(parts[i].EndLbl, places[i].endText);
        // The button part may be absent; its id is rewritten on each refresh, so it follows a
        // changed place.
        if (parts[i].Btn) {
            parts[i].Btn->EventUniqueId = places[i].eventUniqueId;
        }
    }
    showPart(FinishedHeadline, places[FinishedDaily].shown || places[FinishedWeekly].shown);
    writeText(DailyParticipateLbl, dailyParticipateText);
    writeText(WeeklyParticipateLbl, weeklyParticipateText);
}

}  // namespace Trelvex
