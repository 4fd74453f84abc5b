/*
 * Scores rides that reached the goal and keeps the career's locks and selection in step with the
 * best times. A career or crazy ride is compared with the level's best and the old recording,
 * stored if it is kept, and followed by the unlocks and the step to the next level. An event ride
 * finds its level by id and can update two records: the level's own best and the event's. Results
 * go straight into the PlayerData passed in.
 */
#include "game/core/LevelResults.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/core/Config.h"
#include "game/data/LevelIds.h"
#include "game/data/PlayerDataRecordings.h"

namespace Trelvex {

namespace {

// A best time "approximately" 999 counts as never finished.
bool isNotFinished(float pbt) {
    // The tolerance is relative: at 999 it is 0.000999, so 998.99 is a finished ride while float
    // noise around 999 is not.
    const float tolerance = std::max(1e-6f * std::max(std::fabs(pbt), PlayerLevel::NOT_FINISHED),
                                     8.0f * std::numeric_limits<float>::min());
    return std::fabs(PlayerLevel::NOT_FINISHED - pbt) < tolerance;
}

// True only when a locked level was really opened, so updateLevels reports a change once and not
// on every later run. A null level counts as no change.
bool unlock(PlayerLevel* level) {
    if (level == nullptr || !level->l) {
        return false;
    }
    level->l = false;
    return true;
}

}  // namespace

int getLastUnlockedPlayerLevelTotalNr(PlayerData& data) {
    const PlayerLevel* level = data.GetLastUnlockedLevel(PlayerLevel::Type::Career);
    const PlayerRegion* region = data.GetLastUnlockedRegion();
    if (level == nullptr || region == nullptr) {
        return 0;
    }
    return getPlayerLevelTotalNr(*level, *region);
}

int getSelectedPlayerLevelTotalNr(PlayerData& data) {
    const PlayerLevel* level = data.selectedLevel();
    const PlayerRegion* region = data.selectedRegion();
    if (level == nullptr || region == nullptr) {
        return -1;
    }
    return getPlayerLevelTotalNr(*level, *region);
}

// Anything outside 0 to 2 pays nothing. scoreLevelFinish sets the difficulty to -1 after paying,
// which lands in that default.
int getCoinRewardForWinByDifficulty(int selectedOpponentDifficulty) {
    switch (selectedOpponentDifficulty) {
        case 0:
            return Config::WIN_HARD_COIN_REWARD;
        case 1:
            return 40;
        case 2:
            return 30;
        default:
            return 0;
    }
}

bool updateLevels(PlayerData& data) {
    bool changed = false;
    for (auto& region : data.regions) {
        for (auto& level : region.levels) {
            if (level.type == PlayerLevel::Type::Crazy) {
                // Unlike a career level, a crazy level can also be locked again here: with
                // crazyLevelsAvailable off it copies its region's lock either way.
                const bool locked = data.crazyLevelsAvailable ? false : region.l;
                changed = changed || level.l != locked;
                level.l = locked;
                continue;
            }
            if (isNotFinished(level.pbt)) {
                continue;
            }
            if (level.nr < 30) {
                // unlock stands left of the || because it must run even when changed is already
                // true; the other way round, one pass would stop opening levels after the first
                // change. A finished level 12 of region 2 opens career level 13 there, and a
                // finished level 30 of region 2 opens level 1 of region 3.
                changed =
                    unlock(data.GetLevel(region.nr, level.nr + 1, PlayerLevel::Type::Career)) ||
                    changed;
            } else if (level.nr == 30) {
                changed =
                    unlock(data.GetLevel(region.nr + 1, 1, PlayerLevel::Type::Career)) || changed;
            }
        }
    }
    return changed;
}

LevelFinishResult scoreLevelFinish(PlayerData& data, PlayerLevel& level,
                                   PlayerDataRecordings& steps,
                                   std::optional<Recording>& newRecording,
                                   const LevelFinishInput& input) {
    LevelFinishResult result;
    const float t = input.levelTime;
    const float p = level.pbt;
    const Recording* old = input.oldRecording;
    const bool won =
        input.type == HighscoreType::TimeCompetition && old != nullptr && t < old->time;
    result.wonCompetition = won;
    result.oldBestTime = old != nullptr ? old->time : p;

    if (won || old == nullptr || t < p) {
        result.bestTimeShown = t;
        result.allowPlayernameInput = !data.clientUniqueId && !input.lastInputWasController;
        // Without an old recording the ride is kept even if it is slower than the best time, so
        // that time and recording belong to the same ride: 50 s against a best of 45 s sets pbt to
        // 50, and newBestTime stays false.
        if (t < p || old == nullptr) {
            if (t <= level.star0Time) {
                ++data.beatenGhosts;
            }
            level.pbt = t;
            if (newRecording) {
                Recording& rec = *newRecording;
                rec.AddStep(t, input.finalPose.x, input.finalPose.y, input.finalPose.rotation,
                            input.finalPose.boosting);
                rec.SetTime(t);
                rec.SetBikeNr(data.sbi);
                // The ghost of this ride wears what the rider wore.
                rec.decos = data.equippedDecos;
                rec.ExportRecordingStepsTo(steps);
                data.AddRecording(rec);
                result.storedNewBest = true;
                result.uploadHighscore = data.clientUniqueId.has_value();
            }
            if (won) {
                const int c = getCoinRewardForWinByDifficulty(data.selectedOpponentDifficulty);
                result.coinRewardForWin = c;
                data.selectedOpponentDifficulty = -1;
                data.coins += c;
                result.showBikeShopOnMenuEnter = true;
            }
        }
        if (t < p || won) {
            result.newBestTime = true;
            result.playNewHighscoreSound = true;
        }
        // Emptied for any ride that entered this block; a ride that improved nothing leaves the
        // caller's recording in place.
        newRecording.reset();
    }

    // Runs after the best time is written, because updateLevels opens levels by pbt. Both calls
    // also follow a ride that set no record.
    updateLevels(data);
    result.advancedSelection = advanceSelectedLevel(data);
    return result;
}

bool advanceSelectedLevel(PlayerData& data) {
    // Level 29 still moves on to 30, and 30 stays. The total number works the same way: 66 moves
    // on, 67 does not.
    if (data.selectedLevelType != PlayerLevel::Type::Career || data.sl > 29 ||
        getSelectedPlayerLevelTotalNr(data) > 66) {
        return false;
    }
    const int before = data.sl;
    data.selectedLevelNr(data.sl + 1);
    return data.sl != before;
}

namespace {
// A copy of the ride's samples with a last step at the finish, stored as `id`.
void storeRecording(PlayerData& data, PlayerDataRecordings& steps, const Recording& ride,
                    const std::string& id, float t, const BikePose& pose) {
    // The copy leaves the ride itself without the finish step. scoreEventFinish may add that step
    // to the ride later, so the copy has to be made first or it would end with the step twice.
    Recording rec(id, ride);
    rec.AddStep(t, pose.x, pose.y, pose.rotation, pose.boosting);
    rec.SetTime(t);
    rec.SetBikeNr(data.sbi);
    // The ghost of this ride wears what the rider wore.
    rec.decos = data.equippedDecos;
    rec.ExportRecordingStepsTo(steps);
    data.AddRecording(rec);
}
}  // namespace

EventFinishResult scoreEventFinish(PlayerData& data, PlayerDataRecordings& steps,
                                   Recording& newRecording, const EventFinishInput& input) {
    EventFinishResult result;
    const float t = input.levelTime;
    const PlayerLevel::Type type = inferTypeFromLevelId(input.eventLevelId);
    const RegionAndLevelNr nr = InferRegionAndLevelNrFromLevelId(input.eventLevelId);
    if (PlayerLevel* level = data.GetLevel(nr.regionNr, nr.levelNr, type);
        level != nullptr && t < level->pbt) {
        if (t <= level->star0Time) {
            ++data.beatenGhosts;
        }
        level->pbt = t;
        if (const auto levelRecordingId = getRecordingId(type, nr.regionNr, nr.levelNr)) {
            storeRecording(data, steps, newRecording, *levelRecordingId, t, input.finalPose);
            result.levelBestImproved = true;
        }
    }
    PlayerEvent* event = data.GetEvent(input.eventUniqueId);
    bool newBest = false;
    if (event != nullptr) {
        // Compared before event->pbt is lowered below; afterwards t could never be smaller.
        newBest = t < event->pbt;
    } else {
        event = &data.AddEvent(input.eventUniqueId, input.eventType, input.eventLevelId, -1,
                               input.prize, !input.eventHasTimeLeft, false, t);
        newBest = true;
    }
    event->e = !input.eventHasTimeLeft;
    event->pbt = std::min(t, event->pbt);
    result.newEventBest = newBest;
    if (newBest) {
        // Saved with the ride: the new best waits to go up until the service has taken it.
        event->pu = true;
        newRecording.AddStep(t, input.finalPose.x, input.finalPose.y, input.finalPose.rotation,
                             input.finalPose.boosting);
        newRecording.SetTime(t);
        newRecording.SetBikeNr(data.sbi);
        newRecording.decos = data.equippedDecos;
        newRecording.ExportRecordingStepsTo(steps);
        data.AddRecording(newRecording);
    } else {
        result.rankShown = event->r;
        if (input.oldRecording != nullptr) {
            result.oldBestTimeShown = input.oldRecording->GetTimeAsFloat1000th();
        }
    }
    return result;
}

}  // namespace Trelvex
