#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// The game's software mixer. Every clip added gets exactly one voice, so playing a clip that is
// already playing restarts it rather than layering a second copy. The output is interleaved
// stereo float at sampleRate().
//
// All calls are safe from any thread: the device callback (or a test, or the benchmark) calls
// mix() while the main thread changes voices. The lock is taken per block of at most
// kLockBlockFrames frames, so the main thread never waits longer than one small block.
//
// Volume changes on an audible voice, stop() and restarts are smoothed over kRampSeconds so
// they never click; a voice that starts from silence takes its volume at once so that sharp
// attacks stay sharp.
class Mixer final {
public:
    using ClipId = int;
    static constexpr int kChannels = 2;
    static constexpr double kRampSeconds = 0.005;
    static constexpr int kLockBlockFrames = 256;
    static constexpr float kMinPitch = 0.01f;
    static constexpr float kMaxPitch = 16.0f;

    explicit Mixer(int sampleRate = 48000);
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    int sampleRate() const;
    // Only before anything plays (the device may grant another rate than the one asked for).
    void setSampleRate(int sampleRate);

    // Registers a clip and returns the id of its voice. A null or empty clip is allowed: its
    // voice never sounds and is never playing.
    ClipId addClip(std::shared_ptr<const AudioClip> clip, bool loop = false);
    int clipCount() const;

    // Starts the clip from its beginning after delaySeconds (at once when <= 0), restarting it
    // when it is already playing or waiting.
    void play(ClipId id, double delaySeconds = 0.0);
    void stop(ClipId id);
    void stopAll();
    // True from play() until the clip ends or is stopped, including a pending delayed start.
    bool isPlaying(ClipId id) const;
    // Seconds into the clip; 0 while a delayed start is pending or when not playing.
    double position(ClipId id) const;

    void setVolume(ClipId id, float volume);  // >= 0; above 1 amplifies
    float volume(ClipId id) const;
    // Playback speed by resampling: 0.5 plays an octave lower and lasts twice as long.
    void setPitch(ClipId id, float pitch);
    float pitch(ClipId id) const;
    void setLoop(ClipId id, bool loop);
    bool loop(ClipId id) const;

    void setMasterVolume(float volume);
    float masterVolume() const;

    // Renders `frames` stereo frames into out (overwriting it) and advances every voice.
    void mix(float* out, int frames);
    // Advances every voice exactly as mix() would, without producing samples (no audio device).
    void advance(int64_t frames);

private:
    struct Gain {
        float value = 0.0f;
        float target = 0.0f;
        float step = 0.0f;
        int rampLeft = 0;
        void rampTo(float newTarget, int rampFrames);
        void set(float v) { value = target = v, step = 0.0f, rampLeft = 0; }
        void skip(int64_t frames);
    };
    struct Playback {
        bool active = false;
        double pos = 0.0;  // in clip frames
        Gain gain;
    };
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        bool loop = false;
        bool playing = false;
        int64_t delayFrames = 0;
        float volume = 1.0f;
        float pitch = 1.0f;
        Playback main;
        Playback tail;  // the old sound fading out after a stop or restart
    };

    bool valid(ClipId id) const { return id >= 0 && id < static_cast<int>(voices_.size()); }
    double stepOf(const Voice& voice) const;
    int rampFrames() const;
    void fadeOutToTail(Voice& voice);
    // Renders one playback into out (accumulating); returns false when the clip ended.
    bool renderPlayback(const Voice& voice, Playback& playback, float* out, int frames) const;
    bool skipPlayback(const Voice& voice, Playback& playback, int64_t frames) const;
    void mixBlock(float* out, int frames);
    void advanceBlock(int64_t frames);

    mutable std::mutex mutex_;
    int sampleRate_;
    std::vector<Voice> voices_;
    Gain master_;
};

}  // namespace engine
