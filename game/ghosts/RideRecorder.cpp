/*
 * Counts frame time down and stores the bike's pose once the timer falls below zero or a step is
 * forced.
 */
#include "game/ghosts/RideRecorder.h"

namespace Trelvex {

bool RideRecorder::frame(Recording& recording, float frameTime, float levelTime,
                         const BikePose& pose) {
    timer_ -= frameTime;
    if (timer_ >= 0.0f && !forceNext_) {
        return false;
    }
    forceNext_ = false;
    timer_ = threshold_;
    recording.AddStep(levelTime, pose.x, pose.y, pose.rotation, pose.boosting);
    return true;
}

}  // namespace Trelvex
