/*
 * Supplies the parts for computing sounds sample by sample: table oscillators, recursive filters,
 * a decaying sine, and passes that finish a whole buffer. sine() reads a shared table, and the
 * Wavetable constructor calls it to add up harmonics into a table of its own. BandPass and
 * DampedSine carry state from one call to the next, so samples have to be processed in order.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine::synth {

namespace {

constexpr int kTableSize = 4096;

// The extra entry closes the cycle, so interpolation after the last step needs no wrap. The table
// is built once, on first use.
const std::array<float, kTableSize + 1>& sineTable() {
    static const auto table = [] {
        std::array<float, kTableSize + 1> t{};
        for (int i = 0; i <= kTableSize; ++i) {
            t[static_cast<size_t>(i)] = static_cast<float>(std::sin(kTwoPi * i / kTableSize));
        }
        return t;
    }();
    return table;
}

}  // namespace

float sine(double cycles) {
    const auto& table = sineTable();
    // Using floor makes negative phases wrap correctly: -0.25 becomes 0.75, index 3072, and gives
    // -1.
    const double wrapped = cycles - std::floor(cycles);
    const double index = wrapped * kTableSize;
    // A tiny negative phase can round to exactly 1.0 and index 4096. The limit turns that into
    // entry 4095 with a fraction of 1, which reads the closing entry.
    const auto i = std::min(static_cast<size_t>(index), static_cast<size_t>(kTableSize - 1));
    const float frac = static_cast<float>(index - static_cast<double>(i));
    return table[i] + (table[i + 1] - table[i]) * frac;
}

OnePoleLowpass::OnePoleLowpass(double cutoffHz, int sampleRate) {
    setCutoff(cutoffHz, sampleRate);
}

void OnePoleLowpass::setCutoff(double cutoffHz, int sampleRate) {
    // For a positive cutoff the result lies between 0 and 1 and grows with it: 1000 Hz at 44100 Hz
    // gives about 0.133.
    a_ = static_cast<float>(1.0 - std::exp(-kTwoPi * cutoffHz / sampleRate));
}

BandPass::BandPass(double centreHz, double q, int sampleRate) {
    set(centreHz, q, sampleRate);
}

void BandPass::set(double centreHz, double q, int sampleRate) {
    const double w = kTwoPi * centreHz / sampleRate;
    const double alpha = std::sin(w) / (2.0 * q);
    // Dividing the coefficients by a0 here spares process() a division per sample. q must not be
    // 0.
    const double a0 = 1.0 + alpha;
    b0_ = static_cast<float>(alpha / a0);
    b2_ = -b0_;
    a1_ = static_cast<float>(-2.0 * std::cos(w) / a0);
    a2_ = static_cast<float>((1.0 - alpha) / a0);
}

float BandPass::process(float x) {
    // There is no term for x1_ because that coefficient is 0 in this band-pass.
    const float y = b0_ * x + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // The older value moves first; the other way round, x1_ would be overwritten before it was
    // saved.
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
}

DampedSine::DampedSine(double hz, double decayPerSecond, float amplitude, int sampleRate)
    : re_(amplitude) {
    // Each frame turns a point by w and shrinks it by r, which avoids a sine and an exponential
    // per sample.
    const double w = kTwoPi * hz / sampleRate;
    const double r = std::exp(-decayPerSecond / sampleRate);
    a_ = static_cast<float>(r * std::cos(w));
    b_ = static_cast<float>(r * std::sin(w));
}

void DampedSine::addTo(float* out, size_t frames) {
    float re = re_;
    float im = im_;
    const float a = a_;
    const float b = b_;
    for (size_t i = 0; i < frames; ++i) {
        // Held apart because the next line still needs the old re.
        const float nextRe = re * a - im * b;
        im = re * b + im * a;
        re = nextRe;
        out[i] += im;
    }
    re_ = re;
    im_ = im;
}

static_assert(Wavetable::kSize == kTableSize);

Wavetable::Wavetable(const std::vector<float>& amplitudes) : table_(kTableSize + 1, 0.0f) {
    // Entry h is the strength of harmonic h + 1, so {1, 0.5} is the fundamental plus its octave at
    // half level.
    for (size_t h = 0; h < amplitudes.size(); ++h) {
        if (amplitudes[h] == 0.0f)
            continue;
        for (int i = 0; i <= kTableSize; ++i) {
            table_[static_cast<size_t>(i)] +=
                amplitudes[h] * sine(static_cast<double>(h + 1) * i / kTableSize);
        }
    }
}

float Wavetable::at(double cycles) const {
    const double index = (cycles - std::floor(cycles)) * kTableSize;
    const auto i = std::min(static_cast<size_t>(index), static_cast<size_t>(kTableSize - 1));
    const float frac = static_cast<float>(index - static_cast<double>(i));
    return table_[i] + (table_[i + 1] - table_[i]) * frac;
}

void foldIntoLoop(std::vector<float>& samples, size_t loopFrames) {
    if (loopFrames == 0) {
        samples.clear();
        return;
    }
    // What rings past the loop end is added to its start: with 100 loop frames, sample 250 goes to
    // 50. A shorter buffer is padded with silence below.
    for (size_t i = loopFrames; i < samples.size(); ++i) samples[i % loopFrames] += samples[i];
    samples.resize(loopFrames, 0.0f);
}

void normalize(std::vector<float>& samples, float peak) {
    float largest = 0.0f;
    for (float s : samples) largest = std::max(largest, std::fabs(s));
    // A silent buffer stays as it is, which avoids dividing by zero.
    if (largest <= 0.0f)
        return;
    const float scale = peak / largest;
    for (float& s : samples) s *= scale;
}

void fadeEdges(std::vector<float>& samples, size_t inFrames, size_t outFrames) {
    const size_t n = samples.size();
    inFrames = std::min(inFrames, n);
    outFrames = std::min(outFrames, n);
    // A fade of 4 frames scales by 0, 0.25, 0.5 and 0.75, so the outermost sample is silent. Where
    // both fades overlap, their factors multiply.
    for (size_t i = 0; i < inFrames; ++i) samples[i] *= static_cast<float>(i) / inFrames;
    for (size_t i = 0; i < outFrames; ++i) {
        samples[n - 1 - i] *= static_cast<float>(i) / outFrames;
    }
}

double noteHz(double midiNote) {
    // Note 69 gives 440 Hz and 81, twelve semitones up, gives 880. Fractions give pitches in
    // between.
    return 440.0 * std::pow(2.0, (midiNote - 69.0) / 12.0);
}

}  // namespace engine::synth
