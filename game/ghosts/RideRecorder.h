#pragma once
#include "game/ghosts/Recording.h"

namespace Trelvex {

// The bike's pose as a recording step sees it.
struct BikePose {
    float x = 0.0f;
    float y = 0.0f;
    float rotation = 0.0f;  // degrees, 0 to 360
    bool boosting = false;  // booster held and fuel left
};

// Takes the steps of a ride: one in the first running frame, then one whenever 0.2 s of ride
// time have passed (on frame boundaries, the remainder dropped), and one in the frame after a
// checkpoint.
class RideRecorder final {
public:
    static constexpr float RECORDING_THRESHOLD = 0.2f;

    explicit RideRecorder(float threshold = RECORDING_THRESHOLD) : threshold_(threshold) {}

    // A fresh run or a restart: the next running frame takes a step.
    void restart() {
        timer_ = 0.0f;
        forceNext_ = false;
    }
    void checkpointReached() { forceNext_ = true; }

    // One running frame, after the ride clock advanced by `frameTime` to `levelTime`. True
    // when a step was added.
    bool frame(Recording& recording, float frameTime, float levelTime, const BikePose& pose);

    float timer() const { return timer_; }
    // A rewound ride records on from the timer it had at the restored moment.
    void restore(float timer, bool forceNext) {
        timer_ = timer;
        forceNext_ = forceNext;
    }
    bool forceNext() const { return forceNext_; }

private:
    float threshold_;
    float timer_ = 0.0f;
    bool forceNext_ = false;
};

}  // namespace Trelvex
