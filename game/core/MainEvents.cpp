// Events: the list of the current and last finished daily and weekly events, an event's top
// riders and the player's rank, racing an event against its leader's ghost, uploading better
// event rides, and collecting prizes once an event is over.
#include <algorithm>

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
#include "game/ui/HouseRiderBadge.h"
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

std::string errorLine(const Server::Request& request, const Server::Response& response) {
    const std::string code = request.State == Server::RequestState::SUCCESS
                                 ? response.Error.value_or("")
                                 : std::string(Server::toString(request.Error));
    return "ERROR " + code + ": " + response.ErrorMessage.value_or("");
}

}  // namespace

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

const Server::Data::EventData* Main::getEventDataFromCache(const std::string& eventUniqueId) const {
    for (const auto& event : online_->_eventsCache) {
        if (event.uniqueId == eventUniqueId) {
            return &event;
        }
    }
    return nullptr;
}

bool Main::handleEventButton(std::string_view name, engine::GameObject* target) {
    if (name == "EventsBtn") {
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
        const Server::Data::EventData* event =
            button != nullptr ? getEventDataFromCache(button->EventUniqueId) : nullptr;
        if (event == nullptr) {
            return true;  // the list changed under the button
        }
        screenToShowOnMenuEnter = MenuScreen::Events;
        if (UiRefsEvents* list = eventsScreen()) {
            list->setIsShown(false);
        }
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
    online_->_eventsCache.clear();
    PlayerData* data = playerData();
    UiRefsEvents* list = eventsScreen();
    if (data == nullptr || !data->clientUniqueId || !server_ || list == nullptr) {
        return;
    }
    list->ShowLoading(true, {});
    server_->Events([this](Server::Request& request, Server::Response& response) {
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
        serverGetWinners();
    });
}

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
        const double left = static_cast<double>(event.TimeLeft(clock).count()) / 1000.0;
        const bool daily = event.type == Server::Data::EventData::TYPE_DAILY;
        const bool weekly = event.type == Server::Data::EventData::TYPE_WEEKLY;
        if (!daily && !weekly) {
            continue;
        }
        UiRefsEvents::Place* place = nullptr;
        if (left > kEventListedSecondsLeft) {
            place = &list.places[daily ? UiRefsEvents::CurrentDaily : UiRefsEvents::CurrentWeekly];
        } else if (!event.HasTimeLeft(clock)) {
            place =
                &list.places[daily ? UiRefsEvents::FinishedDaily : UiRefsEvents::FinishedWeekly];
        }
        if (place == nullptr || place->shown) {
            continue;  // about to close, or not the first of its kind
        }
        place->shown = true;
        place->eventUniqueId = event.uniqueId;
        if (left > kEventListedSecondsLeft) {
            place->endText = eventEndText(event);
        }
    }
}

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

void Main::serverGetWinners() {
    PlayerData* data = playerData();
    if (data == nullptr || !data->clientUniqueId || !server_) {
        return;
    }
    server_->EventWinnersUnconfirmed([this](Server::Request& request, Server::Response& response) {
        PlayerData* player = playerData();
        if (Server::outcomeOf(request, response) != Server::ReplyOutcome::Success ||
            player == nullptr) {
            engine::Log::warning("onServerGetWinners - " + errorLine(request, response));
            return;
        }
        std::vector<std::string> topGroup;
        for (const auto& winner :
             response.dataAs<Server::EventWinnersUnconfirmedData>()->winningHighscores) {
            if (!player->clientPlayerName || winner.driverName != *player->clientPlayerName) {
                continue;
            }
            topGroup.push_back(winner.eventUniqueId);
            const PlayerEvent* record = player->GetEvent(winner.eventUniqueId);
            if (record == nullptr || (!record->prr && record->r >= 1)) {
                serverConfirmEventWin(winner.eventUniqueId, *player->clientUniqueId);
            }
        }
        const engine::Clock& clock = eventClock();
        for (const auto& event : online_->_eventsCache) {
            if (event.HasTimeLeft(clock) ||
                std::find(topGroup.begin(), topGroup.end(), event.uniqueId) != topGroup.end()) {
                continue;
            }
            const PlayerEvent* record = player->GetEvent(event.uniqueId);
            if (record != nullptr && record->r > Config::EVENT_PLAYERS_RANK_CONFIRMATION_LIMIT &&
                !record->prr) {
                handleEventWin(event.uniqueId, event.type, event.prize, record->r);
            }
        }
    });
}

void Main::serverConfirmEventWin(const std::string& eventUniqueId,
                                 const std::string& driverUniqueId) {
    if (!server_) {
        return;
    }
    server_->EventWinnerConfirm(
        eventUniqueId, driverUniqueId,
        [this](Server::Request& request, Server::Response& response) {
            if (Server::outcomeOf(request, response) != Server::ReplyOutcome::Success) {
                engine::Log::warning("onServerConfirmEventWin - " + errorLine(request, response));
                return;
            }
            const auto* win = response.dataAs<Server::EventWinnerConfirmData>();
            handleEventWin(win->eventUniqueId, win->eventType, win->eventPrize, win->rank);
        });
}

