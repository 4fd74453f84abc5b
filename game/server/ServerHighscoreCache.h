#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/GameEnums.h"
#include "game/ghosts/Recording.h"
#include "game/server/data/HighscoreData.h"

namespace Trelvex {

// The rides downloaded in this run, by kind, from which the ghost and watch mode take them.
// Entries stay for the run: a new download of the same driver and level replaces the old one,
// and only the two event maps are ever cleared.
class ServerHighscoreCache final {
public:
    using Map = std::map<std::string, Recording>;

    // Stores the ride under its driver and level; false (and nothing stored) when the reply has
    // no steps or they are not a ride, with the reason in `why`.
    bool AddHighscoreData(const Server::Data::HighscoreData& highscore, HighscoreType type,
                          std::string* why = nullptr);
    bool Contains(std::string_view drivername, std::string_view recordingId,
                  HighscoreType type) const;
    const Recording* GetRecording(std::string_view drivername, std::string_view recordingId,
                                  HighscoreType type) const;
    void SelectRecording(std::string_view drivername, std::string_view levelIdAkaRecordingId,
                         HighscoreType type);
    void AddToSelectedRecordings(std::string_view drivername,
                                 std::string_view levelIdAkaRecordingId, HighscoreType type);
    void ClearSelectedRecordings() { SelectedRecordings.clear(); }
    void ClearEventTopHighscoresCache() { _eventTopHighscores.clear(); }
    void ClearEventHighscoresCache() { _eventHighscores.clear(); }
    // None for TimeLocal, which is never downloaded.
    const Map* GetHighscoresByType(HighscoreType type) const;
    static std::string constructHashKey(std::string_view drivername,
                                        std::string_view levelIdAkaRecordingId);

    // Copies, so that a later download replacing the cached entry leaves a ride in progress
    // with the ghost it started with.
    std::optional<Recording> SelectedRecording;
    std::vector<Recording> SelectedRecordings;

private:
    Map* mapFor(HighscoreType type);

    Map _stuntHighscores;
    Map _stuntGlobalHighscores;
    Map _timeHighscores;
    Map _timeGlobalHighscores;
    Map _eventTopHighscores;
    Map _eventHighscores;
};

}  // namespace Trelvex
