/*
 * Turns a recording and a clock into a pose by blending the two samples around the clock.
 */
#include "game/ghosts/GhostPlacement.h"

#include <algorithm>
#include <cmath>

namespace Trelvex {

// From 350 to 10 the remainder is -340, which becomes 20; from 10 to 350 it is 340, which becomes
// -20.
float shortestAngleStep(float from, float to) {
    float d = std::fmod(to - from, 360.0f);
    if (d < 0.0f) {
        d += 360.0f;
    }
    if (d > 180.0f) {
        d -= 360.0f;
    }
    return d;
}

std::optional<GhostPose> ghostPoseAt(const Recording& recording, float clock) {
    if (!recording.HasSteps() || clock > recording.time) {
        return std::nullopt;
    }
    const RecordingStep* p = recording.GetPreviousStep(clock);
    const RecordingStep* q = recording.GetNextStep(clock);
    if (p == nullptr || q == nullptr) {
        return std::nullopt;
    }
    const float span = q->t - p->t;
    // The span is zero when both searches return the same sample, as before the first one; the
    // pose is then that sample's.
    const float f = span != 0.0f ? std::clamp((clock - p->t) / span, 0.0f, 1.0f) : 0.0f;
    GhostPose pose;
    pose.x = p->x + (q->x - p->x) * f;
    pose.y = p->y + (q->y - p->y) * f;
    pose.rotation = p->r + shortestAngleStep(p->r, q->r) * f;
    pose.boost = q->boost();
    return pose;
}

}  // namespace Trelvex
