#pragma once
#include <array>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"

namespace Trelvex {

// The one object through which the game plays its sounds. Each clip has its own voice in the
// mixer, so any number of clips sound at once; on top of the mixer this adds per-clip volume
// fades and one pitch for every clip (lowered during slow motion).
class Sounds final {
public:
    enum class Clip {
        MenuLoop = 0,
        Click = 1,
        BikeIdleLoop = 2,
        BikeDriveLoop = 3,
        BikeBoost = 4,
        ItemCollected = 5,
        NewHighscore = 6,
        MotorRoar = 7,
        Upgrade = 8,
        BikeRoar1 = 9,
        BikeRoar2 = 10,
        BikeRoar3 = 11,
        BoostOn = 12,
        BoostLoop = 13,
        MaleGrunt1 = 14,
        MaleGrunt2 = 15,
    };
    static constexpr int numOfClipEnums = 16;
    using ClipSet = std::array<std::shared_ptr<const engine::AudioClip>, numOfClipEnums>;

    // Uses the given clips (tests hand in small ones); the other constructor synthesises the
    // game's own set.
    Sounds(engine::Mixer& mixer, const ClipSet& clips);
    explicit Sounds(engine::Mixer& mixer);
    Sounds(const Sounds&) = delete;
    Sounds& operator=(const Sounds&) = delete;

    static bool IsLoop(Clip clip);

    // Silences every clip; called once when the controller starts.
    void Start();
    // Once per frame with the frame's scaled delta time: advances the fades, applies Pitch.
    void Update(float deltaTime);

    void Play(Clip clip, float volume = 1.0f, float delay = 0.0f);
    void Stop(Clip clip);
    // Linear fade from the current volume to targetVolume; a clip that is not playing is
    // started at its current volume so that it can fade in.
    void Fade(Clip clip, float targetVolume, float fadeDuration);
    // Sets the volume at once; a running fade keeps running but holds this volume.
    void SetVolume(Clip clip, float volume);
    float GetVolume(Clip clip) const;
    bool IsPlaying(Clip clip) const;

    // Applied to every clip every frame.
    float Pitch = 1.0f;

    // The player's volumes (0 to 1) over the clips' own: the menu tune is the music, every
    // other clip an effect.
    void SetPlayerVolumes(float music, float effects);

private:
    static constexpr int kSlots = 20;
    static constexpr float kMinFadeDuration = 0.01f;
    static constexpr float kSilentVolume = 0.01f;
    static size_t index(Clip clip) { return static_cast<size_t>(clip); }
    engine::Mixer::ClipId voice(Clip clip) const { return _voices[index(clip)]; }
    void applyVolume(Clip clip);

    engine::Mixer& _mixer;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    std::array<engine::Mixer::ClipId, numOfClipEnums> _voices{};

    std::array<float, kSlots> fadeTimes{};
    std::array<float, kSlots> fadeDurations{};
    std::array<float, kSlots> volumes{};
    std::array<float, kSlots> startVolumes{};
    std::array<float, kSlots> targetVolumes{};
};

}  // namespace Trelvex
