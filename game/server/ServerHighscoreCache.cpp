/*
 * Keeps downloaded rides in maps chosen by highscore type and keyed by driver and level.
 * AddHighscoreData() decodes a reply into a Recording and stores it; the lookups rebuild the same
 * key to find it. The two selection methods then copy rides out of the maps, so a ride must have
 * been added before it can be selected.
 */
#include "game/server/ServerHighscoreCache.h"

#include "game/ghosts/DownloadedRide.h"

namespace Trelvex {

// Joins the two parts with a dot: "ann" and "level7" give "ann.level7". Storing and looking up
// both go through here, so a change of format stays consistent.
std::string ServerHighscoreCache::constructHashKey(std::string_view drivername,
                                                   std::string_view levelIdAkaRecordingId) {
    std::string key(drivername);
    key += '.';
    key += levelIdAkaRecordingId;
    return key;
}

ServerHighscoreCache::Map* ServerHighscoreCache::mapFor(HighscoreType type) {
    // Casting away const is allowed because mapFor() is itself non-const, so the maps it reaches
    // are not const objects.
    return const_cast<Map*>(GetHighscoresByType(type));
}

const ServerHighscoreCache::Map* ServerHighscoreCache::GetHighscoresByType(
    HighscoreType type) const {
    switch (type) {
        // Both types share one map: a ride added as TimeGlobal is also found as TimeCompetition,
        // and either can replace the other.
        case HighscoreType::TimeCompetition:
        case HighscoreType::TimeGlobal:
            return &_timeHighscores;
        case HighscoreType::Event:
            return &_eventHighscores;
        case HighscoreType::EventTop:
            return &_eventTopHighscores;
        case HighscoreType::TimeLocal:
            break;
    }
    return nullptr;
}

// Nothing is touched until the type, the steps and the decoding have all passed, so a failed
// download leaves an earlier entry in place.
bool ServerHighscoreCache::AddHighscoreData(const Server::Data::HighscoreData& highscore,
                                            HighscoreType type, std::string* why) {
    Map* map = mapFor(type);
    if (map == nullptr) {
        if (why != nullptr) {
            *why = "rides of this kind are never downloaded";
        }
        return false;
    }
    if (!highscore.steps) {
        if (why != nullptr) {
            *why = "the reply has no steps";
        }
        return false;
    }
    std::optional<Recording> recording = recordingFromDownload(
        {highscore.levelId, highscore.drivername, highscore.bike, highscore.time, *highscore.steps},
        why);
    if (!recording) {
        return false;
    }
    const std::string key = constructHashKey(highscore.drivername, highscore.levelId);
    // emplace() keeps an existing entry, so the old ride has to go first. This ends the life of
    // any pointer GetRecording() gave out for it.
    map->erase(key);
    map->emplace(key, std::move(*recording));
    return true;
}

bool ServerHighscoreCache::Contains(std::string_view drivername, std::string_view recordingId,
                                    HighscoreType type) const {
    const Map* map = GetHighscoresByType(type);
    return map != nullptr && map->contains(constructHashKey(drivername, recordingId));
}

// The pointer leads into the map. Adding other rides leaves it valid, but replacing this entry or
// clearing its map does not.
const Recording* ServerHighscoreCache::GetRecording(std::string_view drivername,
                                                    std::string_view recordingId,
                                                    HighscoreType type) const {
    const Map* map = GetHighscoresByType(type);
    if (map == nullptr) {
        return nullptr;
    }
    const auto it = map->find(constructHashKey(drivername, recordingId));
    return it == map->end() ? nullptr : &it->second;
}

void ServerHighscoreCache::SelectRecording(std::string_view drivername,
                                           std::string_view levelIdAkaRecordingId,
                                           HighscoreType type) {
    const Recording* recording = GetRecording(drivername, levelIdAkaRecordingId, type);
    // A miss empties the selection, so the ghost chosen before does not linger.
    SelectedRecording = recording != nullptr ? std::optional<Recording>(*recording) : std::nullopt;
}

void ServerHighscoreCache::AddToSelectedRecordings(std::string_view drivername,
                                                   std::string_view levelIdAkaRecordingId,
                                                   HighscoreType type) {
    // A miss adds nothing here and keeps the list; selecting the same ride twice stores two
    // copies.
    if (const Recording* recording = GetRecording(drivername, levelIdAkaRecordingId, type)) {
        SelectedRecordings.push_back(*recording);
    }
}

}  // namespace Trelvex
