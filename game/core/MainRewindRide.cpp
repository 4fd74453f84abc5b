/*
 * Handles the recorded history of a ride around a rewind: the time span it covers, the cutting of
 * what lies after the chosen moment, and the release of the crash so that the ride can go on.
 */
#include "engine/platform/Log.h"
#include "game/bike/Bike.h"
#include "game/bike/Character.h"
#include "game/bike/GameOverDetector.h"
#include "game/core/LevelRun.h"

namespace Trelvex {

void LevelRun::placeGhostAt(float fixedLevelTime) {
    ghost_.setClock(fixedLevelTime);
    ghost_.advance(0.0f, false);
}

// The first rewinder that still exists speaks for the whole ride. If it has no records the result
// is empty, even when a later one has some.
std::optional<std::pair<int, int>> LevelRun::rewindWindow() const {
    for (const auto& r : rewinders_) {
        const Rewinder* rewinder = r.get();
        if (rewinder == nullptr) {
            continue;
        }
        const std::optional<Rewinder::Record> first = rewinder->GetFirstRecord();
        const std::optional<Rewinder::Record> last = rewinder->GetLastRecord();
        if (!first || !last) {
            return std::nullopt;
        }
        return std::pair{first->TimeInMillisec, last->TimeInMillisec};
    }
    return std::nullopt;
}

void LevelRun::removeAllRewinderRecordsAfter(int timeInMillisec) {
    for (const auto& r : rewinders_) {
        if (Rewinder* rewinder = r.get()) {
            rewinder->RemoveAllRecordsAfter(timeInMillisec);
        }
    }
}

// The rewinders are cut by rewindTime and the new recording by LevelTime, so both must already
// stand at the chosen moment.
void LevelRun::discardAfterRewindTarget() {
    removeAllRewinderRecordsAfter(rewindTime);
    if (newRecording) {
        newRecording->RemoveStepsAfter(LevelTime);
    }
}

void LevelRun::ResumeAfterRewind() {
    engine::Log::debug("resume after rewind at " + std::to_string(LevelTime));
    if (Bike* b = bike_.get()) {
        b->HandleTriggers = true;
    }
    if (GameOverDetector* d = detector_.get()) {
        d->ResetGameOverTrigger();
    }
    if (Character* c = rider_.get()) {
        c->GameOverTriggered = false;
    }
}

}  // namespace Trelvex
