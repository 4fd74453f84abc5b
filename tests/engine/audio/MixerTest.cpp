/*
 * Checks the mixer by rendering known clips offline and comparing the samples, positions and
 * playing states with figures worked out by hand. A test registers clips to get ids, sets them up
 * and plays them, then pulls frames through mix(), and mixer time moves on only by the frames
 * pulled. The helpers build flat clips, pick out the left channel and find where sound ends.
 * Rendering is therefore not a neutral look at the mixer: a second call continues where the first
 * one stopped. The last test adds a second thread that mixes while the main one changes the clips.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

#include "engine/audio/Mixer.h"

namespace {

using engine::AudioClip;
using engine::Mixer;

// Output frames per second in these tests, so 4800 frames are 0.1 s and 24000 are half a second.
constexpr int kRate = 48000;

// A flat, non-zero clip makes silence easy to tell from sound: a 0.0f in the output then means the
// clip is not being heard. Passing 0 as the value would defeat framesUntilSilent().
std::shared_ptr<const AudioClip> constantClip(size_t frames, float value = 0.5f, int rate = kRate) {
    auto clip = std::make_shared<AudioClip>();
    clip->sampleRate = rate;
    clip->samples.assign(frames, value);
    return clip;
}

// Mixes `frames` frames and returns the left channel.
std::vector<float> render(Mixer& mixer, int frames) {
    // The mixer writes interleaved stereo, two floats per frame, so left samples sit at the even
    // indices.
    std::vector<float> stereo(static_cast<size_t>(frames) * 2);
    mixer.mix(stereo.data(), frames);
    std::vector<float> left(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i)
        left[static_cast<size_t>(i)] = stereo[2 * static_cast<size_t>(i)];
    return left;
}

// Returns one past the last non-zero frame: 0 if nothing sounded, and the limit itself if sound
// runs to the end. Leading silence counts towards the result, and the mixer moves on by the full
// limit even when the clip ends early.
int framesUntilSilent(Mixer& mixer, int limit) {
    const auto out = render(mixer, limit);
    int last = -1;
    for (int i = 0; i < limit; ++i) {
        if (out[static_cast<size_t>(i)] != 0.0f)
            last = i;
    }
    return last + 1;
}

// The expected length is clipFrames * 48000 / clipRate / pitch. For the last case that is 4800 *
// 48000 / 44100 / 0.7, about 7463.5 frames; as such a length need not be whole, the check allows
// 1.5 frames either way.
TEST(Mixer, PitchResamplesAndStretchesTheClip) {
    struct Case {
        float pitch;
        int clipRate;
        double expectedFrames;
    };
    const size_t clipFrames = 4800;
    for (const Case c :
         {Case{1.0f, kRate, 4800.0}, Case{0.7f, kRate, 4800.0 / 0.7}, Case{2.0f, kRate, 2400.0},
          Case{1.5f, kRate, 3200.0}, Case{1.0f, kRate / 2, 9600.0},
          Case{0.7f, 44100, 4800.0 * 48000 / 44100 / 0.7}}) {
        Mixer mixer(kRate);
        const auto id = mixer.addClip(constantClip(clipFrames, 0.5f, c.clipRate));
        mixer.setPitch(id, c.pitch);
        mixer.play(id);
        // The limit must exceed the longest case, 9600 frames, so that the clip ends inside this
        // one render and isPlaying() is false afterwards.
        const int frames = framesUntilSilent(mixer, 20000);
        EXPECT_NEAR(frames, c.expectedFrames, 1.5) << "pitch " << c.pitch << " rate " << c.clipRate;
        EXPECT_FALSE(mixer.isPlaying(id));
    }
}

// At pitch 0.5 each output frame moves half a source sample, so the odd frames fall midway between
// two samples: frame 1 is (0.0 + 0.8) / 2 = 0.4. Frame 7 lies past the last sample, and its
// expected -0.4 means a clip that does not loop blends towards zero there.
TEST(Mixer, InterpolatesBetweenSamples) {
    auto clip = std::make_shared<AudioClip>();
    clip->sampleRate = kRate;
    clip->samples = {0.0f, 0.8f, 0.0f, -0.8f};
    Mixer mixer(kRate);
    const auto id = mixer.addClip(clip);
    mixer.setPitch(id, 0.5f);
    mixer.play(id);
    const auto out = render(mixer, 8);
    const float expected[] = {0.0f, 0.4f, 0.8f, 0.4f, 0.0f, -0.4f, -0.8f, -0.4f};
    for (size_t i = 0; i < 8; ++i) EXPECT_NEAR(out[i], expected[i], 1e-6f) << i;
}

TEST(Mixer, LoopsSeamlesslyUntilStopped) {
    auto clip = std::make_shared<AudioClip>();
    clip->sampleRate = kRate;
    // One whole sine period fills the clip, so the sample after the last would equal the first.
    // The steepest step is about 0.5 * 6.283 / 480 = 0.0065, which leaves the 0.01 limit below
    // free to catch a jump at the joint.
    for (int i = 0; i < 480; ++i) clip->samples.push_back(0.5f * std::sin(6.2831853f * i / 480.0f));
    Mixer mixer(kRate);
    const auto id = mixer.addClip(clip, /*loop=*/true);
    mixer.play(id);
    const auto out = render(mixer, 480 * 10);
    EXPECT_TRUE(mixer.isPlaying(id));
    // Compares the tenth pass with the first, so a small position error made at each wrap would
    // add up and show here.
    for (size_t i = 0; i < 480; ++i) EXPECT_NEAR(out[i + 480 * 9], out[i], 1e-5f) << i;
    float largestStep = 0.0f;
    for (size_t i = 1; i < out.size(); ++i) {
        largestStep = std::max(largestStep, std::fabs(out[i] - out[i - 1]));
    }
    EXPECT_LT(largestStep, 0.01f);  // no jump at the loop point

    // Clearing the loop flag lets the current pass finish instead of cutting it off; 480 frames
    // cover whatever is left of it.
    mixer.setLoop(id, false);
    render(mixer, 480);
    EXPECT_FALSE(mixer.isPlaying(id));
}

