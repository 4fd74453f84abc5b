#pragma once
#include <cstddef>
#include <vector>

namespace engine {

// A block of PCM audio held in memory: float samples in [-1, 1], interleaved when stereo.
// Clips are made by the program itself, so there is no file format behind them.
struct AudioClip {
    int sampleRate = 44100;
    int channels = 1;  // 1 or 2
    std::vector<float> samples;

    size_t frames() const {
        return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0;
    }
    double durationSeconds() const {
        return sampleRate > 0 ? static_cast<double>(frames()) / sampleRate : 0.0;
    }
};

}  // namespace engine
