#pragma once
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/server/data/EventData.h"
#include "game/server/data/HighscoreData.h"

namespace Trelvex {

// The event result panel that waits for an upload, with the time of the ride's ghost.
struct EventUploadPanel {
    std::string eventId;
    std::optional<float> ghostTime;
};

// What the level details' online tabs keep between a list and the rides picked from it.
struct MainOnlineState {
    // The riders of the last competition list and of the last global list, in reply order.
    std::vector<Server::Data::HighscoreData> _lastLoadedTimeCompetitionResultData;
    std::vector<Server::Data::HighscoreData> _lastLoadedGlobalTimeHighscoreData;
    int _topHighscoresDownloaded = 0;
    int _topHighscoresDownloadedSuccessfully = 0;
    // When the global tab was opened (for its "last update" line).
    int64_t globalTabOpenedAtMillis = 0;
    // The last event list, the top riders of the event shown and its id.
    std::vector<Server::Data::EventData> _eventsCache;
    std::vector<Server::Data::HighscoreData> _eventsTopCache;
    std::string _eventCurrentSelectedId;
    // A driver/new request went out in this run (at most one ever does).
    bool driverCreationSent = false;
    // Events whose prize is being asked for (confirmation or final rank), so that a list that
    // names an event twice, or a second list, asks only once at a time.
    std::set<std::string> eventPrizesAsked;
    // Events whose ride is on its way up, and the event whose result panel waits for it.
    std::set<std::string> eventUploadsInFlight;
    std::optional<EventUploadPanel> eventUploadPanel;
};

}  // namespace Trelvex
