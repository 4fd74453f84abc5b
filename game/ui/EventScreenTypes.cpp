/*
 * Registers the event, account, newsletter and bug report screens, each under the name of its type
 * with a function that fills its references from stored settings. Every reader except that of
 * UiRefsEventDetailsBtn starts with readScreen for the shared UiRefs fields, then binds its own
 * through two helpers: object for whole game objects and component for a typed component. The key
 * strings are the link to the settings data, so a key must be renamed in both places together.
 */
#include "game/ui/EventScreenTypes.h"

#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/ComponentSettings.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UiRefsBugReportCtn.h"
#include "game/ui/UiRefsEventDetails.h"
#include "game/ui/UiRefsEvents.h"
#include "game/ui/UiRefsManageAccountOverlay.h"
#include "game/ui/UiRefsNewsletterOverlay.h"

namespace Trelvex {
namespace {

using engine::ComponentSettings;
using engine::GameObject;

// The callback writes through a reference to the field, so the component must stay at the same
// address for as long as the settings may still call it.
void object(const ComponentSettings& s, const std::string& key, engine::Handle<GameObject>& field) {
    s.object(key, [&field](GameObject* o) { field = o; });
}

// T is deduced from the field's handle, so the field's declared type decides which component is
// asked for.
template <class T>
void component(const ComponentSettings& s, const std::string& key, engine::Handle<T>& field) {
    s.component<T>(key, [&field](T* c) { field = c; });
}

// Takes the base type, so one function serves the five screens that derive from UiRefs.
void readScreen(UiRefs& screen, const ComponentSettings& s) {
    object(s, "defaultSelected", screen.defaultSelected);
    component(s, "animatedContent", screen.animatedContent);
}

}  // namespace

void registerEventScreenComponents(engine::ComponentRegistry& registry) {
    // Reads no settings, but is registered all the same so that the registry has an entry for its
    // name.
    registry.add<UiRefsEventDetailsBtn>("UiRefsEventDetailsBtn",
                                        [](UiRefsEventDetailsBtn&, const ComponentSettings&) {});
    registry.add<UiRefsManageAccountOverlay>(
        "UiRefsManageAccountOverlay",
        [](UiRefsManageAccountOverlay& a, const ComponentSettings& s) {
            readScreen(a, s);
            component(s, "NameInput", a.NameInput);
            component(s, "SessionsLbl", a.SessionsLbl);
            component(s, "DaysLbl", a.DaysLbl);
            component(s, "CrashesLbl", a.CrashesLbl);
            component(s, "LoadingLbl", a.LoadingLbl);
            object(s, "StatsCtn", a.StatsCtn);
        });
    registry.add<UiRefsNewsletterOverlay>(
        "UiRefsNewsletterOverlay", [](UiRefsNewsletterOverlay& n, const ComponentSettings& s) {
            readScreen(n, s);
            component(s, "EmailInput", n.EmailInput);
            component(s, "YesBtn", n.YesBtn);
            component(s, "ErrorLbl", n.ErrorLbl);
            object(s, "SuccessCtn", n.SuccessCtn);
        });
    registry.add<UiRefsBugReportCtn>(
        "UiRefsBugReportCtn", [](UiRefsBugReportCtn& b, const ComponentSettings& s) {
            readScreen(b, s);
            component(s, "EmailInput", b.EmailInput);
            component(s, "DescriptionInput", b.DescriptionInput);
            component(s, "SupportRequestIdInput", b.SupportRequestIdInput);
            component(s, "LoadingLbl", b.LoadingLbl);
            object(s, "MainCtn", b.MainCtn);
            object(s, "LoadingCtn", b.LoadingCtn);
            object(s, "SupportRequestCtn", b.SupportRequestCtn);
        });
    registry.add<UiRefsEvents>("UiRefsEvents", [](UiRefsEvents& e, const ComponentSettings& s) {
        readScreen(e, s);
        // The order has to match that of e.parts, and there must be at least as many names as
        // parts. Index 1 gives the keys CurrentWeeklyCtn, CurrentWeeklyEndLbl and
        // CurrentWeeklyBtn.
        static const char* const kPlaces[] = {"CurrentDaily", "CurrentWeekly", "FinishedDaily",
                                              "FinishedWeekly"};
        for (size_t i = 0; i < e.parts.size(); ++i) {
            const std::string at = kPlaces[i];
            object(s, at + "Ctn", e.parts[i].Ctn);
            component(s, at + "EndLbl", e.parts[i].EndLbl);
            component(s, at + "Btn", e.parts[i].Btn);
        }
        component(s, "DailyParticipateLbl", e.DailyParticipateLbl);
        component(s, "WeeklyParticipateLbl", e.WeeklyParticipateLbl);
        component(s, "LoadingLbl", e.LoadingLbl);
        object(s, "LoadingCtn", e.LoadingCtn);
        object(s, "Spinner", e.Spinner);
        object(s, "ListCtn", e.ListCtn);
        // Read as a whole game object despite its ending, unlike the other Lbl keys of this
        // screen.
        object(s, "NoEventsLbl", e.NoEventsLbl);
        object(s, "FinishedHeadline", e.FinishedHeadline);
    });
    registry.add<UiRefsEventDetails>(
        "UiRefsEventDetails", [](UiRefsEventDetails& d, const ComponentSettings& s) {
            readScreen(d, s);
            component(s, "TitleLbl", d.TitleLbl);
            component(s, "EndLbl", d.EndLbl);
            component(s, "LoadingLbl", d.LoadingLbl);
            component(s, "NoRankLbl", d.NoRankLbl);
            component(s, "YourTimeLbl", d.YourTimeLbl);
            component(s, "YourRankLbl", d.YourRankLbl);
            component(s, "YourRewardLbl", d.YourRewardLbl);
            // Keys count from 1 and arrays from 0: index 0 reads Player1TimeLbl and
            // Player1NameLbl. The loop runs to the size of `top`, so both label arrays must be at
            // least that long.
            for (size_t i = 0; i < d.top.size(); ++i) {
                const std::string n = std::to_string(i + 1);
                component(s, "Player" + n + "TimeLbl", d.PlaceTimeLbls[i]);
                component(s, "Player" + n + "NameLbl", d.PlaceNameLbls[i]);
            }
            // PrizeLbls is filled alongside, so it needs an entry for each of TopCtns.
            for (size_t i = 0; i < d.TopCtns.size(); ++i) {
                const std::string n = std::to_string(i + 1);
                object(s, "Top" + n + "Ctn", d.TopCtns[i]);
                component(s, "Top" + n + "RewardCoinsLbl", d.PrizeLbls[i]);
            }
            object(s, "LoadingCtn", d.LoadingCtn);
            object(s, "Spinner", d.Spinner);
            object(s, "PlayerCtn", d.PlayerCtn);
            object(s, "NoRankCtn", d.NoRankCtn);
            // The buttons here are held as game objects, while UiRefsEvents holds its buttons as
            // components.
            object(s, "StartBtn", d.StartBtn);
            object(s, "WatchTopBtn", d.WatchTopBtn);
            object(s, "StartLocalBtn", d.StartLocalBtn);
        });
}

}  // namespace Trelvex
