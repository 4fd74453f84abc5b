/*
 * Checks how sideways device readings become a steering value and two measures of recent change.
 * Each test puts the component into the fixture's world and runs a frame to start it. An
 * acceleration has to be set on the input before that frame, or the component switches itself off.
 */
#include "game/input/AccelerationInput.h"
#include "tests/game/input/InputFixture.h"

namespace Trelvex::testing {
namespace {

using AccelerationInputTest = InputFixture;

TEST_F(AccelerationInputTest, ValueHasADeadZoneAndSaturates) {
    input_.setAcceleration({0.0f, 0.0f, -1.0f});
    auto& filter = world_.createObject("Acceleration").addComponent<AccelerationInput>(&input_);
    frame();
    ASSERT_TRUE(filter.enabled());
    // Up to 0.05 counts as zero, and from there the value rises evenly to 1 at 0.2: (0.125 - 0.05)
    // / 0.15 = 0.5. The sign is kept.
    const std::vector<std::pair<float, float>> cases = {
        {0.0f, 0.0f},   {0.03f, 0.0f},    {-0.049f, 0.0f}, {0.05f, 0.0f},
        {0.125f, 0.5f}, {-0.125f, -0.5f}, {0.2f, 1.0f},    {-0.9f, -1.0f},
    };
    // One filter takes all readings in turn, so Value must depend on the latest alone.
    for (const auto& [reading, value] : cases) {
        filter.addReading(reading, 1.0f / 60.0f);
        EXPECT_NEAR(filter.Value, value, 1e-5) << reading;
    }
}

TEST_F(AccelerationInputTest, DeltasCompareAboutTheLastTenthsOfASecond) {
    input_.setAcceleration({0.0f, 0.0f, -1.0f});
    auto& filter = world_.createObject("Acceleration").addComponent<AccelerationInput>(&input_);
    frame();  // starts with three still readings, then reads the device: flat
    EXPECT_EQ(filter.Value, 0.0f);
    EXPECT_EQ(filter.DeltaAll, 0.0f);
    EXPECT_EQ(filter.DeltaLast, 0.0f);

    input_.setAcceleration({0.1f, 0.0f, -0.99f});
    frame();
    EXPECT_NEAR(filter.DeltaAll, 0.1f, 1e-6);
    EXPECT_NEAR(filter.DeltaLast, 0.1f, 1e-6);
    frame();
    // DeltaAll still sees the flat readings in the window, while DeltaLast compares only with the
    // frame before.
    EXPECT_NEAR(filter.DeltaAll, 0.1f, 1e-6);
    EXPECT_EQ(filter.DeltaLast, 0.0f);
    // Held there: once the flat readings are older than 0.15 s they drop out of the window.
    for (int i = 0; i < 12; ++i) frame();
    EXPECT_EQ(filter.DeltaAll, 0.0f);
    // At 60 frames a second 0.15 s spans nine steps, hence ten readings, give or take one at the
    // edge.
    EXPECT_LE(filter.accelerationValues.size(), 11u);
    EXPECT_GE(filter.accelerationValues.size(), 9u);
}

TEST_F(AccelerationInputTest, WithoutAnAccelerometerItTurnsItselfOff) {
    ASSERT_FALSE(input_.hasAccelerometer());
    auto& filter = world_.createObject("Acceleration").addComponent<AccelerationInput>(&input_);
    frame();
    frame();
    EXPECT_FALSE(filter.enabled());
    EXPECT_EQ(filter.Value, 0.0f);
    // No starting readings are left behind either.
    EXPECT_TRUE(filter.accelerationValues.empty());
}

}  // namespace
}  // namespace Trelvex::testing
