/*
 * Sums the voices into a stereo buffer, or moves the same state forward without samples. mix()
 * goes through mixBlock() and renderPlayback(), advance() through advanceBlock() and
 * skipPlayback(); the two paths share their rules for delays, looping and clip ends, so a change
 * to one needs the same change in the other. play() and stop() hand the sounding main playback to
 * the tail, which fades out by itself. The public methods take mutex_ and the private helpers
 * expect it held; it is not recursive, so a helper must not call a public method.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

// The step is worked out from the current value, so a ramp interrupted halfway continues from
// where it is without a jump. Going from 1 to 0 in 240 frames gives a step of -1/240.
void Mixer::Gain::rampTo(float newTarget, int rampFrames) {
    target = newTarget;
    if (rampFrames <= 0 || value == newTarget) {
        set(newTarget);
        return;
    }
    rampLeft = rampFrames;
    step = (target - value) / static_cast<float>(rampFrames);
}

// Does in one go what `frames` single steps would do. Reaching the end goes through set(), which
// leaves rampLeft at exactly 0, the sign by which a finished tail is recognised.
void Mixer::Gain::skip(int64_t frames) {
    if (rampLeft <= 0)
        return;
    if (frames >= rampLeft) {
        set(target);
    } else {
        value += step * static_cast<float>(frames);
        rampLeft -= static_cast<int>(frames);
    }
}

Mixer::Mixer(int sampleRate) : sampleRate_(std::max(1, sampleRate)) {
    master_.set(1.0f);
}

int Mixer::sampleRate() const {
    std::lock_guard lock(mutex_);
    return sampleRate_;
}

void Mixer::setSampleRate(int sampleRate) {
    std::lock_guard lock(mutex_);
    sampleRate_ = std::max(1, sampleRate);
}

Mixer::ClipId Mixer::addClip(std::shared_ptr<const AudioClip> clip, bool loop) {
    std::lock_guard lock(mutex_);
    Voice voice;
    // An unusable clip still gets a voice, with a null clip, because ids are indexes into voices_.
    // The later tests of voice.clip rest on this check.
    if (clip && clip->frames() > 0 && clip->sampleRate > 0 &&
        (clip->channels == 1 || clip->channels == 2)) {
        voice.clip = std::move(clip);
    }
    voice.loop = loop;
    voices_.push_back(std::move(voice));
    return static_cast<ClipId>(voices_.size() - 1);
}

int Mixer::clipCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(voices_.size());
}

int Mixer::rampFrames() const {
    // At 48000 Hz this is 240 frames. The minimum of 1 keeps the ramp length positive at very low
    // rates.
    return std::max(1, static_cast<int>(std::lround(kRampSeconds * sampleRate_)));
}

double Mixer::stepOf(const Voice& voice) const {
    // Clip frames to move per output frame: a 44100 Hz clip at pitch 2 on a 48000 Hz output moves
    // 1.8375.
    return static_cast<double>(voice.pitch) * voice.clip->sampleRate / sampleRate_;
}

// The tail takes over position and gain, so the fade starts at the level being heard. A voice
// still waiting for its delay has made no sound and leaves no tail.
void Mixer::fadeOutToTail(Voice& voice) {
    if (!voice.main.active)
        return;
    voice.tail = voice.main;
    voice.tail.gain.rampTo(0.0f, rampFrames());
    voice.main.active = false;
}

void Mixer::play(ClipId id, double delaySeconds) {
    std::lock_guard lock(mutex_);
    if (!valid(id))
        return;
    Voice& voice = voices_[static_cast<size_t>(id)];
    if (!voice.clip)
        return;
    // This must come before the resets below, since it copies the old position and gain.
    fadeOutToTail(voice);
    voice.playing = true;
    voice.main.pos = 0.0;
    voice.main.gain.set(voice.volume);
    voice.delayFrames =
        delaySeconds > 0.0 ? static_cast<int64_t>(std::llround(delaySeconds * sampleRate_)) : 0;
    // With a delay, main stays inactive while playing is already true; that pair marks a pending
    // start, which mixBlock() or advanceBlock() completes.
    voice.main.active = voice.delayFrames == 0;
}

void Mixer::stop(ClipId id) {
    std::lock_guard lock(mutex_);
    if (!valid(id))
        return;
    Voice& voice = voices_[static_cast<size_t>(id)];
    fadeOutToTail(voice);
    voice.playing = false;
    voice.delayFrames = 0;
}

void Mixer::stopAll() {
    std::lock_guard lock(mutex_);
    for (Voice& voice : voices_) {
        fadeOutToTail(voice);
        voice.playing = false;
        voice.delayFrames = 0;
    }
}

bool Mixer::isPlaying(ClipId id) const {
    std::lock_guard lock(mutex_);
    return valid(id) && voices_[static_cast<size_t>(id)].playing;
}

double Mixer::position(ClipId id) const {
    std::lock_guard lock(mutex_);
    if (!valid(id))
        return 0.0;
    const Voice& voice = voices_[static_cast<size_t>(id)];
    if (!voice.playing || !voice.main.active)
        return 0.0;
    // The position counts clip frames, hence the clip's own rate and not the output's. At pitch 2
    // it runs twice as fast as real time.
    return voice.main.pos / voice.clip->sampleRate;
}

void Mixer::setVolume(ClipId id, float volume) {
    std::lock_guard lock(mutex_);
    if (!valid(id))
        return;
    Voice& voice = voices_[static_cast<size_t>(id)];
    // NaN and infinities become 0, as do negative values. A fading tail keeps its own gain and is
    // not affected.
    voice.volume = std::isfinite(volume) ? std::max(0.0f, volume) : 0.0f;
    if (voice.main.active) {
        voice.main.gain.rampTo(voice.volume, rampFrames());
    } else {
        voice.main.gain.set(voice.volume);
    }
}

float Mixer::volume(ClipId id) const {
    std::lock_guard lock(mutex_);
    return valid(id) ? voices_[static_cast<size_t>(id)].volume : 0.0f;
}

void Mixer::setPitch(ClipId id, float pitch) {
    std::lock_guard lock(mutex_);
    if (!valid(id))
        return;
    // A non-finite pitch falls back to normal speed. The lower limit keeps the step above 0, so
    // playback always moves forward.
    voices_[static_cast<size_t>(id)].pitch =
        std::isfinite(pitch) ? std::clamp(pitch, kMinPitch, kMaxPitch) : 1.0f;
}

float Mixer::pitch(ClipId id) const {
    std::lock_guard lock(mutex_);
    return valid(id) ? voices_[static_cast<size_t>(id)].pitch : 1.0f;
}

void Mixer::setLoop(ClipId id, bool loop) {
    std::lock_guard lock(mutex_);
    if (valid(id))
        voices_[static_cast<size_t>(id)].loop = loop;
}

bool Mixer::loop(ClipId id) const {
    std::lock_guard lock(mutex_);
    return valid(id) && voices_[static_cast<size_t>(id)].loop;
}

void Mixer::setMasterVolume(float volume) {
    std::lock_guard lock(mutex_);
    master_.rampTo(std::isfinite(volume) ? std::max(0.0f, volume) : 0.0f, rampFrames());
}

float Mixer::masterVolume() const {
    std::lock_guard lock(mutex_);
    // Returns the target, so a caller reads back the volume it set even while the ramp is running.
    return master_.target;
}

namespace {

// The inner loop, specialised on the clip's channel count so the per-sample work has no
// branches besides the end-of-clip test.
template <int Channels>
bool renderSamples(const float* data, size_t frameCount, bool loop, double step, double& pos,
                   float& gain, float& gainStep, int& rampLeft, float gainTarget, float* out,
                   int frames) {
    // pos must be below the clip length on entry, because i0 is used as an index unchecked.
    // Starting at 0, and wrapping or ending after each step, keeps it so.
    const double length = static_cast<double>(frameCount);
    for (int i = 0; i < frames; ++i) {
        const size_t i0 = static_cast<size_t>(pos);
        const float frac = static_cast<float>(pos - static_cast<double>(i0));
        const size_t i1 = i0 + 1;
        // The last frame has no successor, so it blends towards the first frame when looping and
        // towards silence otherwise. In a looping 10-frame clip, position 9.5 is halfway between
        // frames 9 and 0.
        const bool wraps = i1 >= frameCount;
        const float g = gain;
        if (rampLeft > 0) {
            gain += gainStep;
            // Landing on the target itself removes the rounding error gathered by the repeated
            // additions.
            if (--rampLeft == 0)
                gain = gainTarget;
        }
        if constexpr (Channels == 1) {
            const float s0 = data[i0];
            const float s1 = wraps ? (loop ? data[0] : 0.0f) : data[i1];
            const float s = (s0 + (s1 - s0) * frac) * g;
            out[2 * i] += s;
            out[2 * i + 1] += s;
        } else {
            const float l0 = data[2 * i0];
            const float r0 = data[2 * i0 + 1];
            const float l1 = wraps ? (loop ? data[0] : 0.0f) : data[2 * i1];
            const float r1 = wraps ? (loop ? data[1] : 0.0f) : data[2 * i1 + 1];
            out[2 * i] += (l0 + (l1 - l0) * frac) * g;
            out[2 * i + 1] += (r0 + (r1 - r0) * frac) * g;
        }
        pos += step;
        if (pos >= length) {
            if (!loop)
                return false;
            // One step can be longer than the clip, so a single subtraction would not do: position
            // 21 in a 10-frame clip becomes 1.
            pos = std::fmod(pos, length);
        }
    }
    return true;
}

}  // namespace

bool Mixer::renderPlayback(const Voice& voice, Playback& playback, float* out, int frames) const {
    const AudioClip& clip = *voice.clip;
    Gain& g = playback.gain;
    // Two cases are enough, since addClip() accepts one or two channels.
    const auto render = clip.channels == 1 ? renderSamples<1> : renderSamples<2>;
    const bool alive = render(clip.samples.data(), clip.frames(), voice.loop, stepOf(voice),
                              playback.pos, g.value, g.step, g.rampLeft, g.target, out, frames);
    if (!alive)
        playback.active = false;
    return alive;
}

bool Mixer::skipPlayback(const Voice& voice, Playback& playback, int64_t frames) const {
    const double length = static_cast<double>(voice.clip->frames());
    playback.pos += stepOf(voice) * static_cast<double>(frames);
    playback.gain.skip(frames);
    if (playback.pos >= length) {
        if (!voice.loop) {
            playback.active = false;
            return false;
        }
        playback.pos = std::fmod(playback.pos, length);
    }
    return true;
}

void Mixer::mixBlock(float* out, int frames) {
    // Playbacks add to the buffer, so it has to start at zero.
    std::memset(out, 0, sizeof(float) * static_cast<size_t>(frames) * kChannels);
    for (Voice& voice : voices_) {
        if (!voice.clip)
            continue;
        // The tail comes before the test of playing, so a stopped voice can still finish its fade.
        if (voice.tail.active) {
            renderPlayback(voice, voice.tail, out, frames);
            if (voice.tail.gain.rampLeft == 0)
                voice.tail.active = false;
        }
        if (!voice.playing)
            continue;
        int offset = 0;
        if (!voice.main.active) {
            // A delay of 300 frames outlasts a block of 256 and leaves 44; the next block then
            // starts the clip at offset 44 and renders 212 frames.
            if (voice.delayFrames >= frames) {
                voice.delayFrames -= frames;
                continue;
            }
            offset = static_cast<int>(voice.delayFrames);
            voice.delayFrames = 0;
            voice.main.active = true;
            voice.main.pos = 0.0;
            voice.main.gain.set(voice.volume);
        }
        if (!renderPlayback(voice, voice.main, out + offset * kChannels, frames - offset)) {
            voice.playing = false;
        }
    }
    // The master gain is applied to the sum and the clamp comes last, so overlapping loud voices
    // are limited to the range -1 to 1.
    for (int i = 0; i < frames; ++i) {
        const float g = master_.value;
        if (master_.rampLeft > 0) {
            master_.value += master_.step;
            if (--master_.rampLeft == 0)
                master_.value = master_.target;
        }
        out[2 * i] = std::clamp(out[2 * i] * g, -1.0f, 1.0f);
        out[2 * i + 1] = std::clamp(out[2 * i + 1] * g, -1.0f, 1.0f);
    }
}

void Mixer::advanceBlock(int64_t frames) {
    for (Voice& voice : voices_) {
        if (!voice.clip)
            continue;
        if (voice.tail.active) {
            skipPlayback(voice, voice.tail, frames);
            if (voice.tail.gain.rampLeft == 0)
                voice.tail.active = false;
        }
        if (!voice.playing)
            continue;
        // Whatever the delay does not use up goes to the clip: with 300 frames of delay, advancing
        // by 1000 moves it by 700.
        int64_t remaining = frames;
        if (!voice.main.active) {
            if (voice.delayFrames >= frames) {
                voice.delayFrames -= frames;
                continue;
            }
            remaining -= voice.delayFrames;
            voice.delayFrames = 0;
            voice.main.active = true;
            voice.main.pos = 0.0;
            voice.main.gain.set(voice.volume);
        }
        if (!skipPlayback(voice, voice.main, remaining))
            voice.playing = false;
    }
    master_.skip(frames);
}

void Mixer::mix(float* out, int frames) {
    while (frames > 0) {
        // A request for 1024 frames becomes four blocks, and a change from another thread can take
        // effect between two of them.
        const int block = std::min(frames, kLockBlockFrames);
        {
            std::lock_guard lock(mutex_);
            mixBlock(out, block);
        }
        out += block * kChannels;
        frames -= block;
    }
}

void Mixer::advance(int64_t frames) {
    if (frames <= 0)
        return;
    std::lock_guard lock(mutex_);
    advanceBlock(frames);
}

}  // namespace engine
