#pragma once
// Frame and fixed-step clocks. Scaled ("game") time is real time times the time scale; the
// fixed steps are paid out of scaled time, so a game that scales the step length together
// with the time scale keeps the same number of physics steps per real second.
#include <cstdint>

namespace engine {

class Time final {
public:
    static constexpr float kDefaultFixedDeltaTime = 0.02f;

    // --- read by the game ---
    float timeScale() const { return timeScale_; }
    // Negative values are treated as 0.
    void setTimeScale(float scale) { timeScale_ = scale > 0.0f ? scale : 0.0f; }
    // Scaled length of this frame; inside a fixed step, the fixed step length.
    float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float fixedDeltaTime() const { return fixedDeltaTime_; }
    // Values at or below 0 are refused.
    void setFixedDeltaTime(float seconds) {
        if (seconds > 0.0f)
            fixedDeltaTime_ = seconds;
    }
    // Scaled time at the start of this frame; inside a fixed step, the fixed time.
    double time() const { return inFixedStep_ ? fixedTime_ : time_; }
    // Scaled time of this frame, also inside a fixed step.
    double frameTime() const { return time_; }
    // Scaled time the current (or last) fixed step advances the world to.
    double fixedTime() const { return fixedTime_; }
    // Unscaled seconds since start-up at the start of this frame.
    double unscaledTime() const { return unscaledTime_; }
    double realtimeSinceStartup() const { return unscaledTime_; }
    // Frames begun so far: 1 during the first frame.
    int64_t frameCount() const { return frameCount_; }
    bool inFixedStep() const { return inFixedStep_; }

    // --- configuration ---
    // Deterministic mode: every frame lasts exactly this many real seconds and no clock is
    // read. 0 returns to the wall clock.
    void setFixedFrameLength(double seconds) { fixedFrameLength_ = seconds > 0.0 ? seconds : 0.0; }
    double fixedFrameLength() const { return fixedFrameLength_; }
    bool deterministic() const { return fixedFrameLength_ > 0.0; }
    // Longest real frame the game clocks see; a longer stall is clipped to this.
    void setMaximumDeltaTime(float seconds) {
        if (seconds > 0.0f)
            maximumDeltaTime_ = seconds;
    }
    float maximumDeltaTime() const { return maximumDeltaTime_; }
    // At most this many fixed steps run in one frame; the rest of the debt is dropped.
    void setMaxFixedStepsPerFrame(int steps) {
        if (steps > 0)
            maxFixedStepsPerFrame_ = steps;
    }
    int maxFixedStepsPerFrame() const { return maxFixedStepsPerFrame_; }

    // --- driven by the frame loop ---
    // Starts a frame that lasted realSeconds since the last one (ignored in deterministic
    // mode). Returns the number of fixed steps this frame owes.
    int beginFrame(double realSeconds);
    // Reads the wall clock (or uses the fixed frame length) and starts a frame.
    int beginFrameFromClock();
    void beginFixedStep();
    void endFixedStep();

private:
    float timeScale_ = 1.0f;
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    float fixedDeltaTime_ = kDefaultFixedDeltaTime;
    float maximumDeltaTime_ = 1.0f / 3.0f;
    int maxFixedStepsPerFrame_ = 8;
    double time_ = 0.0;
    double fixedTime_ = 0.0;
    double unscaledTime_ = 0.0;
    double fixedAccumulator_ = 0.0;
    double fixedFrameLength_ = 0.0;
    int64_t frameCount_ = 0;
    int64_t lastClockNanos_ = -1;
    bool inFixedStep_ = false;
};

}  // namespace engine
