#include <gtest/gtest.h>

#include <ostream>

#include "engine/time/Time.h"

namespace engine {
namespace {

// Counts the fixed steps paid out over a number of real seconds at 60 frames per second.
int stepsOver(Time& time, double realSeconds, double frameLength = 1.0 / 60.0) {
    time.setFixedFrameLength(frameLength);
    int frames = static_cast<int>(realSeconds / frameLength + 0.5);
    int steps = 0;
    for (int i = 0; i < frames; ++i) steps += time.beginFrameFromClock();
    return steps;
}

struct StepCase {
    float timeScale;
    float fixedDelta;
    double frameLength;
    int expectedPerSecond;
};
void PrintTo(const StepCase& c, std::ostream* os) {
    *os << "scale " << c.timeScale << " step " << c.fixedDelta << " frame " << c.frameLength;
}

class FixedStepRate : public ::testing::TestWithParam<StepCase> {};

TEST_P(FixedStepRate, StepsPerRealSecondFollowScaledTime) {
    const StepCase& c = GetParam();
    Time time;
    time.setTimeScale(c.timeScale);
    time.setFixedDeltaTime(c.fixedDelta);
    // Ten seconds, so a lost step anywhere would show.
    EXPECT_EQ(stepsOver(time, 10.0, c.frameLength), c.expectedPerSecond * 10);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FixedStepRate,
    ::testing::Values(StepCase{1.0f, 0.02f, 1.0 / 60.0, 50},
                      // the ride: step scaled with the time scale, as the game computes it
                      StepCase{0.85f, 0.02f * 0.85f, 1.0 / 60.0, 50},
                      StepCase{0.85f, 0.017f, 1.0 / 30.0, 50},
                      StepCase{0.3f, 0.02f * 0.3f, 1.0 / 60.0, 50},
                      // slow motion without scaling the step: fewer steps
                      StepCase{0.5f, 0.02f, 1.0 / 60.0, 25}, StepCase{0.0f, 0.02f, 1.0 / 60.0, 0},
                      // frames longer than a step pay several steps
                      StepCase{1.0f, 0.02f, 0.1, 50}));

TEST(TimeTest, ClocksAdvanceScaledAndUnscaled) {
    Time time;
    EXPECT_FLOAT_EQ(time.fixedDeltaTime(), 0.02f);
    time.setFixedFrameLength(0.1);
    time.beginFrameFromClock();
    time.setTimeScale(0.5f);
    time.beginFrameFromClock();
    time.setTimeScale(0.0f);
    time.beginFrameFromClock();
    EXPECT_EQ(time.frameCount(), 3);
    EXPECT_NEAR(time.unscaledTime(), 0.3, 1e-9);
    EXPECT_NEAR(time.time(), 0.15, 1e-6);
    EXPECT_FLOAT_EQ(time.deltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(time.unscaledDeltaTime(), 0.1f);
}

TEST(TimeTest, InsideAFixedStepDeltaTimeIsTheStep) {
    Time time;
    time.setFixedFrameLength(0.05);
    int steps = time.beginFrameFromClock();
    ASSERT_EQ(steps, 2);
    EXPECT_FLOAT_EQ(time.deltaTime(), 0.05f);
    time.beginFixedStep();
    EXPECT_TRUE(time.inFixedStep());
    EXPECT_FLOAT_EQ(time.deltaTime(), 0.02f);
    EXPECT_NEAR(time.time(), 0.02, 1e-6);
    time.endFixedStep();
    time.beginFixedStep();
    EXPECT_NEAR(time.fixedTime(), 0.04, 1e-6);
    time.endFixedStep();
    EXPECT_NEAR(time.time(), 0.05, 1e-6);
}

TEST(TimeTest, ALongStallIsCappedAndNotPaidBackLater) {
    Time time;
    time.setMaxFixedStepsPerFrame(8);
    time.setMaximumDeltaTime(10.0f);
    EXPECT_EQ(time.beginFrame(5.0), 8);   // 250 steps owed, 8 paid
    EXPECT_EQ(time.beginFrame(0.02), 1);  // the rest is forgiven

    time.setMaximumDeltaTime(0.1f);
    EXPECT_EQ(time.beginFrame(5.0), 5);  // the frame itself is clipped to 0.1 s
    EXPECT_FLOAT_EQ(time.deltaTime(), 0.1f);
    EXPECT_FLOAT_EQ(time.unscaledDeltaTime(), 5.0f);
}

TEST(TimeTest, RefusesNonsenseSettings) {
    Time time;
    time.setFixedDeltaTime(0.0f);
    time.setFixedDeltaTime(-1.0f);
    EXPECT_FLOAT_EQ(time.fixedDeltaTime(), 0.02f);
    time.setTimeScale(-2.0f);
    EXPECT_FLOAT_EQ(time.timeScale(), 0.0f);
}

}  // namespace
}  // namespace engine
