// Watching best rides from the online lists: one ride or every ride of a level's global top
// ten, or the top rides of an event. The rides are downloaded into the highscore cache and the
// level then loads in watch mode.
#include <string>

#include "engine/platform/Log.h"
#include "game/core/Main.h"
#include "game/core/MainOnlineState.h"
#include "game/data/PlayerData.h"
#include "game/server/ReplyOutcome.h"
#include "game/server/ReplyRecords.h"
#include "game/server/Server.h"
#include "game/server/ServerHighscoreCache.h"
#include "game/ui/UiRefsEventDetails.h"
#include "game/ui/UiRefsLoading.h"
#include "game/ui/UiRefsSingleplayerLevelDetails.h"

namespace Trelvex {

namespace {

constexpr const char* kOffline = "Error: you are offline!";
constexpr const char* kNoAccount = "ERROR: No internet connection or account.";
constexpr float kHideErrorSeconds = 3.0f;

// The downloaded ride of a reply, or null when the reply brought none.
template <class ReplyData>
const Server::Data::HighscoreData* downloadedRide(Server::Request& request,
                                                  Server::Response& response) {
    // Refused and Failed both end as null. A caller that needs to tell them apart asks outcomeOf
    // again.
    if (Server::outcomeOf(request, response) != Server::ReplyOutcome::Success) {
        return nullptr;
    }
    const auto* reply = response.dataAs<ReplyData>();
    // Points into the response, so it may be used only within the reply callback.
    return reply != nullptr ? &reply->highscore : nullptr;
}

}  // namespace

// Files one downloaded ride in the cache and, if the cache accepts it, adds it to the rides to
// watch. A null ride leaves the reason empty and passes without a log line; a refused one is
// logged and skipped, so the others can still be watched.
void Main::addToWatchList(const Server::Data::HighscoreData* ride, HighscoreType type) {
    std::string why;
    if (ride != nullptr && highscoreCache_->AddHighscoreData(*ride, type, &why)) {
        ++online_->_topHighscoresDownloadedSuccessfully;
        highscoreCache_->AddToSelectedRecordings(ride->drivername, ride->levelId, type);
    } else if (!why.empty()) {
        engine::Log::warning("Downloaded ride refused: " + why);
    }
}

// The caller must have filled the selection in highscoreCache_ first. The flag is set before the
// state change so that Reset finds it in place.
void Main::startWatching() {
    hideMenuScreens();
    showLoadingScreen(true);
    resetCalledFromMenu = true;
    ChangeStateTo(State::Reset);
}

// Watches a single ride; index counts from 0 in the last loaded global list. The request goes out
// here, and the reply callback selects the ride and starts watching.
void Main::serverLoadGlobalTimeHighscoreWithData(int index) {
    UiRefsSingleplayerLevelDetails* details = shownLevelDetails();
    PlayerData* data = playerData();
    if (details == nullptr || data == nullptr) {
        return;
    }
    // Dropped before the checks below, so that an attempt that fails leaves no earlier rides
    // selected.
    highscoreCache_->ClearSelectedRecordings();
    auto& tab = details->globalTime;
    tab.infoText = Localize("loading");
    const auto& riders = online_->_lastLoadedGlobalTimeHighscoreData;
    if (!data->clientUniqueId || !server_) {
        details->ShowLoadingRaceAgainst = true;
        details->loadingText = kOffline;
        return;
    }
    // With ten riders only 0 to 9 pass. For other values the loading text is taken back here,
    // since no reply will come to clear it.
    if (index < 0 || static_cast<size_t>(index) >= riders.size()) {
        tab.infoText.clear();
        return;
    }
    const Server::Data::HighscoreData& rider = riders[static_cast<size_t>(index)];
    server_->DriverHighscore(
        rider.drivername, rider.levelId, "time",
        [this](Server::Request& request, Server::Response& response) {
            // Looked up again and not captured, because the details may have been closed or
            // replaced during the download.
            UiRefsSingleplayerLevelDetails* shown = shownLevelDetails();
            // Once the player has turned to another list or left the details, the ride is dropped
            // and the level does not start under their hands.
            if (_selectedHighscoreType != HighscoreType::TimeGlobal || shown == nullptr) {
                return;
            }
            auto& globalTab = shown->globalTime;
            globalTab.infoText.clear();
            const auto* ride = downloadedRide<Server::DriverHighscoreData>(request, response);
            std::string why;
            if (ride != nullptr &&
                highscoreCache_->AddHighscoreData(*ride, HighscoreType::TimeGlobal, &why)) {
                // Selects this one ride, unlike addToWatchList, which adds to a list of several.
                highscoreCache_->SelectRecording(ride->drivername, ride->levelId,
                                                 HighscoreType::TimeGlobal);
                globalTab.infoText = Localize("loading");
                startWatching();
                return;
            }
            if (!why.empty()) {
                engine::Log::warning("Downloaded ride refused: " + why);
            }
            // Only a refusal shows the service's error in brackets; otherwise the plain message
            // stands alone.
            globalTab.infoText =
                Server::outcomeOf(request, response) == Server::ReplyOutcome::Refused
                    ? Localize("highscoreDataDownloadFailed") + " (" + response.Error.value_or("") +
                          ")"
                    : Localize("highscoreDataDownloadFailed");
            // Takes the error text away after kHideErrorSeconds. The details are looked up once
            // more, as they may be closed by then.
            delayed().ExecuteDelayed(
                this,
                [this] {
                    if (UiRefsSingleplayerLevelDetails* d = shownLevelDetails()) {
                        d->globalTime.infoText.clear();
                    }
                },
                kHideErrorSeconds, "watch-download-error", true);
        });
}

// Requests the ride of each listed rider separately; the callback that counts the last reply
// starts the watching. The callbacks share the counters in online_.
void Main::serverLoadTopGlobalTimeHighscoresWithData() {
    UiRefsSingleplayerLevelDetails* details = shownLevelDetails();
    PlayerData* data = playerData();
    if (details == nullptr || data == nullptr) {
        return;
    }
    // Both counters restart with the batch, since the callbacks compare the first one with total.
    online_->_topHighscoresDownloaded = 0;
    online_->_topHighscoresDownloadedSuccessfully = 0;
    highscoreCache_->ClearSelectedRecordings();
    details->globalTime.infoText = Localize("loading");
    if (!data->clientUniqueId || !server_) {
        details->ShowLoadingRaceAgainst = true;
        details->loadingText = kOffline;
        return;
    }
    // A copy, so the loop and total stay in step even if the list is replaced while the requests
    // go out.
    const auto riders = online_->_lastLoadedGlobalTimeHighscoreData;
    const int total = static_cast<int>(riders.size());
    for (const Server::Data::HighscoreData& rider : riders) {
        server_->DriverHighscore(
            rider.drivername, rider.levelId, "time",
            [this, total](Server::Request& request, Server::Response& response) {
                UiRefsSingleplayerLevelDetails* shown = shownLevelDetails();
                // A reply that finds the tab left is not counted and cannot start the watching.
                if (_selectedHighscoreType != HighscoreType::TimeGlobal || shown == nullptr) {
                    return;
                }
                // Counts replies whether or not they brought a ride, so one failed download does
                // not hold up the rest. With ten riders the third reply shows "(3/10)", and the
                // tenth goes on to startWatching.
                const int downloaded = ++online_->_topHighscoresDownloaded;
                shown->globalTime.infoText =
                    downloaded == total ? std::string()
                                        : Localize("loading") + "  (" + std::to_string(downloaded) +
                                              "/" + std::to_string(total) + ")";
                addToWatchList(downloadedRide<Server::DriverHighscoreData>(request, response),
                               HighscoreType::TimeGlobal);
                if (downloaded != total) {
                    return;
                }
                shown->globalTime.infoText = Localize("loading");
                if (PlayerData* player = playerData()) {
                    // Set only when the whole batch has been answered, not when it is requested.
                    player->hintWatchAllShown = true;
                    savePlayerData();
                }
                startWatching();
            });
    }
}

// Works like the global batch, but asks by event id and the rider's publicUniqueId, and takes its
// level from selectEventLevel.
void Main::serverEventTopHighscoresWithData() {
    UiRefsEventDetails* details = eventDetailsScreen();
    PlayerData* data = playerData();
    if (details == nullptr || data == nullptr) {
        return;
    }
    online_->_topHighscoresDownloaded = 0;
    online_->_topHighscoresDownloadedSuccessfully = 0;
    highscoreCache_->ClearSelectedRecordings();
    highscoreCache_->ClearEventTopHighscoresCache();
    // The single selection goes too, as downloadedGhost would otherwise still return a ride picked
    // earlier.
    highscoreCache_->SelectedRecording.reset();
    details->ShowLoading(true, {});
    if (!data->clientUniqueId || !server_) {
        // Ends the loading display and gives the reason, since no request goes out whose reply
        // could do it.
        details->ShowLoading(false, kNoAccount);
        return;
    }
    const auto top = online_->_eventsTopCache;
    const int total = static_cast<int>(top.size());
    // Read once for the batch, so that its requests all name the same event.
    const std::string eventId = online_->_eventCurrentSelectedId;
    for (const Server::Data::HighscoreData& rider : top) {
        server_->EventHighscore(
            eventId, rider.publicUniqueId,
            [this, total](Server::Request& request, Server::Response& response) {
                UiRefsEventDetails* shown = eventDetailsScreen();
                if (shown == nullptr || !shown->isShown()) {
                    return;
                }
                const int downloaded = ++online_->_topHighscoresDownloaded;
                addToWatchList(downloadedRide<Server::EventHighscoreData>(request, response),
                               HighscoreType::EventTop);
                if (downloaded != total) {
                    return;
                }
                shown->ShowLoading(false, {});
                // Comes before the details are hidden: if the level cannot be selected, the player
                // stays on the event screen with the loading display already off.
                if (!selectEventLevel()) {
                    return;  // the list changed under the details
                }
                shown->setIsShown(false);
                startWatching();
            });
    }
}

}  // namespace Trelvex
