/*
 * Checks volumes, fades, delays and pitch frame by frame without an audio device, then the
 * synthesized samples themselves. Each playback test builds a fresh rig, calls Sounds, lets frames
 * pass and compares what Sounds reports with the state of the mixer beneath it. The clips are
 * synthesized once and shared by the rigs. Time moves only when a test asks for frames or mixes a
 * block, so the expected values follow from counting frames.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/Mixer.h"
#include "game/sound/SoundClips.h"
#include "game/sound/Sounds.h"

namespace {

using Trelvex::Sounds;
using Clip = Sounds::Clip;

constexpr int kRate = 48000;
constexpr float kFrame = 1.0f / 60.0f;

const Sounds::ClipSet& gameClips() {
    static const Sounds::ClipSet clips = Trelvex::synthesizeSoundClips();
    return clips;
}

// The game's sounds over a mixer without a device, advanced frame by frame the way the
// controller and the audio device would.
struct SoundsRig {
    // The mixer must stay declared before the sounds: members are built in this order, and the
    // sounds take the mixer in their constructor.
    engine::Mixer mixer{kRate};
    Sounds sounds{mixer, gameClips()};
    SoundsRig() { sounds.Start(); }
    // The sounds are updated first, so that new volumes and pitch are in the mixer before its time
    // moves. A default frame is lround(48000 / 60) = 800 samples; a dt of 0 moves neither.
    void frame(float dt = kFrame) {
        sounds.Update(dt);
        mixer.advance(static_cast<int64_t>(std::lround(dt * kRate)));
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
};

TEST(Sounds, FadeToZeroStopsTheClipAndALaterFadeRestartsItFromSilence) {
    SoundsRig rig;
    rig.sounds.Play(Clip::MenuLoop, 0.7f);
    rig.frames(30);
    rig.sounds.Fade(Clip::MenuLoop, 0.0f, 0.7f);
    rig.frames(21);  // 0.35 s: half way
    EXPECT_NEAR(rig.sounds.GetVolume(Clip::MenuLoop), 0.35f, 0.01f);
    EXPECT_TRUE(rig.sounds.IsPlaying(Clip::MenuLoop));
    // 21 + 22 = 43 frames are 0.717 s, one frame past the 0.7 s fade, so rounding in the summed
    // frame times cannot leave a trace of volume.
    rig.frames(22);
    EXPECT_EQ(rig.sounds.GetVolume(Clip::MenuLoop), 0.0f);
    EXPECT_FALSE(rig.sounds.IsPlaying(Clip::MenuLoop));

    rig.sounds.Fade(Clip::MenuLoop, 0.7f, 2.0f);
    EXPECT_TRUE(rig.sounds.IsPlaying(Clip::MenuLoop));
    // No frame has passed since the call, so the rewind happens in Fade itself. The literal 0 is
    // MenuLoop's number in the mixer.
    EXPECT_EQ(rig.mixer.position(0), 0.0);
    EXPECT_EQ(rig.mixer.volume(0), 0.0f);  // fades in from silence
    rig.frames(60);
    EXPECT_NEAR(rig.sounds.GetVolume(Clip::MenuLoop), 0.35f, 0.01f);
    EXPECT_NEAR(rig.mixer.volume(0), rig.sounds.GetVolume(Clip::MenuLoop), 1e-6f);
    rig.frames(61);
    EXPECT_FLOAT_EQ(rig.sounds.GetVolume(Clip::MenuLoop), 0.7f);
    EXPECT_TRUE(rig.sounds.IsPlaying(Clip::MenuLoop));
}

TEST(Sounds, PlayRestartsAPlayingClipFromItsBeginning) {
    SoundsRig rig;
    const auto voice = static_cast<engine::Mixer::ClipId>(Clip::NewHighscore);
    rig.sounds.Play(Clip::NewHighscore, 0.6f);
    rig.frames(30);
    EXPECT_NEAR(rig.mixer.position(voice), 0.5, 0.01);
    rig.sounds.Play(Clip::NewHighscore, 0.6f);
    EXPECT_EQ(rig.mixer.position(voice), 0.0);
    EXPECT_TRUE(rig.sounds.IsPlaying(Clip::NewHighscore));
    EXPECT_FLOAT_EQ(rig.sounds.GetVolume(Clip::NewHighscore), 0.6f);
}

TEST(Sounds, PitchStretchesEveryClip) {
    // Counted in frames of the mixer: a clip at pitch 0.7 lasts 1/0.7 as long.
    for (const Clip clip : {Clip::NewHighscore, Clip::MaleGrunt1, Clip::Click}) {
        int framesAt[2] = {0, 0};
        for (int run = 0; run < 2; ++run) {
            SoundsRig rig;
            rig.sounds.Pitch = run == 0 ? 1.0f : 0.7f;
            // An update of zero seconds hands the new pitch to the mixer before the clip starts,
            // without moving time.
            rig.sounds.Update(0.0f);
            rig.sounds.Play(clip, 1.0f);
            std::vector<float> block(2 * 64);
            // Ends only when the clip runs out, so a looping clip in the list above would hang the
            // test.
            while (rig.sounds.IsPlaying(clip)) {
                rig.mixer.mix(block.data(), 64);
                framesAt[run] += 64;
            }
        }
        // Both counts are rounded up to whole blocks of 64, which the tolerance around 1.43 has to
        // absorb.
        EXPECT_NEAR(static_cast<double>(framesAt[1]) / framesAt[0], 1.0 / 0.7, 0.02)
            << static_cast<int>(clip);
    }
}

TEST(Sounds, DelayedPlayStartsLaterInAudioTime) {
    SoundsRig rig;
    const auto voice = static_cast<engine::Mixer::ClipId>(Clip::Upgrade);
    rig.sounds.Play(Clip::Upgrade, 1.0f, 0.5f);
    // 29 frames are 0.483 s, just short of the delay: the clip already counts as playing while its
    // position stands still. Three more make 0.533 s.
    rig.frames(29);
    EXPECT_TRUE(rig.sounds.IsPlaying(Clip::Upgrade));
    EXPECT_EQ(rig.mixer.position(voice), 0.0);
    rig.frames(3);
    EXPECT_GT(rig.mixer.position(voice), 0.0);

    // 0.01 s or less counts as no delay.
    rig.sounds.Play(Clip::Click, 0.4f, 0.01f);
    rig.frame();
    EXPECT_GT(rig.mixer.position(static_cast<engine::Mixer::ClipId>(Clip::Click)), 0.0);
}

TEST(Sounds, ShortFadesAndSetVolume) {
    SoundsRig rig;
    rig.sounds.Play(Clip::BoostLoop, 1.0f);
    rig.sounds.Fade(Clip::BoostLoop, 0.0f, 0.01f);  // too short to count: nothing changes
    rig.frames(10);
    EXPECT_EQ(rig.sounds.GetVolume(Clip::BoostLoop), 1.0f);
    EXPECT_TRUE(rig.sounds.IsPlaying(Clip::BoostLoop));

    rig.sounds.Fade(Clip::BoostLoop, 0.0f, 0.1f);
    rig.frames(3);
    rig.sounds.SetVolume(Clip::BoostLoop, 0.8f);  // holds against the fade still running
    // The 0.1 s fade would be over after 6 frames; 3 + 10 show that SetVolume ended it rather than
    // only lifting the volume for a moment.
    rig.frames(10);
    EXPECT_FLOAT_EQ(rig.sounds.GetVolume(Clip::BoostLoop), 0.8f);
    EXPECT_TRUE(rig.sounds.IsPlaying(Clip::BoostLoop));

    // A paused game (time scale 0) holds a fade where it is.
    rig.sounds.Fade(Clip::BoostLoop, 0.0f, 0.1f);
    for (int i = 0; i < 10; ++i) rig.frame(0.0f);
    EXPECT_FLOAT_EQ(rig.sounds.GetVolume(Clip::BoostLoop), 0.8f);
}

TEST(Sounds, StartSilencesAndPitchReachesEveryClip) {
    SoundsRig rig;
    for (int i = 0; i < Sounds::numOfClipEnums; ++i) {
        EXPECT_EQ(rig.sounds.GetVolume(static_cast<Clip>(i)), 0.0f);
        EXPECT_EQ(rig.mixer.volume(i), 0.0f);
    }
    rig.sounds.Pitch = 0.7f;
    rig.frame();
    for (int i = 0; i < Sounds::numOfClipEnums; ++i) EXPECT_FLOAT_EQ(rig.mixer.pitch(i), 0.7f);
    rig.sounds.Stop(Clip::Click);
    EXPECT_FALSE(rig.sounds.IsPlaying(Clip::Click));
}

TEST(SoundClips, SixteenUsableClipsWithSeamlessLoops) {
    const auto& clips = gameClips();
    for (int i = 0; i < Sounds::numOfClipEnums; ++i) {
        const auto clip = static_cast<Clip>(i);
        const auto& c = clips[static_cast<size_t>(i)];
        ASSERT_NE(c, nullptr) << i;
        ASSERT_GT(c->frames(), 100u) << i;
        float peak = 0.0f;
        float largestStep = 0.0f;
        double energy = 0.0;
        for (size_t s = 0; s < c->samples.size(); ++s) {
            ASSERT_TRUE(std::isfinite(c->samples[s])) << i;
            peak = std::max(peak, std::fabs(c->samples[s]));
            energy += static_cast<double>(c->samples[s]) * c->samples[s];
            if (s > 0)
                largestStep = std::max(largestStep, std::fabs(c->samples[s] - c->samples[s - 1]));
        }
        EXPECT_GT(peak, 0.5f) << i;
        EXPECT_LE(peak, 1.0f) << i;
        // A mean square of 0.001 is an RMS level of about 0.032.
        EXPECT_GT(energy / static_cast<double>(c->samples.size()), 1e-3) << i;  // not near-silent
        EXPECT_LT(c->durationSeconds(), 10.0) << i;
        if (Sounds::IsLoop(clip)) {
            // The step from the last sample back to the first is no larger than steps inside.
            const float seam = std::fabs(c->samples.front() - c->samples.back());
            EXPECT_LE(seam, largestStep) << i;
        } else {
            EXPECT_LT(std::fabs(c->samples.back()), 0.01f) << i;  // one-shots end in silence
        }
    }
    // Synthesized afresh, past the shared set: equal samples mean the synthesis is repeatable, so
    // any noise in it has to come out the same on each call.
    const auto again = Trelvex::synthesizeSoundClips();
    EXPECT_EQ(again[static_cast<size_t>(Clip::MaleGrunt2)]->samples,
              clips[static_cast<size_t>(Clip::MaleGrunt2)]->samples);
}

}  // namespace