// A delay of 0.1 s is 4800 frames. Rendering 5300 leaves 500 of the clip's 1000 frames played and
// 500 to come, which the later checks count. While it waits the clip already reports as playing,
// with its position held at 0.
TEST(Mixer, DelayedStartBeginsAtTheExactFrame) {
    Mixer mixer(kRate);
    const auto id = mixer.addClip(constantClip(1000));
    mixer.play(id, 0.1);
    EXPECT_TRUE(mixer.isPlaying(id));
    EXPECT_EQ(mixer.position(id), 0.0);
    const auto out = render(mixer, 5300);
    int first = -1;
    for (int i = 0; i < 5300 && first < 0; ++i) {
        if (out[static_cast<size_t>(i)] != 0.0f)
            first = i;
    }
    EXPECT_EQ(first, 4800);
    EXPECT_NEAR(mixer.position(id), 500.0 / kRate, 1e-9);
    EXPECT_EQ(framesUntilSilent(mixer, 1000), 500);
    EXPECT_FALSE(mixer.isPlaying(id));
}

TEST(Mixer, PlayRestartsAPlayingClipAndStopFadesOutWithoutAClick) {
    Mixer mixer(kRate);
    const auto id = mixer.addClip(constantClip(kRate));
    mixer.play(id);
    render(mixer, 24000);
    EXPECT_NEAR(mixer.position(id), 0.5, 1e-9);
    mixer.play(id);
    EXPECT_EQ(mixer.position(id), 0.0);
    // Without the restart this second half second would reach the end of the one-second clip, and
    // isPlaying() would be false.
    render(mixer, 24000);
    EXPECT_NEAR(mixer.position(id), 0.5, 1e-9);
    EXPECT_TRUE(mixer.isPlaying(id));  // one voice per clip: no second copy ends the first

    mixer.stop(id);
    // The clip counts as stopped at once, although its fade is still to be mixed.
    EXPECT_FALSE(mixer.isPlaying(id));
    const auto out = render(mixer, 1000);
    EXPECT_GT(out[0], 0.4f);  // the stopped sound fades out over a few milliseconds…
    for (size_t i = 1; i < out.size(); ++i) EXPECT_LE(out[i], out[i - 1]);
    EXPECT_EQ(out[static_cast<size_t>(Mixer::kRampSeconds * kRate) + 1], 0.0f);  // …then is silent
}

TEST(Mixer, VolumeChangesRampInsteadOfJumping) {
    Mixer mixer(kRate);
    // With samples of 1.0 the output equals the gain itself, so the ramp can be read straight from
    // it.
    const auto id = mixer.addClip(constantClip(kRate, 1.0f), true);
    mixer.setVolume(id, 0.8f);
    mixer.play(id);
    auto out = render(mixer, 100);
    EXPECT_FLOAT_EQ(out[0], 0.8f);  // a start from silence takes its volume at once
    mixer.setVolume(id, 0.0f);
    out = render(mixer, 1000);
    // The largest step allowed is the whole fall of 0.8 spread evenly over the ramp's frames, plus
    // a little for float rounding.
    const float maxStep = 0.8f / static_cast<float>(Mixer::kRampSeconds * kRate) + 1e-6f;
    for (size_t i = 1; i < out.size(); ++i) EXPECT_LE(std::fabs(out[i] - out[i - 1]), maxStep);
    EXPECT_EQ(out.back(), 0.0f);
    EXPECT_TRUE(mixer.isPlaying(id));  // silent, but still playing
}