void Main::handleEventWin(const std::string& eventUniqueId, const std::string& eventType,
                          const std::string& eventPrize, int rank) {
    PlayerData* data = playerData();
    if (data == nullptr) {
        return;
    }
    const int reward = calcEventReward(eventType, eventPrize, rank);
    data->coins += reward;
    if (PlayerEvent* record = data->GetEvent(eventUniqueId)) {
        record->prr = true;
        const std::string recordingId = getRecordingIdForEvent(eventUniqueId, record->lid);
        data->RemoveRecording(recordingId);
        if (recordingSteps_) {
            recordingSteps_->RemoveRecordingsObject(recordingId);
        }
    }
    savePlayerData();
    updateCoins();
    ScheduleAlertDialog(formatText(Localize(eventWinDialogKey(eventType)),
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
    online_->_eventCurrentSelectedId = eventUniqueId;
    if (!data->clientUniqueId || !server_) {
        return;
    }
    details->ShowLoading(true, {});
    server_->EventTop(
        eventUniqueId, [this, eventUniqueId](Server::Request& request, Server::Response& response) {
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
        details.top[i] = {};
        if (i < top.size()) {
            details.top[i].time = Utils::formatRaceTime(top[i].GetTimeAsFloat());
            details.top[i].name = nameWithHouseBadge(
                Utils::TrimNameToMaxChars(top[i].drivername, 11, ".."), top[i].house != 0);
        }
    }
    details.hasHighscores = !top.empty();
    const int prizes[3] = {Config::GetPlayer1Prize(event.type),
                           Config::GetPlayers2to5Prize(event.type),
                           Config::GetPlayers6to9Prize(event.type)};
    for (size_t i = 0; i < 3; ++i) {
        details.prizes[i] = "<sprite=1> " + Utils::formatNumber(prizes[i]);
    }
}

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
                if (record != nullptr) {
                    record->r = rank;
                    savePlayerData();
                }
            } else if (outcome == Server::ReplyOutcome::Refused && response.Error == "noRank") {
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
    highscoreCache_->ClearSelectedRecordings();
    highscoreCache_->ClearEventHighscoresCache();
    highscoreCache_->SelectedRecording.reset();
    details->ShowLoading(true, {});
    if (!data->clientUniqueId || !server_) {
        startEventRide();
        details->ShowLoading(false, kNoAccount);
        return;
    }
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
            delayed().ExecuteDelayed(
                this, [this] { onServerEventTopOneHighscoreWithDataFailed(); },
                kLocalDataFallbackSeconds, "event-local-data", true);
        });
}

void Main::onServerEventTopOneHighscoreWithDataFailed() {
    if (UiRefsEventDetails* details = eventDetailsScreen();
        details != nullptr && details->isShown()) {
        details->ShowLoading(false, {});
        startEventRide();
    }
}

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
    input.eventHasTimeLeft = event->HasTimeLeft(eventClock());
    ride_->mutableSetup().event = input;
    return true;
}

void Main::startEventRide() {
    if (!selectEventLevel()) {
        return;
    }
    _selectedHighscoreType = HighscoreType::Event;
    screenToShowOnMenuEnter = MenuScreen::Events;
    showEventsScreen(false);
    hideMenuScreens();
    showLoadingScreen(true);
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
    if (!result.newEventBest) {
        screen->ShowEventLevelFinished(true, {}, result.rankShown, result.oldBestTimeShown);
        return;
    }
    const std::string recordingId =
        getRecordingIdForEvent(event->eventUniqueId, event->eventLevelId);
    const Recording* recording = data->GetRecording(recordingId);
    if (!data->clientUniqueId || !server_ || recording == nullptr) {
        // Said on the panel, with the way on: an upload that cannot start must not leave the
        // panel waiting for it.
        OnEventHighscoreUploadFinishedWithError({}, "No internet connection or account.");
        return;
    }
    screen->ShowEventLevelFinished(true, Localize("EventUploading"), -1, std::nullopt);
    const std::string eventId = event->eventUniqueId;
    const std::optional<float> ghostTime =
        ride_->oldRecording != nullptr ? std::optional(ride_->oldRecording->GetTimeAsFloat1000th())
                                       : std::nullopt;
    server_->EventHighscoreNew(
        eventId, *data->clientUniqueId, event->eventLevelId, recording->time,
        std::to_string(recording->bikeNr), recording->GetRecordingStepsForUpload(),
        [this, eventId, ghostTime](Server::Request& request, Server::Response& response) {
            const auto* reply =
                Server::outcomeOf(request, response) == Server::ReplyOutcome::Success
                    ? response.dataAs<Server::EventHighscoreNewData>()
                    : nullptr;
            if (reply == nullptr) {
                OnEventHighscoreUploadFinishedWithError(
                    response.Error.value_or(""),
                    response.ErrorMessage.value_or(Server::errorText(response)));
                return;
            }
            OnEventHighscoreUploadFinishedSuccessfully(eventId, reply->rank, ghostTime);
        });
}

void Main::OnEventHighscoreUploadFinishedSuccessfully(const std::string& eventId, int rank,
                                                      std::optional<float> ghostTime) {
    if (PlayerData* data = playerData()) {
        if (PlayerEvent* record = data->GetEvent(eventId)) {
            record->r = rank;
            savePlayerData();
        }
    }
    // The rank is kept either way; the panel only while it still shows this ride's end.
    UiRefsGame* screen = inGameScreen();
    if (screen != nullptr && State_ == State::LevelFinished && screen->EventLevelFinished) {
        screen->ShowEventLevelFinished(true, {}, rank, ghostTime);
    }
}

void Main::OnEventHighscoreUploadFinishedWithError(const std::string& error,
                                                   const std::string& errorMessage) {
    engine::Log::warning(error + ": " + errorMessage);
    UiRefsGame* screen = inGameScreen();
    if (screen == nullptr || State_ != State::LevelFinished) {
        return;
    }
    screen->ShowEventLevelFinished(true, "ERROR: " + errorMessage, -1, std::nullopt);
    if (UiRefsGameEventLevelFinishedCtn* panel = screen->eventLevelFinishedPanel()) {
        panel->ShowError(error, errorMessage);
    }
}

}  // namespace Trelvex
