#include "engine/time/Time.h"

#include <algorithm>
#include <chrono>

namespace engine {

namespace {
// Step lengths and scales are floats the game multiplies together (0.02 * 0.85); without a
// little slack the last step of a run would be lost to rounding now and then.
constexpr double kStepSlack = 1e-4;
}  // namespace

int Time::beginFrame(double realSeconds) {
    if (deterministic())
        realSeconds = fixedFrameLength_;
    if (realSeconds < 0.0)
        realSeconds = 0.0;
    ++frameCount_;
    unscaledTime_ += realSeconds;
    unscaledDeltaTime_ = static_cast<float>(realSeconds);
    double clipped = std::min(realSeconds, static_cast<double>(maximumDeltaTime_));
    double scaled = clipped * timeScale_;
    deltaTime_ = static_cast<float>(scaled);
    time_ += scaled;

    if (scaled <= 0.0)
        return 0;
    fixedAccumulator_ += scaled;
    double step = fixedDeltaTime_;
    int steps = 0;
    while (fixedAccumulator_ >= step * (1.0 - kStepSlack) && steps < maxFixedStepsPerFrame_) {
        fixedAccumulator_ -= step;
        ++steps;
    }
    // A stall that outran the cap is forgiven rather than paid back over the next frames.
    if (steps == maxFixedStepsPerFrame_ && fixedAccumulator_ > step)
        fixedAccumulator_ = 0.0;
    return steps;
}

int Time::beginFrameFromClock() {
    if (deterministic())
        return beginFrame(fixedFrameLength_);
    auto now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
                   .count();
    double seconds = lastClockNanos_ < 0 ? 0.0 : static_cast<double>(now - lastClockNanos_) * 1e-9;
    lastClockNanos_ = now;
    return beginFrame(seconds);
}

void Time::beginFixedStep() {
    inFixedStep_ = true;
    fixedTime_ += fixedDeltaTime_;
}

void Time::endFixedStep() {
    inFixedStep_ = false;
}

}  // namespace engine
