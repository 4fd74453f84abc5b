#include <gtest/gtest.h>

#include <vector>

#include "game/input/InputASR.h"

namespace Trelvex {
namespace {

using Phase = InputASR::Phases;

struct Step {
    bool on;
    float value;
    Phase phase;
};

// Off 0, on 1, half a second up and down, frames of 1/8 s.
void expectTrajectory(InputASR& asr, const std::vector<Step>& steps) {
    for (size_t i = 0; i < steps.size(); ++i) {
        asr.On = steps[i].on;
        asr.Update(0.125f);
        EXPECT_NEAR(asr.Value(), steps[i].value, 1e-5) << "step " << i;
        EXPECT_EQ(asr.Phase(), steps[i].phase) << "step " << i;
    }
}

TEST(InputASR, SwitchingHalfWayContinuesFromTheLevelReached) {
    InputASR asr(0.0f, 1.0f, 0.5f, 0.5f, false);
    EXPECT_EQ(asr.Value(), 0.0f);
    EXPECT_EQ(asr.Phase(), Phase::None);
    expectTrajectory(asr, {
                              {true, 0.25f, Phase::Attack},
                              {true, 0.5f, Phase::Attack},     // 0.25 s of attack
                              {false, 0.25f, Phase::Release},  // release picks up at 0.25 s
                              {false, 0.0f, Phase::None},      // and ends 0.25 s later
                              {false, 0.0f, Phase::None},
                              {true, 0.25f, Phase::Attack},  // a fresh attack from zero
                              {true, 0.5f, Phase::Attack},
                              {true, 0.75f, Phase::Attack},
                              {true, 1.0f, Phase::Sustain},
                              {true, 1.0f, Phase::Sustain},
                              {false, 0.75f, Phase::Release},
                              {true, 1.0f, Phase::Sustain},  // back up from 0.75
                          });
}

TEST(InputASR, StartsOnOrOffAndWorksWithAnyLevelsAndInstantRamps) {
    InputASR on(0.2f, 0.8f, 1.0f, 2.0f, true);
    EXPECT_FLOAT_EQ(on.Value(), 0.8f);
    on.Update(0.1f);
    EXPECT_EQ(on.Phase(), Phase::Sustain);
    on.On = false;
    on.Update(1.0f);
    EXPECT_NEAR(on.Value(), 0.5f, 1e-5);  // half of a two-second release from 0.8 to 0.2

    // Falling levels (a force that drops while held) and zero-length ramps.
    InputASR falling(1.0f, 0.0f, 0.0f, 0.0f, false);
    falling.On = true;
    falling.Update(0.016f);
    EXPECT_EQ(falling.Value(), 0.0f);
    EXPECT_EQ(falling.Phase(), Phase::Sustain);
    falling.On = false;
    falling.Update(0.016f);
    EXPECT_EQ(falling.Value(), 1.0f);
    EXPECT_EQ(falling.Phase(), Phase::None);
}

TEST(InputASR, RestoringAPhaseClampsTheValueAndResumesFromIt) {
    struct Case {
        Phase phase;
        std::optional<float> value;
        float expectedValue;
        Phase expectedPhase;
        float attackTime;
        float releaseTime;
    };
    // Off 0, on 1, attack 0.5 s, release 1 s, started off and left untouched.
    const std::vector<Case> cases = {
        {Phase::Attack, 0.25f, 0.25f, Phase::Attack, 0.125f, 0.0f},
        {Phase::Attack, 1.5f, 1.0f, Phase::Attack, 0.5f, 0.0f},
        {Phase::Attack, -1.0f, 0.0f, Phase::Attack, 0.0f, 0.0f},
        {Phase::Attack, std::nullopt, 0.0f, Phase::None, 0.0f, 1.0f},  // ignored
        {Phase::Release, 0.25f, 0.25f, Phase::Release, 0.0f, 0.75f},
        {Phase::Release, 2.0f, 1.0f, Phase::Release, 0.0f, 0.0f},
        {Phase::Release, std::nullopt, 0.0f, Phase::None, 0.0f, 1.0f},  // ignored
        {Phase::Sustain, std::nullopt, 1.0f, Phase::Sustain, 0.5f, 0.0f},
        {Phase::None, 0.7f, 0.0f, Phase::None, 0.0f, 1.0f},
    };
    for (const Case& c : cases) {
        InputASR asr(0.0f, 1.0f, 0.5f, 1.0f, false);
        asr.SetPhaseAndValue(c.phase, c.value);
        EXPECT_FLOAT_EQ(asr.Value(), c.expectedValue) << static_cast<int>(c.phase);
        EXPECT_EQ(asr.Phase(), c.expectedPhase);
        EXPECT_FLOAT_EQ(asr.attackTime(), c.attackTime) << static_cast<int>(c.phase);
        EXPECT_FLOAT_EQ(asr.releaseTime(), c.releaseTime) << static_cast<int>(c.phase);
    }
    InputASR initiallyOn(0.0f, 1.0f, 0.5f, 1.0f, true);
    initiallyOn.Update(0.1f);
    initiallyOn.SetPhaseAndValue(Phase::None);
    EXPECT_FLOAT_EQ(initiallyOn.Value(), 1.0f);
    EXPECT_FLOAT_EQ(initiallyOn.attackTime(), 0.5f);
}

TEST(InputASR, ARestoredReleaseIsNotOverriddenByTheAttackBeforeIt) {
    // Recorded mid-release, restored while an attack was under way: the next frame must go on
    // from the restored level, not from the attack's.
    InputASR asr(0.0f, 1.0f, 0.5f, 0.5f, false);
    asr.On = true;
    asr.Update(0.125f);
    asr.On = false;
    asr.SetPhaseAndValue(Phase::Release, 0.5f);
    asr.Update(0.125f);
    EXPECT_NEAR(asr.Value(), 0.25f, 1e-5);

    asr.On = true;
    asr.SetPhaseAndValue(Phase::Attack, 0.5f);
    asr.Update(0.125f);
    EXPECT_NEAR(asr.Value(), 0.75f, 1e-5);
}

}  // namespace
}  // namespace Trelvex
