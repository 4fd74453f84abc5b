/*
 * Turns volumes, fades and one shared pitch into calls on the mixer. Each clip's own volume is
 * kept in `volumes`, and applyVolume multiplies it by the player's setting on the way out, so the
 * two change independently. Fade only records a start, a target and a duration; Update must run
 * each frame to move the volume along. Play and SetVolume overwrite start and target as well, so a
 * fade in progress cannot pull the volume away.
 */
#include "game/sound/Sounds.h"

#include <algorithm>

#include "game/sound/SoundClips.h"

namespace Trelvex {

Sounds::Sounds(engine::Mixer& mixer, const ClipSet& clips) : _mixer(mixer) {
    for (int i = 0; i < numOfClipEnums; ++i) {
        const auto clip = static_cast<Clip>(i);
        _voices[index(clip)] = _mixer.addClip(clips[index(clip)], IsLoop(clip));
        _mixer.setVolume(_voices[index(clip)], 1.0f);
        volumes[index(clip)] = 1.0f;
    }
}

Sounds::Sounds(engine::Mixer& mixer) : Sounds(mixer, synthesizeSoundClips()) {}

bool Sounds::IsLoop(Clip clip) {
    return clip == Clip::MenuLoop || clip == Clip::BikeIdleLoop || clip == Clip::BikeDriveLoop ||
           clip == Clip::BoostLoop;
}

void Sounds::Start() {
    for (int i = 0; i < numOfClipEnums; ++i) {
        volumes[static_cast<size_t>(i)] = 0.0f;
        applyVolume(static_cast<Clip>(i));
    }
}

void Sounds::applyVolume(Clip clip) {
    const float player = clip == Clip::MenuLoop ? musicVolume_ : effectsVolume_;
    _mixer.setVolume(voice(clip), volumes[index(clip)] * player);
}

void Sounds::SetPlayerVolumes(float music, float effects) {
    musicVolume_ = music;
    effectsVolume_ = effects;
    for (int i = 0; i < numOfClipEnums; ++i) {
        applyVolume(static_cast<Clip>(i));
    }
}

void Sounds::Update(float deltaTime) {
    for (int i = 0; i < numOfClipEnums; ++i) {
        const auto clip = static_cast<Clip>(i);
        const size_t c = index(clip);
        // A duration of zero means no fade is running; the end of a fade resets it to that.
        if (fadeDurations[c] > kMinFadeDuration) {
            fadeTimes[c] += deltaTime;
            const float t = std::min(fadeTimes[c] / fadeDurations[c], 1.0f);
            // Linear: a fade from 1 to 0 over 0.5 s is at 0.8 after 0.1 s.
            volumes[c] = startVolumes[c] + t * (targetVolumes[c] - startVolumes[c]);
            if (fadeTimes[c] >= fadeDurations[c]) {
                volumes[c] = targetVolumes[c];
                startVolumes[c] = targetVolumes[c];
                fadeDurations[c] = 0.0f;
                // A fade to silence also stops the voice, so a later Fade can find it not playing
                // and start it again.
                if (targetVolumes[c] < kSilentVolume)
                    _mixer.stop(voice(clip));
            }
            applyVolume(clip);
        }
        _mixer.setPitch(voice(clip), Pitch);
    }
}

void Sounds::Play(Clip clip, float volume, float delay) {
    const size_t c = index(clip);
    volumes[c] = startVolumes[c] = targetVolumes[c] = volume;
    applyVolume(clip);
    _mixer.stop(voice(clip));
    _mixer.play(voice(clip), delay > 0.01f ? static_cast<double>(delay) : 0.0);
}

void Sounds::Stop(Clip clip) {
    _mixer.stop(voice(clip));
}

void Sounds::Fade(Clip clip, float targetVolume, float fadeDuration) {
    const size_t c = index(clip);
    // Starts from the volume reached so far, so a fade that interrupts another begins without a
    // jump.
    startVolumes[c] = volumes[c];
    targetVolumes[c] = targetVolume;
    fadeDurations[c] = fadeDuration;
    fadeTimes[c] = 0.0f;
    if (!_mixer.isPlaying(voice(clip))) {
        applyVolume(clip);
        _mixer.play(voice(clip));
    }
}

void Sounds::SetVolume(Clip clip, float volume) {
    const size_t c = index(clip);
    volumes[c] = startVolumes[c] = targetVolumes[c] = volume;
    applyVolume(clip);
}

float Sounds::GetVolume(Clip clip) const {
    return volumes[index(clip)];
}

bool Sounds::IsPlaying(Clip clip) const {
    return _mixer.isPlaying(voice(clip));
}

}  // namespace Trelvex
