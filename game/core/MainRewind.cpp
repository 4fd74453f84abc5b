/*
 * Captures the controller's ride variables for the rewind, puts them back, and moves the rewind's
 * target through the recorded history. RewindGetState gathers the values from the ride, its
 * recorder and the world's clock into one record, and RewindSetState hands them back, apart from
 * the time scale. During a rewind, calcRewindTimeDelta keeps the offset inside the ride's window,
 * restoreRewindTarget puts the ride at rewindTargetTime, and showRewindTimeline shows where that
 * lies. These steps use ride_ without a check, so a ride must exist before they are called.
 */
#include <algorithm>
#include <cmath>
#include <typeinfo>
#include <vector>

#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "game/core/LevelRun.h"
#include "game/core/Main.h"
#include "game/core/MainRewindRecord.h"
#include "game/rewind/RewindText.h"
#include "game/ui/UiRefsGame.h"
#include "game/ui/UiRefsGameRewind.h"

namespace Trelvex {

std::string RewindableMainRecord::ToString() const {
    auto n = [](float v) { return rewindNumberText(v); };
    std::string checkpoint = "None";
    if (LastCheckpointPos) {
        checkpoint = "(" + n(LastCheckpointPos->x) + "/" + n(LastCheckpointPos->y) + "/" +
                     n(LastCheckpointPos->z) + ")";
    }
    // The checkpoint's bike state is part of the record but is not printed here.
    return std::string(" * RewindableMainRecord\n") + "    - LevelTime: " + n(LevelTime) +
           "\n    - FixedLevelTime: " + n(FixedLevelTime) +
           "\n    - GameTimeScaleBeforePause: " + n(GameTimeScaleBeforePause) +
           "\n    - BikeSpeedUp: " + rewindBool(BikeSpeedUp) +
           "\n    - BikeBrake: " + rewindBool(BikeBrake) +
           "\n    - BikeBoost: " + rewindBool(BikeBoost) +
           "\n    - BikeTiltLeft: " + rewindBool(BikeTiltLeft) +
           "\n    - BikeTiltRight: " + rewindBool(BikeTiltRight) +
           "\n    - BikeTiltFactor: " + n(BikeTiltFactor) +
           "\n    - TmpRecordingThresholdTimer: " + n(TmpRecordingThresholdTimer) +
           "\n    - ForceRecordingStepSaveInNextFrame: " +
           rewindBool(ForceRecordingStepSaveInNextFrame) + "\n    - TimeScale: " + n(TimeScale) +
           "\n    - TargetTimeScale: " + n(TargetTimeScale) +
           "\n    - GameFirstTapHappened: " + rewindBool(GameFirstTapHappened) +
           "\n    - LastCheckpointPos: " + checkpoint +
           "\n    - LastCheckpointTime: " + n(LastCheckpointTime) +
           "\n    - RestartingFromCheckpoint: " + rewindBool(RestartingFromCheckpoint) + "\n";
}

std::type_index Main::GetStateType() const {
    return typeid(RewindableMainRecord);
}

// The record may be a reused one, so each field is assigned here. A field added to the record
// needs a line here and one in RewindSetState, or it would carry a stale value.
std::unique_ptr<RewindState> Main::RewindGetState(std::unique_ptr<RewindState> existing) {
    auto r = reuseRewindState<RewindableMainRecord>(std::move(existing));
    const LevelRun& run = *ride_;
    r->LevelTime = run.LevelTime;
    r->FixedLevelTime = run.FixedLevelTime();
    r->GameTimeScaleBeforePause = run.gameTimeScaleBeforePause;
    const BikeControls& c = run.controls;
    r->BikeSpeedUp = c.bikeSpeedUp;
    r->BikeBrake = c.bikeBrake;
    r->BikeBoost = c.bikeBoost;
    r->BikeTiltLeft = c.bikeTiltLeft;
    r->BikeTiltRight = c.bikeTiltRight;
    r->BikeTiltFactor = c.bikeTiltFactor;
    r->TmpRecordingThresholdTimer = ride_->recorder().timer();
    r->ForceRecordingStepSaveInNextFrame = ride_->recorder().forceNext();
    r->TimeScale = world().time().timeScale();
    r->TargetTimeScale = run.targetTimeScale;
    r->GameFirstTapHappened = run.gameFirstTapHappened;
    r->LastCheckpointPos = run.lastCheckpointPos;
    r->LastCheckpointTime = run.lastCheckpointTime;
    r->RestartingFromCheckpoint = run.restartingFromCheckpoint;
    r->LastCheckpointBikeState = run.lastCheckpointBikeState;
    return r;
}

// A state of another type is ignored and leaves the ride untouched.
void Main::RewindSetState(const RewindState& state) {
    const auto* r = dynamic_cast<const RewindableMainRecord*>(&state);
    if (r == nullptr) {
        return;
    }
    LevelRun& run = *ride_;
    run.LevelTime = r->LevelTime;
    run.gameTimeScaleBeforePause = r->GameTimeScaleBeforePause;
    BikeControls c;
    c.bikeSpeedUp = r->BikeSpeedUp;
    c.bikeBrake = r->BikeBrake;
    c.bikeBoost = r->BikeBoost;
    c.bikeTiltLeft = r->BikeTiltLeft;
    c.bikeTiltRight = r->BikeTiltRight;
    c.bikeTiltFactor = r->BikeTiltFactor;
    run.controls = c;
    // Held until the next touch pass works the flags out anew.
    bikeControls() = c;
    run.recorder().restore(r->TmpRecordingThresholdTimer, r->ForceRecordingStepSaveInNextFrame);
    // The time scale itself belongs to the rewind state: frozen now, eased back after.
    run.targetTimeScale = r->TargetTimeScale;
    run.gameFirstTapHappened = r->GameFirstTapHappened;
    run.lastCheckpointPos = r->LastCheckpointPos;
    run.lastCheckpointTime = r->LastCheckpointTime;
    run.restartingFromCheckpoint = r->RestartingFromCheckpoint;
    run.lastCheckpointBikeState = r->LastCheckpointBikeState;
    // The fixed level time is not written back to the ride itself; it only places the ghost, so
    // that the ghost stands at the same moment as the bike.
    run.placeGhostAt(r->FixedLevelTime);
}

// Setting the mode already in force does nothing, so gameRewindModeChanged is raised only by a
// real change. The mode changes even when there is no screen or panel to show it.
void Main::setGameRewindMode(GameRewindMode mode) {
    if (mode == gameRewindMode) {
        return;
    }
    gameRewindMode = mode;
    gameRewindModeChanged = true;
    if (UiRefsGame* screen = inGameScreen()) {
        if (UiRefsGameRewind* panel = screen->rewindPanel()) {
            panel->SetMode(mode);
        }
    }
}

// Adds one frame's step to the running offset from rideTime, in whole milliseconds. Unscaled time
// is used so that scrubbing still moves while the ride's time scale is frozen. A frame of 0.016 s
// at a rewindSpeed of 2 gives 32, so going backwards from 0 leaves -32.
int Main::calcRewindTimeDelta(int rideTime, bool backwards) {
    const int step = static_cast<int>(std::nearbyint(
        static_cast<double>(world().time().unscaledDeltaTime()) * 1000.0 * rewindSpeed));
    rewindTimeDelta += backwards ? -step : step;
    if (const auto window = ride_->rewindWindow()) {
        // The bounds are taken relative to rideTime, so rideTime plus the offset stays inside the
        // window. For a window of 1000 to 9000 and a rideTime of 9000, the offset stays between
        // -8000 and 0.
        rewindTimeDelta =
            std::clamp(rewindTimeDelta, window->first - rideTime, window->second - rideTime);
    } else {
        rewindTimeDelta = 0;  // no window: the target stays at the ride's clock
    }
    return rewindTimeDelta;
}

// Trying a candidate really restores it, so the ride is left at the last one tried. With no
// records at all, the current rewindTime is returned and nothing is restored.
int Main::resumeMomentAfterCrash() {
    LevelRun& run = *ride_;
    const std::vector<int> times = run.rewindRecordTimes();
    if (times.empty()) {
        return run.rewindTime;
    }
    // The newest moment, not too long before the crash, at which the rider sat upright and
    // clear of what ended the ride; each candidate is put back and looked at as it stood.
    const int earliest = std::max(times.front(), run.rewindTime - RESUME_SEARCH_MS);
    // Walks from the back, which relies on the times being in ascending order: the first fit
    // moment is then the newest, and the first one too old ends the search.
    for (auto t = times.rbegin(); t != times.rend() && *t >= earliest; ++t) {
        run.RestoreRewinders(*t);
        if (run.uprightAndClearOfCrash()) {
            return *t;
        }
    }
    // With no fit moment found, the oldest record is the answer, even if it lies before the
    // searched stretch. It is returned but not restored here.
    return times.front();
}

void Main::restoreRewindTarget() {
    ride_->RestoreRewinders(rewindTargetTime);
}

void Main::showRewindTimeline() {
    UiRefsGame* screen = inGameScreen();
    UiRefsGameRewind* panel = screen != nullptr ? screen->rewindPanel() : nullptr;
    const auto window = ride_->rewindWindow();
    if (panel == nullptr || !window) {
        return;
    }
    const int span = window->second - window->first;
    // The target's place in the window as a share from 0 to 1: for a window of 2000 to 10000, a
    // target of 4000 gives 2000 / 8000 = 0.25. A window of a single moment has a span of 0 and
    // counts as the end, which also avoids dividing by zero.
    const float along = span > 0 ? std::clamp(static_cast<float>(rewindTargetTime - window->first) /
                                                  static_cast<float>(span),
                                              0.0f, 1.0f)
                                 : 1.0f;
    panel->SetTimeline(ride_->LevelTime, along);
}

}  // namespace Trelvex
