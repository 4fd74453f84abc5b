#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// Small building blocks for making sounds in code: a table sine, seeded noise, two filters and
// helpers that turn a rendered buffer into a clip. Cheap enough to build a whole sound set at
// start-up.
namespace engine::synth {

constexpr double kTwoPi = 6.283185307179586;

// sin(2π·cycles), from a table with linear interpolation (error below 1e-6).
float sine(double cycles);

// Deterministic white noise in [-1, 1] (xorshift32).
class Noise final {
public:
    explicit Noise(uint32_t seed = 0x9e3779b9u) : state_(seed != 0 ? seed : 1u) {}
    float next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(static_cast<int32_t>(state_)) * (1.0f / 2147483648.0f);
    }

private:
    uint32_t state_;
};

class OnePoleLowpass final {
public:
    OnePoleLowpass(double cutoffHz, int sampleRate);
    float process(float x) { return z_ += a_ * (x - z_); }
    void setCutoff(double cutoffHz, int sampleRate);

private:
    float a_ = 1.0f;
    float z_ = 0.0f;
};

// A two-pole resonant band-pass (constant peak gain), for formants and swept noise.
class BandPass final {
public:
    BandPass(double centreHz, double q, int sampleRate);
    void set(double centreHz, double q, int sampleRate);
    float process(float x);

private:
    float b0_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// One period of a fixed harmonic mix, read at any frequency with one table lookup per sample.
// amplitudes[0] is the fundamental, amplitudes[1] the second harmonic, and so on.
class Wavetable final {
public:
    static constexpr int kBits = 12;
    static constexpr int kSize = 1 << kBits;
    explicit Wavetable(const std::vector<float>& amplitudes);
    float at(double cycles) const;
    // The fast path for oscillators that keep their phase as a 32-bit fraction of a cycle,
    // which wraps by itself: advance it by phaseIncrement(hz, rate) every sample.
    float atFixed(uint32_t phase) const {
        const uint32_t i = phase >> (32 - kBits);
        const float frac =
            static_cast<float>(phase & ((1u << (32 - kBits)) - 1)) * (1.0f / (1u << (32 - kBits)));
        return table_[i] + (table_[i + 1] - table_[i]) * frac;
    }
    static uint32_t phaseIncrement(double hz, int sampleRate) {
        return static_cast<uint32_t>(static_cast<int64_t>(hz / sampleRate * 4294967296.0));
    }

private:
    std::vector<float> table_;
};

// A decaying sine by complex rotation: four multiplications a sample, no table.
class DampedSine final {
public:
    DampedSine(double hz, double decayPerSecond, float amplitude, int sampleRate);
    float next() {
        const float re = re_ * a_ - im_ * b_;
        im_ = re_ * b_ + im_ * a_;
        re_ = re;
        return im_;
    }
    // Adds the next `frames` samples to out; the state stays in registers.
    void addTo(float* out, size_t frames);

private:
    float a_, b_;
    float re_, im_ = 0.0f;
};

// Rendering a loop: write sounds into a buffer longer than the loop and fold everything past
// the loop's end back onto its start, so notes and rings that cross the end continue seamlessly
// at the beginning. The result is exactly loopFrames long.
void foldIntoLoop(std::vector<float>& samples, size_t loopFrames);

// Scales the buffer so its largest magnitude is `peak` (silence stays silence).
void normalize(std::vector<float>& samples, float peak);

// Linear fade over the first and last `frames` samples (one-shot clips end without a click).
void fadeEdges(std::vector<float>& samples, size_t inFrames, size_t outFrames);

// Equal-tempered frequency of a MIDI note number (69 = A4 = 440 Hz).
double noteHz(double midiNote);

}  // namespace engine::synth
