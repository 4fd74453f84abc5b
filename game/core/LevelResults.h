#pragma once
#include <optional>
#include <string>

#include "game/core/GameEnums.h"
#include "game/data/PlayerData.h"
#include "game/ghosts/RideRecorder.h"

namespace Trelvex {

class PlayerDataRecordings;

// --- level counters and what the menus show ---
// The total number of the last unlocked career level; 0 when none is unlocked.
int getLastUnlockedPlayerLevelTotalNr(PlayerData& data);
// The total number of the selected career level, or -1 when region or level is missing.
int getSelectedPlayerLevelTotalNr(PlayerData& data);
int getCoinRewardForWinByDifficulty(int selectedOpponentDifficulty);
inline bool showCoins(int total, bool storeShownAtLeastOnce) {
    return total > 3 || storeShownAtLeastOnce;
}
inline bool showStars(int total) {
    return total > 3;
}
inline bool showBikeShop(int total) {
    return total > 3;
}
inline bool showCrazyLevels(int total) {
    return total > 5;
}
inline bool showEvents(int total) {
    return total > 7;
}

// Opens the next career level after every finished one (and level 1 of the next region after
// a finished level 30); crazy levels follow their region's lock. Only ever opens what the best
// times justify, so it can run every frame. True when anything changed.
bool updateLevels(PlayerData& data);

// Selects the career level after the selected one, as a finished ride does (none after level
// 30 of a region or after the last offered level). True when the selection moved.
bool advanceSelectedLevel(PlayerData& data);

// --- scoring a career or crazy ride at the goal ---
struct LevelFinishInput {
    HighscoreType type = HighscoreType::TimeLocal;
    float levelTime = 0.0f;
    // The ghost's recording of this ride, if any.
    const Recording* oldRecording = nullptr;
    // The bike at the goal, for the recording's last step.
    BikePose finalPose;
    bool lastInputWasController = false;
};

struct LevelFinishResult {
    bool wonCompetition = false;
    // A new personal best or the first recording: the time and the recording were kept.
    bool storedNewBest = false;
    // The highscore title and the rating prompts.
    bool newBestTime = false;
    float oldBestTime = PlayerLevel::NOT_FINISHED;
    std::optional<float> bestTimeShown;  // set when the screen's best time changes
    int coinRewardForWin = 0;
    bool allowPlayernameInput = false;
    bool showBikeShopOnMenuEnter = false;
    // The recording to upload as a new highscore (when the player has a driver id).
    bool uploadHighscore = false;
    bool playNewHighscoreSound = false;
    bool advancedSelection = false;
};

// Scores the ride once: new best or first recording (time, recording, beaten ghosts),
// competition prize, unlocks and the next level's selection. `newRecording` is moved into the
// player's recordings when kept. Saving is the caller's business.
LevelFinishResult scoreLevelFinish(PlayerData& data, PlayerLevel& level,
                                   PlayerDataRecordings& steps,
                                   std::optional<Recording>& newRecording,
                                   const LevelFinishInput& input);

// --- scoring an event ride at the goal ---
// What the ride knows of the cached event (its record from the online service).
struct EventFinishInput {
    std::string eventUniqueId;
    std::string eventType;  // "daily" or "weekly"
    std::string eventLevelId;
    std::string prize;
    bool eventHasTimeLeft = true;
    float levelTime = 0.0f;
    const Recording* oldRecording = nullptr;  // the ghost of this ride, if any
    BikePose finalPose;
};

struct EventFinishResult {
    // The ride improved the level's own best and was stored as its recording too.
    bool levelBestImproved = false;
    // A new best of the event: the ride's recording was stored under the event's id.
    bool newEventBest = false;
    // Shown on the event panel: the stored rank and the ghost's time when not a new best.
    int rankShown = -1;
    std::optional<float> oldBestTimeShown;
};

// Scores an event ride: the level's own best (with its recording), the player's event record
// and, for a new event best, the event recording. `newRecording` stays in place (the event
// panel and the upload still need it). Saving and uploading are the caller's business.
EventFinishResult scoreEventFinish(PlayerData& data, PlayerDataRecordings& steps,
                                   Recording& newRecording, const EventFinishInput& input);

}  // namespace Trelvex
