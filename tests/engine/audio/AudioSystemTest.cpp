/*
 * Checks that clips advance both without a sound device, where update() moves the time on, and
 * with one, where the device's callback does.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <thread>

#include "engine/audio/AudioSystem.h"

namespace {

// A constant, non-zero signal whose sample count is the wanted length times the clip's own rate.
std::shared_ptr<const engine::AudioClip> clipOfSeconds(double seconds) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->samples.assign(static_cast<size_t>(seconds * clip->sampleRate), 0.25f);
    return clip;
}

TEST(AudioSystem, WithoutSoundClipsStillEndInRealTime) {
    engine::AudioSystem audio({.enabled = false});
    EXPECT_FALSE(audio.hasDevice());
    auto& mixer = audio.mixer();
    const auto id = mixer.addClip(clipOfSeconds(0.5));
    mixer.setPitch(id, 0.7f);
    // At pitch 0.7 the half-second clip lasts 0.5 / 0.7 = 0.714 s, so with the 0.1 s delay it ends
    // at 0.814 s, between the two checks at 0.767 and 0.833.
    mixer.play(id, 0.1);
    for (int frame = 0; frame < 46; ++frame) audio.update(1.0 / 60.0);  // 0.767 s
    EXPECT_TRUE(mixer.isPlaying(id));
    EXPECT_NEAR(mixer.position(id), (46.0 / 60.0 - 0.1) * 0.7, 1e-4);
    for (int frame = 0; frame < 4; ++frame) audio.update(1.0 / 60.0);  // 0.833 s > 0.1 + 0.714
    EXPECT_FALSE(mixer.isPlaying(id));
}

TEST(AudioSystem, DummyDriverDrivesTheMixerFromItsCallback) {
    // Must come before the AudioSystem is made. Without overwriting, a driver already set in the
    // environment is kept.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", /*overwrite=*/0);
    engine::AudioSystem audio;
    ASSERT_TRUE(audio.hasDevice()) << audio.noDeviceReason();
    auto& mixer = audio.mixer();
    EXPECT_GT(mixer.sampleRate(), 0);
    const auto id = mixer.addClip(clipOfSeconds(10.0), true);
    mixer.play(id);
    // The dummy driver pulls buffers on its own thread; wait (bounded) until it has mixed some.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (mixer.position(id) == 0.0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_GT(mixer.position(id), 0.0);
    audio.update(1.0);  // a no-op with a device: the device keeps the time
    EXPECT_LT(mixer.position(id), 5.0);
}

}  // namespace
