#pragma once
#include <optional>

#include "game/ghosts/Recording.h"

namespace Trelvex {

struct GhostPose {
    float x = 0.0f;
    float y = 0.0f;
    float rotation = 0.0f;
    bool boost = false;  // the boost flag of the later sample
};

// Where a recording puts its ghost at `clock`: on the line between the samples around it,
// turning the short way. Nothing when the recording has no samples or the clock is past its
// finish (the ghost then stays where it was).
std::optional<GhostPose> ghostPoseAt(const Recording& recording, float clock);

// The angle from `from` to `to` the short way, in (-180, 180].
float shortestAngleStep(float from, float to);

}  // namespace Trelvex
