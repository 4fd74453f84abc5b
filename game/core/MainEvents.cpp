// Events: the list of the current and last finished daily and weekly events, an event's top
// riders and the player's rank, racing an event against its leader's ghost, uploading better
// event rides, and collecting prizes once an event is over.
#include <set>

#include "common/SafeText.h"

#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "engine/scene/World.h"
#include "game/core/Config.h"
#include "game/core/LevelRun.h"
#include "game/core/Main.h"
#include "game/core/MainEventsRules.h"
#include "game/core/MainOnlineState.h"
#include "game/core/MainScreenLookup.h"
#include "game/data/LevelIds.h"
#include "game/data/PlayerData.h"
#include "game/data/PlayerDataRecordings.h"
#include "game/server/ReplyOutcome.h"
#include "game/server/ReplyRecords.h"
#include "game/server/Server.h"
#include "game/server/ServerHighscoreCache.h"
#include "game/ui/UiRefsEventDetails.h"
#include "game/ui/UiRefsEvents.h"
#include "game/ui/UiRefsGame.h"
#include "game/ui/UiRefsGameEventLevelFinishedCtn.h"
#include "game/ui/UiRefsMainMenu.h"
#include "game/ui/UiRefsMenuHeader.h"
#include "game/util/Localize.h"
#include "game/util/Utils.h"

