// The player's best rides going up to the service (one when a level ends, all pending ones in
// the background after going online) and the global best times coming down for the menu's
// leader marks.
#include <iterator>

#include "engine/platform/Log.h"
#include "game/core/LevelRun.h"
#include "game/core/Main.h"
#include "game/data/PlayerData.h"
#include "game/data/PlayerDataInitialDataCache.h"
#include "game/data/SaveFiles.h"
#include "game/server/ReplyOutcome.h"
#include "game/server/ReplyRecords.h"
#include "game/server/Server.h"
#include "game/server/ServerHighscoreCache.h"
#include "game/util/Localize.h"

namespace Trelvex {

namespace {

// The ride that was sent, so that a reply arriving after a newer best of the same level
// replaced it does not mark the newer one as uploaded.
struct SentRide {
    // Id and time together identify a ride. A newer best of the same level keeps the id but has
    // another time, so the id alone would not tell them apart.
    std::string id;
    float time = 0.0f;
};

// Looks the recording up again instead of keeping a pointer across the request. Comparing the
// floats exactly is right here: the sent time is a plain copy, so it is equal unless the ride was
// replaced. Sent with 41.2 and since improved to 40.9, the ride gives null and stays pending.
Recording* stillTheSentRide(PlayerData* data, const SentRide& sent) {
    if (data == nullptr) {
        return nullptr;
    }
    Recording* recording = data->GetRecording(sent.id);
    return recording != nullptr && recording->time == sent.time ? recording : nullptr;
}

// The form in which a global best goes into the initial data cache and from there into the save
// files. A field not copied here is not kept.
OrderedJson cacheRecord(const Server::Data::HighscoreData& h) {
    OrderedJson record = OrderedJson::object();
    record["levelId"] = h.levelId;
    record["publicUniqueId"] = h.publicUniqueId;
    record["drivername"] = h.drivername;
    record["bike"] = h.bike;
    record["time"] = h.time;
    record["validated"] = h.validated;
    return record;
}

// A reply counts as the service's receipt of the ride only when it names the ride's level: a
// record that merely parses (an empty object parses) must not mark a ride as uploaded that
// never arrived, or it would never be sent again.
Server::ReplyOutcome uploadOutcome(const Server::Request& request, const Server::Response& response,
                                   const std::string& id) {
    const Server::ReplyOutcome outcome = Server::outcomeOf(request, response);
    if (outcome != Server::ReplyOutcome::Success) {
        return outcome;
    }
    const auto* reply = response.dataAs<Server::DriverHighscoreNewData>();
    // Turning an unconfirmed success into Failed leaves the ride pending, and in the background
    // walk it also ends the walk.
    if (reply == nullptr || reply->levelId != id) {
        engine::Log::warning("driver/highscore/new: the reply does not confirm the ride " + id);
        return Server::ReplyOutcome::Failed;
    }
    return outcome;
}

}  // namespace

std::string Main::uploadFailedWithCode(const Server::Response& response) const {
    return Localize("highscoreUploadFail") + " (" +
           formatText(Localize("genericError"), {response.Error.value_or("")}) + ")";
}

// Sends one ride. interactive decides who hears the reply: the handler that reports to the player,
// or the one that carries the background walk on. Without player data, account or service it
// returns quietly and neither handler is called.
void Main::serverUploadHighscore(Recording& recording, bool interactive) {
    PlayerData* data = playerData();
    if (data == nullptr || !data->clientUniqueId || !server_) {
        return;
    }
    // The name is written into the recording itself, so it stays with the ride and goes into the
    // next save.
    if (!recording.playerName) {
        recording.playerName = data->clientPlayerName;
    }
    // Id and time are copied, as the reference to the recording may no longer hold when the reply
    // arrives.
    const SentRide sent{recording.id, recording.time};
    server_->DriverHighscoreNew(
        *data->clientUniqueId, recording.playerName.value_or(""), recording.id, recording.time,
        std::to_string(recording.bikeNr), recording.GetRecordingStepsForUpload(), "time", 0, 0.0f,
        0.0f, 0, 0,
        [this, sent, interactive](Server::Request& request, Server::Response& response) {
            if (interactive) {
                onServerDriverHighscoreNewResponse(request, response, sent.id, sent.time);
            } else {
                onServerDriverHighscoreNewAutoResponse(request, response, sent.id, sent.time);
            }
        });
}

void Main::onServerDriverHighscoreNewResponse(Server::Request& request, Server::Response& response,
                                              const std::string& id, float time) {
    switch (uploadOutcome(request, response, id)) {
        case Server::ReplyOutcome::Success:
            // A ride replaced meanwhile stays unmarked, so the newer one is still sent later. The
            // success message appears either way, because the ride that was sent did arrive.
            if (Recording* recording = stillTheSentRide(playerData(), {id, time})) {
                recording->uploaded = true;
                savePlayerData();
            }
            ShowShortMessage(Localize("highscoreUploadSuccess"), 3.0f, false);
            break;
        case Server::ReplyOutcome::Failed:
            // The ride stays pending for the next background walk.
            ShowShortMessage(Localize("highscoreUploadFail"), 3.0f, true);
            engine::Log::warning("driver/highscore/new error: " + Server::errorText(response));
            break;
        case Server::ReplyOutcome::Refused:
            ShowShortMessage(uploadFailedWithCode(response), 7.0f, true);
            // The refused ride is still pending, so this walk sends it once more. That does not
            // loop: a refusal within the walk goes to the background handler, which moves on to
            // the next ride.
            serverUploadAllHighscores(true);
            break;
    }
}

// Walks through the recordings with one upload at a time. True starts at the first ride, false
// goes on from the stored index, where -1 means no walk is running. With three rides, the first
// already uploaded, the start skips ride 0, sends ride 1 and returns with the index at 2. Its
// reply sends ride 2 and leaves 3. The reply after that finds nothing more, resets the index to -1
// and saves.
void Main::serverUploadAllHighscores(bool start) {
    PlayerData* data = playerData();
    if (start && data != nullptr && data->clientUniqueId) {
        _currentlyUploadingHighscoreIndex = 0;
    }
    if (_currentlyUploadingHighscoreIndex >= 0 && data != nullptr && server_) {
        auto it = data->recordings.begin();
        const int size = static_cast<int>(data->recordings.size());
        // The position is kept as a number, not an iterator, since recordings can change between
        // two replies. If the list has become shorter than the index, the iterator stays put and
        // the loop does not run.
        if (_currentlyUploadingHighscoreIndex < size) {
            std::advance(it, _currentlyUploadingHighscoreIndex);
        }
        while (_currentlyUploadingHighscoreIndex < size) {
            Recording& recording = *it++;
            // Counted up before the upload, so the next call continues behind this ride even if it
            // was refused.
            ++_currentlyUploadingHighscoreIndex;
            _currentlyUploadingHighscore = recording.id;
            // Event rides go up only through their event.
            if (recording.uploaded || recording.id.starts_with("Event")) {
                continue;
            }
            engine::Log::info("Starting uploading highscore " + recording.id);
            serverUploadHighscore(recording, false);
            // The walk pauses here; the reply handler resumes it with start set to false.
            return;
        }
    }
    // Reached at the end of the list, and also when no walk was running or could start. The save
    // makes the uploaded marks last, which the background handler sets without saving each time.
    _currentlyUploadingHighscore.reset();
    _currentlyUploadingHighscoreIndex = -1;
    savePlayerData();
}

void Main::onServerDriverHighscoreNewAutoResponse(Server::Request& request,
                                                  Server::Response& response, const std::string& id,
                                                  float time) {
    switch (uploadOutcome(request, response, id)) {
        case Server::ReplyOutcome::Success:
            if (Recording* recording = stillTheSentRide(playerData(), {id, time})) {
                recording->uploaded = true;
            }
            serverUploadAllHighscores(false);
            break;
        case Server::ReplyOutcome::Refused:
            // Offline the player gets no message, but the walk goes on in both cases: one refused
            // ride must not hold up those behind it.
            if (IsOnline) {
                ShowShortMessage(uploadFailedWithCode(response), 7.0f, true);
            }
            serverUploadAllHighscores(false);
            break;
        case Server::ReplyOutcome::Failed:
            // The walk ends here. Marked as ended, the next ping that finds the service (the
            // offline retry, the resume ping, a later start) walks again from the first ride;
            // left half-way it would block that walk for the rest of the run.
            _currentlyUploadingHighscore.reset();
            _currentlyUploadingHighscoreIndex = -1;
            if (IsOnline) {
                ShowShortMessage(Localize("highscoreUploadFail"), 5.0f, true);
            }
            break;
    }
}

// Called for a finished ride, with ride_ still present. Event rides leave at once, as they are
// sent through their event and not as a level's best.
void Main::onRideScoredOnline() {
    if (ride_->setup().highscoreType == HighscoreType::Event && ride_->setup().event) {
        onEventRideScored();
        return;
    }
    const LevelFinishResult& result = ride_->result();
    if (!result.storedNewBest) {
        return;
    }
    // Remembered even when the result asks for no upload now, because uploadNamedHighscore uses
    // this id to send the ride later.
    lastHighscoreRecordingId = ride_->recordingId();
    PlayerData* data = playerData();
    Recording* recording = data != nullptr ? data->GetRecording(lastHighscoreRecordingId) : nullptr;
    if (recording != nullptr && result.uploadHighscore) {
        serverUploadHighscore(*recording, true);
    }
}

// Sends whatever recording now stands under the remembered id, with messages to the player. Before
// any new best in this run the id is empty and nothing happens.
void Main::uploadNamedHighscore() {
    PlayerData* data = playerData();
    if (data == nullptr || lastHighscoreRecordingId.empty()) {
        return;
    }
    if (Recording* recording = data->GetRecording(lastHighscoreRecordingId)) {
        serverUploadHighscore(*recording, true);
    }
}

// The cache can still hold a ride selected earlier when the player has gone back to racing
// themselves, so the type is checked first. The pointer leads into the cache and is good only
// while that selection stands.
const Recording* Main::downloadedGhost() const {
    if (_selectedHighscoreType == HighscoreType::TimeLocal || !highscoreCache_ ||
        !highscoreCache_->SelectedRecording) {
        return nullptr;
    }
    return &*highscoreCache_->SelectedRecording;
}

void Main::serverLoadGlobalTopHighscores() {
    PlayerData* data = playerData();
    if (data == nullptr || !data->clientUniqueId || !server_) {
        return;
    }
    // Unlike the global tab, which names a level and asks for 10 riders, this request names no
    // level and asks for 1.
    server_->GlobalHighscores(std::nullopt, 1, false, "time",
                              [this](Server::Request& request, Server::Response& response) {
                                  onServerGlobalTopHighscoresResponse(request, response);
                              });
}

void Main::onServerGlobalTopHighscoresResponse(Server::Request& request,
                                               Server::Response& response) {
    // Created before the outcome is known, so that after any reply there is a cache to read, be it
    // filled or empty.
    if (!_initialDataCache) {
        _initialDataCache = std::make_unique<PlayerDataInitialDataCache>();
    }
    const auto* reply = Server::outcomeOf(request, response) == Server::ReplyOutcome::Success
                            ? response.dataAs<Server::GlobalHighscoresData>()
                            : nullptr;
    if (reply == nullptr) {
        // On failure the previous cache's list is carried over, or an empty one used if there is
        // none. Nothing is written to disk, since nothing new arrived.
        _initialDataCache->GlobalHighscores = _oldInitialDataCache
                                                  ? _oldInitialDataCache->GlobalHighscores
                                                  : std::vector<OrderedJson>{};
        return;
    }
    std::vector<OrderedJson> records;
    records.reserve(reply->highscores.size());
    for (const auto& highscore : reply->highscores) {
        records.push_back(cacheRecord(highscore));
    }
    // The new list replaces the old one as a whole and must be in place before the cache is
    // written out.
    _initialDataCache->GlobalHighscores = std::move(records);
    writeSaveFiles(_initialDataCache.get());
}

}  // namespace Trelvex
