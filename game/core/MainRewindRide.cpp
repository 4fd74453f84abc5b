/*
 * The ride's part in a rewind: it reports which moments are recorded, judges whether the moment
 * now restored is fit to ride on from, and drops what was recorded after the chosen one. The first
 * rewinder present speaks for the whole history, while removal goes through all of them.
 * ResumeAfterRewind then clears the crash state so that the ride can go on and end anew.
 */
#include <cmath>

#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Log.h"
#include "game/bike/Bike.h"
#include "game/bike/Character.h"
#include "game/bike/GameOverDetector.h"
#include "game/core/LevelRun.h"

namespace Trelvex {

void LevelRun::placeGhostAt(float fixedLevelTime) {
    ghost_.setClock(fixedLevelTime);
    // An advance of zero follows the new clock, so the ghost is brought up to date without any
    // time passing.
    ghost_.advance(0.0f, false);
}

std::optional<std::pair<int, int>> LevelRun::rewindWindow() const {
    for (const auto& r : rewinders_) {
        const Rewinder* rewinder = r.get();
        if (rewinder == nullptr) {
            continue;
        }
        const std::optional<Rewinder::Record> first = rewinder->GetFirstRecord();
        const std::optional<Rewinder::Record> last = rewinder->GetLastRecord();
        if (!first || !last) {
            // An empty first rewinder means no window at all; the later ones are not asked.
            return std::nullopt;
        }
        return std::pair{first->TimeInMillisec, last->TimeInMillisec};
    }
    return std::nullopt;
}

std::vector<int> LevelRun::rewindRecordTimes() const {
    std::vector<int> times;
    for (const auto& r : rewinders_) {
        if (const Rewinder* rewinder = r.get()) {
            if (const auto records = rewinder->GetAllRecords()) {
                for (const Rewinder::Record& record : *records) {
                    times.push_back(record.TimeInMillisec);
                }
            }
            break;  // the first rewinder's window is the window (as rewindWindow says)
        }
    }
    return times;
}

// Looks at the bike and rider as they stand now, so the moment in question must be restored first.
bool LevelRun::uprightAndClearOfCrash() const {
    const Bike* b = bike_.get();
    if (b == nullptr) {
        return false;
    }
    // Near the ground it last stood on with both tyres and not on its way over: from a tall
    // wheelie or a turn in the air a player who only holds the throttle goes over again.
    const engine::Vec2 forward = b->Forward();
    const engine::Vec2 ground = b->lastGroundTouchDirection;
    const float lengths = forward.length() * ground.length();
    // A zero vector has no direction to compare, and the division below would fail on it.
    if (lengths <= 0.0f) {
        return false;
    }
    constexpr float kDegrees = 3.14159265f / 180.0f;
    // A smaller cosine means a wider angle. If the limit were 30 degrees (cosine 0.866), a lean of
    // 45 degrees either way (0.707) would be refused.
    if ((forward.x * ground.x + forward.y * ground.y) / lengths <
        std::cos(RESUME_UPRIGHT_DEGREES * kDegrees)) {
        return false;
    }
    if (b->BikeBody != nullptr &&
        std::fabs(b->BikeBody->angularVelocity()) > RESUME_TURN_DEGREES_PER_SECOND) {
        return false;
    }
    const Character* c = rider_.get();
    // With no known contact point or no trigger to measure from, the posture alone decides.
    if (!crashContact_ || c == nullptr || c->gameOverTrigger == nullptr) {
        return true;
    }
    const engine::Vec3 at = c->gameOverTrigger->transform().position();
    const engine::Vec2 apart{at.x - crashContact_->x, at.y - crashContact_->y};
    return apart.length() >= RESUME_CLEARANCE;
}

void LevelRun::removeAllRewinderRecordsAfter(int timeInMillisec) {
    for (const auto& r : rewinders_) {
        if (Rewinder* rewinder = r.get()) {
            rewinder->RemoveAllRecordsAfter(timeInMillisec);
        }
    }
}

// The rewinders are cut by rewindTime in milliseconds and the new recording by LevelTime, so the
// ride must already be restored to the target, or the two would end at different moments.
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