TEST(Mixer, MasterVolumeScalesTheOutput) {
    Mixer mixer(kRate);
    const auto a = mixer.addClip(constantClip(kRate, 0.3f), true);
    const auto b = mixer.addClip(constantClip(kRate, 0.2f), true);
    mixer.play(a);
    mixer.play(b);
    EXPECT_NEAR(render(mixer, 10).back(), 0.5f, 1e-6f);
    mixer.setMasterVolume(0.5f);
    // Reads the last of 1000 frames, which leaves a gradual volume change time to settle. The two
    // clips add up to 0.3 + 0.2 = 0.5, halved to 0.25.
    EXPECT_NEAR(render(mixer, 1000).back(), 0.25f, 1e-6f);
    mixer.setMasterVolume(0.0f);
    EXPECT_EQ(render(mixer, 1000).back(), 0.0f);
    EXPECT_FLOAT_EQ(mixer.masterVolume(), 0.0f);
}

TEST(Mixer, AdvanceKeepsTheSameTimeAsMix) {
    // The no-device mode must end clips and start delayed ones exactly when the device would.
    Mixer mixed(kRate);
    Mixer advanced(kRate);
    for (Mixer* m : {&mixed, &advanced}) {
        const auto pitched = m->addClip(constantClip(3000));
        const auto looped = m->addClip(constantClip(1000), true);
        const auto delayed = m->addClip(constantClip(500));
        m->setPitch(pitched, 0.7f);
        m->setPitch(looped, 1.3f);
        m->play(pitched);
        m->play(looped);
        m->play(delayed, 0.05);
    }
    // Blocks of 997 frames make the events fall inside blocks, not on their edges. The delayed
    // clip starts at frame 2400 and ends at 2900, both in the third block; the pitched one ends
    // near 3000 / 0.7 = 4286, in the fifth of six.
    std::vector<float> scratch(2 * 997);
    for (int block = 0; block < 6; ++block) {
        mixed.mix(scratch.data(), 997);
        advanced.advance(997);
        // Uses 0 to 2 as ids, which relies on addClip() numbering clips from zero in the order
        // they were added.
        for (int id = 0; id < 3; ++id) {
            EXPECT_EQ(mixed.isPlaying(id), advanced.isPlaying(id)) << block << " " << id;
            EXPECT_NEAR(mixed.position(id), advanced.position(id), 1e-9) << block << " " << id;
        }
    }
}

// Adding a null clip still yields an id, so callers can go on using it without a special case.
TEST(Mixer, ClipsWithoutSamplesNeverPlayAndBadIdsAreIgnored) {
    Mixer mixer(kRate);
    const auto empty = mixer.addClip(nullptr);
    mixer.play(empty);
    EXPECT_FALSE(mixer.isPlaying(empty));
    mixer.play(99);
    mixer.setVolume(-1, 1.0f);
    EXPECT_FALSE(mixer.isPlaying(99));
    EXPECT_EQ(framesUntilSilent(mixer, 64), 0);
}

// The interleaving differs from run to run, so no sample values are compared. What is checked is
// that both threads get through and that stopAll() leaves nothing playing.
TEST(Mixer, MainThreadChangesWhileTheCallbackMixes) {
    Mixer mixer(kRate);
    std::vector<Mixer::ClipId> ids;
    for (int i = 0; i < 16; ++i)
        ids.push_back(mixer.addClip(constantClip(2000, 0.05f), i % 2 == 0));
    std::atomic<bool> done{false};
    std::thread audio([&] {
        std::vector<float> buffer(2 * 512);
        while (!done) {
            // 512 frames are about 10.7 ms of sound, but the pause is only 100 microseconds, so
            // mixing overlaps the changes far more often than at real speed.
            mixer.mix(buffer.data(), 512);
            std::this_thread::sleep_for(std::chrono::microseconds(100));  // like a device
        }
    });
    for (int round = 0; round < 2000; ++round) {
        const auto id = ids[static_cast<size_t>(round % 16)];
        mixer.play(id, (round % 3) * 0.001);
        mixer.setVolume(id, static_cast<float>(round % 5) / 4.0f);
        mixer.setPitch(id, 0.5f + static_cast<float>(round % 7) / 7.0f);
        if (round % 11 == 0)
            mixer.stop(id);
    }
    // The audio thread must be joined before stopAll(), so that the final mix and checks run with
    // no other thread using the mixer.
    done = true;
    audio.join();
    mixer.stopAll();
    std::vector<float> out(2 * 1000);
    mixer.mix(out.data(), 1000);
    for (int id : ids) EXPECT_FALSE(mixer.isPlaying(id));
}

}  // namespace