namespace Trelvex {

namespace {

constexpr const char* kNoAccount = "ERROR: No internet connection or account.";
constexpr float kLocalDataFallbackSeconds = 3.0f;
// A failed event upload is tried again this long after (and on every ping that finds the
// service, and when the events screen opens).
constexpr float kEventUploadRetrySeconds = 30.0f;

// Takes the code from the layer that failed: a completed request has it in the response, a failed
// one only in the request itself. A completed request refused with "noRank" and no message gives
// "ERROR noRank: ".
std::string errorLine(const Server::Request& request, const Server::Response& response) {
    const std::string code = request.State == Server::RequestState::SUCCESS
                                 ? response.Error.value_or("")
                                 : std::string(Server::toString(request.Error));
    return "ERROR " + code + ": " + response.ErrorMessage.value_or("");
}

}  // namespace

// A clock given in setup_ replaces the system clock. The time-left checks of the list, the prizes,
// the details and the ride setup all go through here, so a replaced clock moves them together. The
// fallback is static, so the returned reference stays valid after the call.
const engine::Clock& Main::eventClock() const {
    static const engine::SystemClock system;
    return setup_.clock != nullptr ? *setup_.clock : system;
}

UiRefsEvents* Main::eventsScreen() const {
    return screenOnce(screens_.events);
}

UiRefsEventDetails* Main::eventDetailsScreen() const {
    return screenOnce(screens_.eventDetails);
}

bool Main::eventDetailsShown() const {
    const UiRefsEventDetails* details = eventDetailsScreen();
    return details != nullptr && details->isShown();
}

bool Main::eventsOffered() const {
    return competitionOffered() && showEvents(unlockedLevelsTotal());
}

// Hiding the list hides the details with it, but showing the list leaves the details as they are.
// Whoever goes back from the details to the list has to hide the details first, as
// handleEventButton does.
void Main::showEventsScreen(bool shown) {
    if (UiRefsEvents* list = eventsScreen()) {
        list->setIsShown(shown);
    }
    if (!shown) {
        if (UiRefsEventDetails* details = eventDetailsScreen()) {
            details->setIsShown(false);
        }
    }
}

// The pointer leads into _eventsCache and dangles once serverGetEvents clears or refills it. Reply
// handlers therefore keep the event's id and look the event up again instead of holding on to the
// pointer.
const Server::Data::EventData* Main::getEventDataFromCache(const std::string& eventUniqueId) const {
    for (const auto& event : online_->_eventsCache) {
        if (event.uniqueId == eventUniqueId) {
            return &event;
        }
    }
    return nullptr;
}

// True means the name was dealt with, even if nothing came of it, such as a details button whose
// event is gone. The buttons of the details screen count only while that screen is shown;
// otherwise they fall through to false.
bool Main::handleEventButton(std::string_view name, engine::GameObject* target) {
    if (name == "EventsBtn") {
        if (eventsScreen() == nullptr || eventDetailsScreen() == nullptr) {
            reportMissingScreen(eventsScreen() == nullptr ? "Events" : "EventDetails");
            return true;
        }
        screenToShowOnMenuEnter = MenuScreen::Events;
        if (UiRefsMainMenu* menu = screens_.mainMenu.get()) {
            static_cast<UiRefs*>(menu)->setIsShown(false);
        }
        showEventsScreen(true);
        serverGetEvents();
        return true;
    }
    if (name == "EventsBackBtn") {
        screenToShowOnMenuEnter = MenuScreen::Main;
        showEventsScreen(false);
        openMenuScreen(MenuScreen::Main);
        return true;
    }
    if (name == "EventDetailsBackBtn" && eventDetailsShown()) {
        screenToShowOnMenuEnter = MenuScreen::Events;
        eventDetailsScreen()->setIsShown(false);
        showEventsScreen(true);
        serverGetEvents();
        return true;
    }
    if (name == "EventDetailsBtn") {
        const auto* button =
            target != nullptr ? target->getComponent<UiRefsEventDetailsBtn>() : nullptr;
        // The button carries just an id, so a missing target, a target without the component and
        // an id that is no longer cached all end up as a null event and share the one check below.
        const Server::Data::EventData* event =
            button != nullptr ? getEventDataFromCache(button->EventUniqueId) : nullptr;
        if (event == nullptr) {
            return true;  // the list changed under the button
        }
        screenToShowOnMenuEnter = MenuScreen::Events;
        if (UiRefsEvents* list = eventsScreen()) {
            list->setIsShown(false);
        }
        // The details have to be shown before the request, because serverGetEventTopPlayers
        // returns at once while they are hidden.
        if (UiRefsEventDetails* details = eventDetailsScreen()) {
            details->setIsShown(true);
        }
        serverGetEventTopPlayers(event->uniqueId);
        return true;
    }
    if (name == "StartEventBtn" && eventDetailsShown()) {
        _selectedHighscoreType = HighscoreType::Event;
        serverEventTopOneHighscoreWithData();
        return true;
    }
    // Goes straight into the ride without asking for the leader's recording, where StartEventBtn
    // tries the download first.
    if (name == "StartEventWithLocalDataBtn" && eventDetailsShown()) {
        eventDetailsScreen()->ShowLoading(false, {});
        startEventRide();
        return true;
    }
    if (name == "EventWatchTopBtn" && eventDetailsShown()) {
        _selectedHighscoreType = HighscoreType::EventTop;
        screenToShowOnMenuEnter = MenuScreen::Events;
        serverEventTopHighscoresWithData();
        return true;
    }
    return false;
}

// --- the list ---

void Main::serverGetEvents() {
    // Emptied before the checks, so an early return leaves no outdated events behind. Until the
    // reply arrives, getEventDataFromCache finds nothing and details buttons do nothing.
    online_->_eventsCache.clear();
    PlayerData* data = playerData();
    UiRefsEvents* list = eventsScreen();
    if (data == nullptr || !data->clientUniqueId || !server_ || list == nullptr) {
        return;
    }
    list->ShowLoading(true, {});
    server_->Events([this](Server::Request& request, Server::Response& response) {
        // The screen is looked up anew because the reply comes later. Only its existence is
        // checked, not whether it is visible, so the cache is filled even after the player has
        // left the list.
        UiRefsEvents* shown = eventsScreen();
        if (shown == nullptr) {
            return;
        }
        if (Server::outcomeOf(request, response) != Server::ReplyOutcome::Success) {
            shown->ShowLoading(true, errorLine(request, response));
            return;
        }
        online_->_eventsCache = response.dataAs<Server::EventsData>()->events;
        shown->ShowLoading(false, {});
        fillEventList(*shown);
        // Comes after the cache is filled, because the winners' reply walks _eventsCache to find
        // closed events whose prize is still open.
        serverGetWinners();
        serverRetryPendingEventUploads();
    });
}

// Sorts the cached events into four places, current and finished for daily and weekly. Events of
// another type are left out, and within a place the first match in cache order wins.
void Main::fillEventList(UiRefsEvents& list) {
    const engine::Clock& clock = eventClock();
    const auto participate = [this](const char* type) {
        return formatText(Localize("EventParticipate"),
                          {"<sprite=1> <color=#F4D020FF>" +
                           Utils::formatNumber(Config::GetPlayer1Prize(type)) + "</color>"});
    };
    list.dailyParticipateText = participate("daily");
    list.weeklyParticipateText = participate("weekly");
    list.places = {};
    list.noEvents = online_->_eventsCache.empty();
    for (const auto& event : online_->_eventsCache) {
        // TimeLeft counts milliseconds: 5,400,000 becomes 5400 seconds, the unit that
        // kEventListedSecondsLeft and the end texts work in.
        const double left = static_cast<double>(event.TimeLeft(clock).count()) / 1000.0;
        const bool daily = event.type == Server::Data::EventData::TYPE_DAILY;
        const bool weekly = event.type == Server::Data::EventData::TYPE_WEEKLY;
        if (!daily && !weekly) {
            continue;
        }
        UiRefsEvents::Place* place = nullptr;
        // An event that still has time left, but no more than kEventListedSecondsLeft, matches
        // neither branch. Its place stays null, so it is listed neither as current nor as
        // finished.
        if (left > kEventListedSecondsLeft) {
            place = &list.places[daily ? UiRefsEvents::CurrentDaily : UiRefsEvents::CurrentWeekly];
        } else if (!event.HasTimeLeft(clock)) {
            place =
                &list.places[daily ? UiRefsEvents::FinishedDaily : UiRefsEvents::FinishedWeekly];
        }
        if (place == nullptr || place->shown) {
            continue;  // about to close, or not the first of its kind
        }
        // Also marks the place as taken: of two running daily events the first fills CurrentDaily,
        // and the second is skipped by the check above.
        place->shown = true;
        place->eventUniqueId = event.uniqueId;
        if (left > kEventListedSecondsLeft) {
            place->endText = eventEndText(event);
        }
    }
}

// Days are whole days rounded down. A weekly event with 200,000 seconds left gives 200,000 /
// 86,400 = 2 and uses the text with days; at 80,000 seconds it gives 0 and falls to the text with
// hours, which a daily event gets whatever time it has left.
std::string Main::eventEndText(const Server::Data::EventData& event) const {
    const double left = static_cast<double>(event.TimeLeft(eventClock()).count()) / 1000.0;
    const int days = static_cast<int>(left / 86400.0);
    if (event.type == Server::Data::EventData::TYPE_WEEKLY && days >= 1) {
        return formatText(Localize("EventEndInDays"),
                          {std::to_string(days), Utils::formatTimeEventExpiration(left)});
    }
    return formatText(Localize("EventEndInHours"), {Utils::formatTimeEventExpiration(left)});
}

// --- prizes ---
//
// Every coin of a prize comes from a reply, so each reply is held to what the player did on
// this device: only an event the player has a record of is paid, only once, with the type and
// prize of the event the player rode, and only when the reply is about the event that was
// asked about.

void Main::serverGetWinners() {
    // Starts both ways to a prize. Events for which the service lists this player as an
    // unconfirmed winner are confirmed; closed events it does not list him for have their final
    // rank fetched instead. Both end in handleEventWin.
    PlayerData* data = playerData();
    if (data == nullptr || !data->clientUniqueId || !server_) {
        return;
    }
    server_->EventWinnersUnconfirmed([this](Server::Request& request, Server::Response& response) {
        PlayerData* player = playerData();
        if (Server::outcomeOf(request, response) != Server::ReplyOutcome::Success ||
            player == nullptr || !player->clientUniqueId) {
            engine::Log::warning("onServerGetWinners - " +
                                 SafeText::forLog(errorLine(request, response)));
            return;
        }
        std::set<std::string> topGroup;
        for (const auto& winner :
             response.dataAs<Server::EventWinnersUnconfirmedData>()->winningHighscores) {
            // The name is compared first, so an event won by someone else does not enter topGroup
            // and can still take the rank path below. insert reports false for an id already in
            // the set, so an event listed twice is confirmed once.
            if (!player->clientPlayerName || winner.driverName != *player->clientPlayerName ||
                !topGroup.insert(winner.eventUniqueId).second) {
                continue;  // someone else, or an event the list names again
            }
            // Without a record the player never rode the event here: nothing to confirm.
            const PlayerEvent* record = player->GetEvent(winner.eventUniqueId);
            // prr is set once the prize is paid, and r of at least 1 means a rank is stored on the
            // device. An event failing this test stays in topGroup all the same, so the loop below
            // doesn't ask for it either.
            if (record != nullptr && !record->prr && record->r >= 1) {
                serverConfirmEventWin(winner.eventUniqueId, *player->clientUniqueId);
            }
        }
        const engine::Clock& clock = eventClock();
        for (const auto& event : online_->_eventsCache) {
            // A running event has no final rank yet, and one in topGroup belongs to the
            // confirmation path.
            if (event.HasTimeLeft(clock) || topGroup.contains(event.uniqueId)) {
                continue;
            }
            const PlayerEvent* record = player->GetEvent(event.uniqueId);
            if (record != nullptr && !record->prr && record->r != 0) {
                serverGetFinalEventRank(event.uniqueId);
            }
        }
    });
}

void Main::serverConfirmEventWin(const std::string& eventUniqueId,
                                 const std::string& driverUniqueId) {
    // eventPrizesAsked holds the events whose prize request is still out and is shared with
    // serverGetFinalEventRank, so an event is not asked about twice at the same time. server_ is
    // tested first: an id inserted without a request would stay in the set and block the event.
    if (!server_ || !online_->eventPrizesAsked.insert(eventUniqueId).second) {
        return;
    }
    // The id is captured by value because the parameter is a reference that may be gone when the
    // reply comes.
    server_->EventWinnerConfirm(
        eventUniqueId, driverUniqueId,
        [this, eventUniqueId](Server::Request& request, Server::Response& response) {
            // Taken out before the outcome is looked at, so that after a failure the event can be
            // asked about again when the list is next loaded.
            online_->eventPrizesAsked.erase(eventUniqueId);
            if (Server::outcomeOf(request, response) != Server::ReplyOutcome::Success) {
                engine::Log::warning("onServerConfirmEventWin - " +
                                     SafeText::forLog(errorLine(request, response)));
                return;
            }
            const auto* win = response.dataAs<Server::EventWinnerConfirmData>();
            if (win->eventUniqueId != eventUniqueId) {
                engine::Log::warning("onServerConfirmEventWin - the reply names the event " +
                                     SafeText::forLog(win->eventUniqueId) + ", not " +
                                     eventUniqueId);
                return;
            }
            handleEventWin(eventUniqueId, win->eventType, win->eventPrize, win->rank);
        });
}

void Main::serverGetFinalEventRank(const std::string& eventUniqueId) {
    PlayerData* data = playerData();
    // The insert stands last in the condition, so a return for a missing player, account or server
    // leaves no id behind in the set.
    if (data == nullptr || !data->clientUniqueId || !server_ ||
        !online_->eventPrizesAsked.insert(eventUniqueId).second) {
        return;
    }
    // The rank stored on the device is the one of the last upload or look; others may have
    // ridden faster since, so the service's rank after the close decides the prize.
    server_->EventRank(
        eventUniqueId, *data->clientUniqueId,
        [this, eventUniqueId](Server::Request& request, Server::Response& response) {
            online_->eventPrizesAsked.erase(eventUniqueId);
            PlayerData* player = playerData();
            // Looked up again rather than captured: by now the record may be gone, or its prize
            // paid, and both cases end below without a payment.
            PlayerEvent* record = player != nullptr ? player->GetEvent(eventUniqueId) : nullptr;
            if (Server::outcomeOf(request, response) != Server::ReplyOutcome::Success ||
                record == nullptr || record->prr) {
                engine::Log::info("Final event rank not had: " +
                                  SafeText::forLog(errorLine(request, response)));
                return;
            }
            const auto* reply = response.dataAs<Server::EventRankData>();
            if (reply->eventUniqueId != eventUniqueId) {
                engine::Log::warning("event/rank - the reply names the event " +
                                     SafeText::forLog(reply->eventUniqueId) + ", not " +
                                     eventUniqueId);
                return;
            }
            // The rank is stored for the top group as well, although that group is not paid here.
            // An unchanged rank saves a write.
            if (record->r != reply->rank) {
                record->r = reply->rank;
                savePlayerData();
            }
            // The top group is paid only through the service's list and a confirmation.
            if (reply->rank > Config::EVENT_PLAYERS_RANK_CONFIRMATION_LIMIT) {
                // Type and prize come from the player's own record, so the comparison in
                // handleEventWin can only fail on the confirmation path, where the reply supplies
                // them.
                handleEventWin(eventUniqueId, record->t, record->p, reply->rank);
            }
        });
}

// The one place where an event prize turns into coins, reached from the confirmation and from the
// final rank. It needs a local record that is not yet paid and a rank of 1 or more; anything else
// is logged and dropped.
void Main::handleEventWin(const std::string& eventUniqueId, const std::string& eventType,
                          const std::string& eventPrize, int rank) {
    PlayerData* data = playerData();
    PlayerEvent* record = data != nullptr ? data->GetEvent(eventUniqueId) : nullptr;
    if (record == nullptr || record->prr || rank < 1) {
        engine::Log::warning("Event prize refused for " + SafeText::forLog(eventUniqueId) +
                             (record == nullptr ? ": never ridden here"
                              : record->prr     ? ": already paid"
                                                : ": no rank"));
        return;
    }
    // A mismatch is only logged. The payment goes on with the record's type and prize, so the
    // values in the reply have no influence on the amount.
    if (eventType != record->t || eventPrize != record->p) {
        engine::Log::warning("Event prize: the reply's kind " + SafeText::forLog(eventType) + "/" +
                             SafeText::forLog(eventPrize) + " is not the event's " + record->t +
                             "/" + record->p);
    }
    // The event's own type and prize, as the list gave them when it was ridden.
    const std::string type = record->t;
    const int reward = calcEventReward(type, record->p, rank);
    // Kept so that a failed save can take the coins back: with 500 coins and a reward of 200 the
    // balance goes to 700, then returns to 500.
    const int coinsBefore = data->coins;
    // Paid is written down with the coins in one save, before anything shows them: a
    // second reply, or a crash, can never pay the event twice.
    record->prr = true;
    data->coins += reward;
    const std::string recordingId = getRecordingIdForEvent(eventUniqueId, record->lid);
    data->RemoveRecording(recordingId);
    if (recordingSteps_) {
        recordingSteps_->RemoveRecordingsObject(recordingId);
    }
    // The paid mark and the coins are put back together. Resetting only the coins would leave the
    // event marked as paid with nothing given for it.
    if (!savePlayerData()) {
        record->prr = false;
        data->coins = coinsBefore;
        return;  // the save's own dialog says so; the prize is asked for again next time
    }
    // Reached only after the save has worked, so neither the coin display nor the dialog announces
    // coins that were not stored.
    updateCoins();
    ScheduleAlertDialog(formatText(Localize(eventWinDialogKey(type)),
                                   {std::to_string(rank), Utils::formatNumber(reward)}),
                        Localize("awesome"), "EventWinDialog");
}

// --- one event ---

void Main::serverGetEventTopPlayers(const std::string& eventUniqueId) {
    UiRefsEventDetails* details = eventDetailsScreen();
    PlayerData* data = playerData();
    if (details == nullptr || !details->isShown() || data == nullptr) {
        return;
    }
    online_->_eventsTopCache.clear();
    // selectEventLevel and the leader's download read this id later. It is set before the account
    // check, so an event can be ridden on local data even when no request goes out.
    online_->_eventCurrentSelectedId = eventUniqueId;
    if (!data->clientUniqueId || !server_) {
        return;
    }
    details->ShowLoading(true, {});
    server_->EventTop(
        eventUniqueId, [this, eventUniqueId](Server::Request& request, Server::Response& response) {
            // A late reply for another event is dropped. If the player opens one event, goes back
            // and opens a second, the first answer finds the second id selected and must not fill
            // the screen with the wrong riders.
            UiRefsEventDetails* shown = eventDetailsScreen();
            if (shown == nullptr || !shown->isShown() ||
                online_->_eventCurrentSelectedId != eventUniqueId) {
                return;
            }
            const Server::Data::EventData* event = getEventDataFromCache(eventUniqueId);
            if (Server::outcomeOf(request, response) != Server::ReplyOutcome::Success ||
                event == nullptr) {
                shown->ShowLoading(true, errorLine(request, response));
                return;
            }
            online_->_eventsTopCache = response.dataAs<Server::EventTopData>()->highscores;
            // The details are filled before the rank is asked for, because the rank's reply reads
            // the running flag set here to choose its text for a missing rank.
            fillEventDetails(*shown, *event);
            serverGetEventRank(eventUniqueId);
        });
}

void Main::fillEventDetails(UiRefsEventDetails& details, const Server::Data::EventData& event) {
    if (event.type == Server::Data::EventData::TYPE_DAILY) {
        details.title = Localize("DailyEventTitle");
    } else if (event.type == Server::Data::EventData::TYPE_WEEKLY) {
        details.title = Localize("WeeklyEventTitle");
    }
    details.running = event.HasTimeLeft(eventClock());
    details.ShowWatchTop = true;
    details.endText = details.running ? eventEndText(event) : std::string();
    const auto& top = online_->_eventsTopCache;
    for (size_t i = 0; i < details.top.size(); ++i) {
        // Each row is cleared first, so a short list leaves no riders of the previous event
        // behind: with three riders, rows 0 to 2 are filled and the rest stay empty.
        details.top[i] = {};
        if (i < top.size()) {
            details.top[i].time = Utils::formatRaceTime(top[i].GetTimeAsFloat());
            details.top[i].name = Utils::TrimNameToMaxChars(top[i].drivername, 11, "..");
        }
    }
    details.hasHighscores = !top.empty();
    // The loop below copies these index by index, so their order here is the order in
    // details.prizes.
    const int prizes[3] = {Config::GetPlayer1Prize(event.type),
                           Config::GetPlayers2to5Prize(event.type),
                           Config::GetPlayers6to9Prize(event.type)};
    for (size_t i = 0; i < 3; ++i) {
        details.prizes[i] = "<sprite=1> " + Utils::formatNumber(prizes[i]);
    }
}

// The second step of opening the details. serverGetEventTopPlayers leaves the loading state on
// when it succeeds, and the reply handled here is what ends it.
void Main::serverGetEventRank(const std::string& eventUniqueId) {
    UiRefsEventDetails* details = eventDetailsScreen();
    PlayerData* data = playerData();
    if (details == nullptr || !details->isShown() || data == nullptr || !data->clientUniqueId ||
        !server_) {
        return;
    }
    details->ShowLoading(true, {});
    server_->EventRank(
        eventUniqueId, *data->clientUniqueId,
        [this, eventUniqueId](Server::Request& request, Server::Response& response) {
            UiRefsEventDetails* shown = eventDetailsScreen();
            PlayerData* player = playerData();
            const Server::Data::EventData* event = getEventDataFromCache(eventUniqueId);
            if (shown == nullptr || !shown->isShown() || player == nullptr || event == nullptr) {
                return;
            }
            const Server::ReplyOutcome outcome = Server::outcomeOf(request, response);
            PlayerEvent* record = player->GetEvent(eventUniqueId);
            int rank = 0;
            float time = 0.0f;
            if (outcome == Server::ReplyOutcome::Success) {
                const auto* reply = response.dataAs<Server::EventRankData>();
                rank = reply->rank;
                time = reply->GetTimeAsFloat();
                // Without a record the player's rank is still shown, but there is nowhere on the
                // device to store it.
                if (record != nullptr) {
                    record->r = rank;
                    savePlayerData();
                }
            } else if (outcome == Server::ReplyOutcome::Refused && response.Error == "noRank") {
                // "noRank" is an ordinary answer here, not a failure. A stored rank of 7 is shown
                // as 7; with no record, or with a stored value of 0 or less, the rank is 0. The
                // time stays at 0 either way.
                rank = record != nullptr && record->r > 0 ? record->r : 0;
            } else {
                shown->ShowLoading(true, errorLine(request, response));
                return;
            }
            shown->ShowLoading(false, {});
            shown->rank = rank;
            shown->yourTime = Utils::formatRaceTime(time);
            shown->yourReward = "<sprite=0> " + Utils::formatNumber(calcEventReward(
                                                    event->type, event->prize, rank));
            shown->noRankText = Localize(shown->running ? "EventNoRank" : "EventDidNotParticipate");
        });
}

// --- racing ---

void Main::serverEventTopOneHighscoreWithData() {
    UiRefsEventDetails* details = eventDetailsScreen();
    PlayerData* data = playerData();
    if (details == nullptr || data == nullptr) {
        return;
    }
    // The earlier selection is dropped before anything can fail, so a ride that falls back to
    // local data does not start with a recording picked for a previous event.
    highscoreCache_->ClearSelectedRecordings();
    highscoreCache_->ClearEventHighscoresCache();
    highscoreCache_->SelectedRecording.reset();
    details->ShowLoading(true, {});
    if (!data->clientUniqueId || !server_) {
        startEventRide();
        details->ShowLoading(false, kNoAccount);
        return;
    }
    // front() below needs at least one rider. With an empty list there is no leader to fetch, so
    // the ride starts right away.
    if (online_->_eventsTopCache.empty()) {
        startEventRide();
        return;
    }
    const std::string eventId = online_->_eventCurrentSelectedId;
    server_->EventHighscore(
        eventId, online_->_eventsTopCache.front().publicUniqueId,
        [this](Server::Request& request, Server::Response& response) {
            UiRefsEventDetails* shown = eventDetailsScreen();
            if (shown == nullptr || !shown->isShown()) {
                return;
            }
            const auto* reply =
                Server::outcomeOf(request, response) == Server::ReplyOutcome::Success
                    ? response.dataAs<Server::EventHighscoreData>()
                    : nullptr;
            // Stays empty when the request itself failed. It is filled when a reply arrived but
            // AddHighscoreData turned the ride down, and the text shown to the player is chosen
            // accordingly.
            std::string why;
            if (reply != nullptr &&
                highscoreCache_->AddHighscoreData(reply->highscore, HighscoreType::Event, &why)) {
                highscoreCache_->SelectRecording(reply->highscore.drivername,
                                                 reply->highscore.levelId, HighscoreType::Event);
                shown->ShowLoading(false, {});
                startEventRide();
                return;
            }
            if (!why.empty()) {
                engine::Log::warning("Downloaded event ride refused: " + why);
            }
            // The reason stays on screen for a moment, then the ride starts on local data.
            shown->ShowLoading(true,
                               reply != nullptr ? "ERROR: " + why : errorLine(request, response));
            // The callback goes through a method that checks the screen again, because the player
            // can leave the details during these seconds.
            delayed().ExecuteDelayed(
                this, [this] { onServerEventTopOneHighscoreWithDataFailed(); },
                kLocalDataFallbackSeconds, "event-local-data", true);
        });
}

// Starts the ride only if the details are still open; a player who has gone back in the meantime
// is not pulled into a race.
void Main::onServerEventTopOneHighscoreWithDataFailed() {
    if (UiRefsEventDetails* details = eventDetailsScreen();
        details != nullptr && details->isShown()) {
        details->ShowLoading(false, {});
        startEventRide();
    }
}

// Copies what scoring needs from the cached event into the ride's setup, so the ride does not
// depend on _eventsCache, which a later refresh clears. If the selected event is no longer cached,
// it returns false and leaves the setup alone.
bool Main::selectEventLevel() {
    const Server::Data::EventData* event = getEventDataFromCache(online_->_eventCurrentSelectedId);
    if (event == nullptr) {
        return false;
    }
    EventFinishInput input;
    input.eventUniqueId = event->uniqueId;
    input.eventType = event->type;
    input.eventLevelId = event->levelId;
    input.prize = event->prize;
    // This is the answer at the moment of selection; the copy does not change if the event closes
    // during the ride.
    input.eventHasTimeLeft = event->HasTimeLeft(eventClock());
    ride_->mutableSetup().event = input;
    return true;
}

void Main::startEventRide() {
    // Nothing has been hidden or switched yet, so when the event is gone the player stays on the
    // current screen.
    if (!selectEventLevel()) {
        return;
    }
    _selectedHighscoreType = HighscoreType::Event;
    screenToShowOnMenuEnter = MenuScreen::Events;
    showEventsScreen(false);
    hideMenuScreens();
    showLoadingScreen(true);
    // Set before the state change, so the flag is already in place when Reset begins.
    resetCalledFromMenu = true;
    ChangeStateTo(State::Reset);
}

// --- the end of an event ride ---

void Main::onEventRideScored() {
    const EventFinishResult& result = ride_->eventResult();
    PlayerData* data = playerData();
    const auto& event = ride_->setup().event;
    UiRefsGame* screen = inGameScreen();
    if (data == nullptr || !event || screen == nullptr) {
        return;
    }
    // A ride that is no new best sends nothing; the panel gets the rank and old best time from the
    // scoring result at once.
    if (!result.newEventBest) {
        screen->ShowEventLevelFinished(true, {}, result.rankShown, result.oldBestTimeShown);
        return;
    }
    // The scoring marked the new best as waiting to go up (saved with the ride); a failed
    // try is retried while the event runs.
    const std::string recordingId =
        getRecordingIdForEvent(event->eventUniqueId, event->eventLevelId);
    if (!data->clientUniqueId || !server_ || data->GetRecording(recordingId) == nullptr) {
        // Said on the panel, with the way on: an upload that cannot start must not leave the
        // panel waiting for it.
        OnEventHighscoreUploadFinishedWithError({}, "No internet connection or account.");
        return;
    }
    screen->ShowEventLevelFinished(true, Localize("EventUploading"), -1, std::nullopt);
    // Read now and carried along with the upload, because oldRecording may belong to another ride
    // by the time the reply comes. It is empty when the player rode without a ghost.
    const std::optional<float> ghostTime =
        ride_->oldRecording != nullptr ? std::optional(ride_->oldRecording->GetTimeAsFloat1000th())
                                       : std::nullopt;
    uploadEventRide(event->eventUniqueId, EventUploadPanel{event->eventUniqueId, ghostTime});
}

void Main::serverRetryPendingEventUploads() {
    // Runs after the event list has loaded and again after a failed upload. Without an account or
    // a server it returns and leaves the waiting marks in place for a later call.
    PlayerData* data = playerData();
    if (data == nullptr || !data->clientUniqueId || !server_) {
        return;
    }
    // The ids are collected first, so the loop over data->events is finished before the uploads
    // look up and change its records. pu marks a ride waiting to be sent; events already paid are
    // left out, since handleEventWin removes their recording.
    std::vector<std::string> pending;
    for (const PlayerEvent& record : data->events) {
        if (record.pu && !record.prr) {
            pending.push_back(record.uid);
        }
    }
    for (const std::string& eventId : pending) {
        uploadEventRide(eventId, std::nullopt);
    }
}

void Main::uploadEventRide(const std::string& eventId, std::optional<EventUploadPanel> panel) {
    // Set before the check for an upload in flight. If one for this event is already out, this
    // call returns below, and the reply to the running upload then reports to this panel. A call
    // without a panel leaves a waiting one as it is.
    if (panel) {
        online_->eventUploadPanel = EventUploadPanel{eventId, panel->ghostTime};
    }
    PlayerData* data = playerData();
    PlayerEvent* record = data != nullptr ? data->GetEvent(eventId) : nullptr;
    const Recording* recording =
        record != nullptr ? data->GetRecording(getRecordingIdForEvent(eventId, record->lid))
                          : nullptr;
    if (record == nullptr || recording == nullptr || !data->clientUniqueId || !server_) {
        if (record != nullptr && recording == nullptr) {
            record->pu = false;  // the ride is gone (paid, or removed): nothing to send
        }
        return;
    }
    // One upload of an event at a time: the reply of the one in flight tells whether the ride
    // it carried is still the best, and sends the better one if not.
    if (!online_->eventUploadsInFlight.insert(eventId).second) {
        return;
    }
    // Copied because a faster ride can replace the recording while the request is out;
    // onEventUploadReply compares this value with the time stored then.
    const float sentTime = recording->time;
    server_->EventHighscoreNew(
        eventId, *data->clientUniqueId, record->lid, recording->time,
        std::to_string(recording->bikeNr), recording->GetRecordingStepsForUpload(),
        [this, eventId, sentTime](Server::Request& request, Server::Response& response) {
            // Has to come before the reply is handled, which may call uploadEventRide for the same
            // event. With the id still in the set, that call would return without sending the
            // faster ride.
            online_->eventUploadsInFlight.erase(eventId);
            onEventUploadReply(eventId, sentTime, request, response);
        });
}

void Main::onEventUploadReply(const std::string& eventId, float sentTime, Server::Request& request,
                              Server::Response& response) {
    PlayerData* data = playerData();
    PlayerEvent* record = data != nullptr ? data->GetEvent(eventId) : nullptr;
    const Recording* recording =
        record != nullptr ? data->GetRecording(getRecordingIdForEvent(eventId, record->lid))
                          : nullptr;
    // A faster ride finished while this one was on its way: that one goes up now, and the
    // panel waits for its answer.
    if (recording != nullptr && recording->time != sentTime) {
        // If 61.20 was sent and 60.85 is stored now, the reply is dropped whatever it says and the
        // faster ride goes up. pu is not cleared, and a waiting panel stays registered for the
        // next reply. The exact comparison of floats works because sentTime is an untouched copy.
        uploadEventRide(eventId, std::nullopt);
        return;
    }
    std::optional<EventUploadPanel> panel;
    // Only a panel waiting for this very event is taken. One registered for another event stays
    // until its own reply arrives.
    if (online_->eventUploadPanel && online_->eventUploadPanel->eventId == eventId) {
        panel = online_->eventUploadPanel;
        online_->eventUploadPanel.reset();
    }
    const Server::ReplyOutcome outcome = Server::outcomeOf(request, response);
    const auto* reply = outcome == Server::ReplyOutcome::Success
                            ? response.dataAs<Server::EventHighscoreNewData>()
                            : nullptr;
    if (reply != nullptr) {
        if (record != nullptr) {
            // Not saved here: OnEventHighscoreUploadFinishedSuccessfully finds the same record,
            // stores the rank and writes both in one save.
            record->pu = false;
        }
        OnEventHighscoreUploadFinishedSuccessfully(
            eventId, reply->rank, panel ? panel->ghostTime : std::nullopt, panel.has_value());
        return;
    }
    if (record != nullptr && outcome == Server::ReplyOutcome::Refused) {
        // The service said no (the event closed, the ride was refused): asking again would
        // get the same answer.
        record->pu = false;
        savePlayerData();
        engine::Log::warning("Event ride not taken: " +
                             SafeText::forLog(response.Error.value_or("")));
    } else if (record != nullptr) {
        // Neither accepted nor refused, so pu stays set and the ride remains pending. The timer
        // retries every pending event, not just this one.
        delayed().ExecuteDelayed(
            this, [this] { serverRetryPendingEventUploads(); }, kEventUploadRetrySeconds,
            "event-upload-retry", true);
    }
    // Retries in the background usually have no panel, and their failure is then not shown to the
    // player.
    if (panel) {
        OnEventHighscoreUploadFinishedWithError(
            response.Error.value_or(""),
            response.ErrorMessage.value_or(Server::errorText(response)));
    }
}

void Main::OnEventHighscoreUploadFinishedSuccessfully(const std::string& eventId, int rank,
                                                      std::optional<float> ghostTime,
                                                      bool showOnPanel) {
    if (PlayerData* data = playerData()) {
        if (PlayerEvent* record = data->GetEvent(eventId)) {
            // The new rank is stored whether or not the panel is still open, and this save also
            // writes the cleared pu mark set by onEventUploadReply.
            record->r = rank;
            savePlayerData();
        }
    }
    // The rank is kept either way; the panel only while it still shows this ride's end.
    UiRefsGame* screen = inGameScreen();
    if (showOnPanel && screen != nullptr && State_ == State::LevelFinished &&
        screen->EventLevelFinished) {
        screen->ShowEventLevelFinished(true, {}, rank, ghostTime);
    }
}

void Main::OnEventHighscoreUploadFinishedWithError(const std::string& error,
                                                   const std::string& errorMessage) {
    // Logged before the state check, so a failure leaves a trace even when the player has already
    // moved on from the finish.
    engine::Log::warning(SafeText::forLog(error) + ": " + SafeText::forLog(errorMessage));
    UiRefsGame* screen = inGameScreen();
    if (screen == nullptr || State_ != State::LevelFinished) {
        return;
    }
    screen->ShowEventLevelFinished(true, "ERROR: " + errorMessage, -1, std::nullopt);
    // The panel gets the code and the message separately, besides the combined text above. The
    // code is empty when onEventRideScored calls this because the upload could not start.
    if (UiRefsGameEventLevelFinishedCtn* panel = screen->eventLevelFinishedPanel()) {
        panel->ShowError(error, errorMessage);
    }
}

}  // namespace Trelvex
