#pragma once
#include <array>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/core/UiRefs.h"

namespace engine {
class Label;
}  // namespace engine

namespace Trelvex {

// The event behind one of the list's buttons ("EventDetailsBtn").
class UiRefsEventDetailsBtn final : public engine::Component {
public:
    std::string EventUniqueId;
};

// The events screen: the current daily and weekly event and the last finished one of each,
// each a button into its details; a loading part while the list is fetched or failed. Main
// works out what each place shows; the screen only shows it.
class UiRefsEvents final : public UiRefs {
public:
    enum Slot { CurrentDaily = 0, CurrentWeekly = 1, FinishedDaily = 2, FinishedWeekly = 3 };
    struct Place {
        bool shown = false;
        std::string eventUniqueId;
        std::string endText;
    };

    std::array<Place, 4> places;
    std::string dailyParticipateText, weeklyParticipateText;
    bool noEvents = false;

    // The loading part instead of the list; the spinner only without a message.
    void ShowLoading(bool show, std::string message);
    bool loadingShown() const { return loading_; }
    const std::string& loadingMessage() const { return message_; }

    struct PlaceParts {
        engine::Handle<engine::GameObject> Ctn;
        engine::Handle<engine::Label> EndLbl;
        engine::Handle<UiRefsEventDetailsBtn> Btn;
    };
    std::array<PlaceParts, 4> parts;
    engine::Handle<engine::Label> DailyParticipateLbl, WeeklyParticipateLbl, LoadingLbl;
    engine::Handle<engine::GameObject> LoadingCtn, Spinner, ListCtn, NoEventsLbl, FinishedHeadline;

    void refresh();
    void LateUpdate() override { refresh(); }

private:
    bool loading_ = false;
    std::string message_;
};

}  // namespace Trelvex
