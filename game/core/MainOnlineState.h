#pragma once
#include <cstdint>
#include <vector>

#include <string>

#include "game/server/data/EventData.h"
#include "game/server/data/HighscoreData.h"

namespace Trelvex {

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
};

}  // namespace Trelvex
