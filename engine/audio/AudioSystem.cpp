/*
 * Connects the mixer to an SDL playback device, or keeps it moving from the frame time when there
 * is none. A non-zero device_ means SDL's callback drives the mixer; zero means update() does, so
 * time is not counted twice.
 */
#include "engine/audio/AudioSystem.h"

#include <SDL.h>

#include <cmath>

#include "engine/platform/Log.h"

namespace engine {

AudioSystem::AudioSystem(const AudioSettings& settings) : mixer_(settings.sampleRate) {
    if (!settings.enabled) {
        noDeviceReason_ = "sound switched off";
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        noDeviceReason_ = SDL_GetError();
        Log::warning("Audio: no audio subsystem (" + noDeviceReason_ + "), playing silently");
        return;
    }
    ownsSubsystem_ = true;

    SDL_AudioSpec want{};
    want.freq = settings.sampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = Mixer::kChannels;
    want.samples = static_cast<Uint16>(settings.bufferFrames);
    want.callback = &AudioSystem::callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // Only the rate may change: SDL converts our float stereo to whatever the hardware takes
    // (s16 included), so the mixer always renders one format.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
        noDeviceReason_ = SDL_GetError();
        Log::warning("Audio: no audio device (" + noDeviceReason_ + "), playing silently");
        return;
    }
    // SDL opens devices paused, so the mixer learns the granted rate before the first callback can
    // run.
    mixer_.setSampleRate(have.freq);
    SDL_PauseAudioDevice(device_, 0);
}

AudioSystem::~AudioSystem() {
    // Closing the device ends the callbacks, which reach into mixer_, before the members are
    // destroyed.
    if (device_ != 0)
        SDL_CloseAudioDevice(device_);
    if (ownsSubsystem_)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioSystem::callback(void* user, unsigned char* stream, int length) {
    auto* self = static_cast<AudioSystem*>(user);
    // SDL counts in bytes: a stereo float frame takes 8, so 8192 bytes are 1024 frames.
    const int frames = length / static_cast<int>(sizeof(float) * Mixer::kChannels);
    self->mixer_.mix(reinterpret_cast<float*>(stream), frames);
}

void AudioSystem::update(double realDeltaSeconds) {
    if (device_ != 0 || !(realDeltaSeconds > 0.0))
        return;
    // The fraction is carried over so that time does not drift: 0.0167 s at 44100 Hz is 736.47
    // frames, of which 736 advance now and 0.47 waits.
    pendingFrames_ += realDeltaSeconds * mixer_.sampleRate();
    const double whole = std::floor(pendingFrames_);
    pendingFrames_ -= whole;
    mixer_.advance(static_cast<int64_t>(whole));
}

}  // namespace engine
