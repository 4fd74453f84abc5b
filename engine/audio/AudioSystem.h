#pragma once
#include <cstdint>
#include <string>

#include "engine/audio/Mixer.h"

namespace engine {

struct AudioSettings {
    bool enabled = true;  // false: --no-sound
    int sampleRate = 48000;
    int bufferFrames = 1024;
};

// Owns the mixer and, unless sound is off or no device opens, the SDL audio device whose
// callback pulls from it. Without a device the mixer is advanced by update() in real time, so
// clips still end, delays still elapse and everything the game asks of the mixer stays true.
class AudioSystem final {
public:
    explicit AudioSystem(const AudioSettings& settings = {});
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    Mixer& mixer() { return mixer_; }
    const Mixer& mixer() const { return mixer_; }
    bool hasDevice() const { return device_ != 0; }
    // Why there is no device ("sound switched off", SDL's error text), empty when there is one.
    const std::string& noDeviceReason() const { return noDeviceReason_; }

    // Once per frame with the unscaled frame time. Drives the mixer only when there is no device.
    void update(double realDeltaSeconds);

private:
    static void callback(void* user, unsigned char* stream, int length);

    Mixer mixer_;
    uint32_t device_ = 0;
    bool ownsSubsystem_ = false;
    double pendingFrames_ = 0.0;
    std::string noDeviceReason_;
};

}  // namespace engine
