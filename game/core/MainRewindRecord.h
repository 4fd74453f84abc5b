#pragma once
#include <optional>
#include <string>

#include "engine/scene/Math.h"
#include "game/bike/Bike.h"
#include "game/rewind/IRewindable.h"

namespace Trelvex {

// The controller's ride variables at one recorded moment: the clocks, the controls, the
// recording's timer, the time scales and the checkpoint the ride would restart from.
class RewindableMainRecord final : public RewindState {
public:
    float LevelTime = 0.0f;
    float FixedLevelTime = 0.0f;
    float GameTimeScaleBeforePause = 1.0f;
    bool BikeSpeedUp = false;
    bool BikeBrake = false;
    bool BikeBoost = false;
    bool BikeTiltLeft = false;
    bool BikeTiltRight = false;
    float BikeTiltFactor = 1.0f;
    float TmpRecordingThresholdTimer = 0.0f;
    bool ForceRecordingStepSaveInNextFrame = false;
    float TimeScale = 1.0f;
    float TargetTimeScale = 1.0f;
    bool GameFirstTapHappened = false;
    std::optional<engine::Vec3> LastCheckpointPos;
    float LastCheckpointTime = 0.0f;
    bool RestartingFromCheckpoint = false;
    Bike::CheckpointState LastCheckpointBikeState;

    std::string ToString() const override;
};

}  // namespace Trelvex
