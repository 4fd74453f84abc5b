/*
 * Computes each sound clip as mono float samples from oscillators, noise and filters. Engine
 * sounds run an EngineModel sample by sample, with a fire call just before the sample on which a
 * cylinder fires; musical sounds are mixed into a growing buffer by the note, kick and noise
 * helpers. Loops need care at the seam, either through a warm-up pass over the buffer or by
 * folding the overhang back. Clips share no generator: noise is seeded with a fixed number per
 * clip, so one can change without altering the others. synthesizeSoundClips runs the builders and
 * wraps their results.
 */
#include "game/sound/SoundClips.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/audio/Synth.h"

namespace Trelvex {

namespace {

using Buffer = std::vector<float>;
using engine::synth::BandPass;
using engine::synth::Noise;
using engine::synth::OnePoleLowpass;
using engine::synth::Wavetable;

// Rounds to the nearest frame: 0.25 s at 44100 Hz gives 11025. Seconds must not be negative, since
// the result is unsigned.
size_t framesOf(double seconds, int rate) {
    return static_cast<size_t>(std::lround(seconds * rate));
}

// An exhaust resonance excited by one firing: a decaying sine.
struct Ring {
    double hz;
    double decayPerSecond;
    float amplitude;
};

struct EngineVoice {
    std::vector<Ring> rings;
    float noise = 0.3f;           // share of the combustion hiss
    double noiseDecay = 60.0;     // per second
    double noiseCutoffHz = 2500;  // hiss brightness
};

// The engine as a source-filter model: every firing is a pulse into a bank of exhaust
// resonances (two-pole resonators) plus a burst of filtered combustion hiss. Cost per sample is
// fixed however closely the firings follow each other.
class EngineModel final {
public:
    // Keeps a reference to the voice, so the voice must outlive the model; a temporary passed to
    // engineLoop or engineRev lasts until that call returns. The resonators must be sized before
    // tune runs, because tune fills one per ring.
    EngineModel(const EngineVoice& voice, uint32_t seed, int rate)
        : voice_(voice), noise_(seed), hiss_(voice.noiseCutoffHz, rate), rate_(rate) {
        noiseStep_ = static_cast<float>(std::exp(-voice.noiseDecay / rate));
        resonators_.resize(voice.rings.size());
        tune(1.0);
    }

    // The next sample is a firing of the given strength; `tone` scales the resonances (higher
    // revs sound brighter).
    void fire(float gain, double tone) {
        // Retuning costs a sine, a cosine and an exponential per ring, so tone changes of up to
        // 0.01 are ignored.
        if (std::fabs(tone - tone_) > 0.01)
            tune(tone);
        pulse_ = gain;
        // The larger value wins, so a weak firing does not cut short the hiss still fading from a
        // strong one.
        noiseEnvelope_ = std::max(noiseEnvelope_, voice_.noise * gain);
    }

    // Advances the whole model by one sample, so it must be called exactly once per output frame.
    // The resonators ring on from their last two outputs after the pulse has gone.
    float next() {
        float out = 0.0f;
        for (Resonator& r : resonators_) {
            const float y = r.a1 * r.y1 - r.a2 * r.y2 + r.inGain * pulse_;
            r.y2 = r.y1;
            r.y1 = y;
            out += y;
        }
        // The pulse lasts a single sample; left set, it would drive the resonators continuously.
        pulse_ = 0.0f;
        out += hiss_.process(noise_.next()) * noiseEnvelope_;
        noiseEnvelope_ *= noiseStep_;
        return out;
    }

    // Lends out the generator that also makes the hiss, so a draw here shifts the hiss that
    // follows. Moving or adding a draw changes the clip.
    Noise& noise() { return noise_; }

private:
    struct Resonator {
        float a1 = 0, a2 = 0, inGain = 0, y1 = 0, y2 = 0;
    };
    // Turns each ring into filter coefficients: the pole angle w sets the pitch, the radius r the
    // decay. With a positive decay rate r stays below 1 and the ringing dies away. The history in
    // y1 and y2 is left alone, so retuning does not cut off a ring.
    void tune(double tone) {
        tone_ = tone;
        for (size_t i = 0; i < resonators_.size(); ++i) {
            const Ring& ring = voice_.rings[i];
            const double w = engine::synth::kTwoPi * ring.hz * tone / rate_;
            const double r = std::exp(-ring.decayPerSecond / rate_);
            resonators_[i].a1 = static_cast<float>(2.0 * r * std::cos(w));
            resonators_[i].a2 = static_cast<float>(r * r);
            // The impulse response is r^n sin((n+1)w) / sin(w): scale it to the ring's amplitude.
            resonators_[i].inGain = static_cast<float>(ring.amplitude * std::sin(w));
        }
        hiss_.setCutoff(voice_.noiseCutoffHz * tone, rate_);
    }

    const EngineVoice& voice_;
    Noise noise_;
    OnePoleLowpass hiss_;
    int rate_;
    std::vector<Resonator> resonators_;
    double tone_ = 0.0;
    float pulse_ = 0.0f;
    float noiseEnvelope_ = 0.0f;
    float noiseStep_ = 1.0f;
};

// A steady engine loop of one second: `firingsPerSecond` firings (whole, so the loop closes
// exactly), alternating cylinders of slightly different strength and a little random
// variation, plus a low body tone at half the firing rate. The model runs over the loop twice
// and keeps the second pass, so the resonances ringing at the end carry on into the start.
Buffer engineLoop(int firingsPerSecond, const EngineVoice& voice, uint32_t seed, int rate) {
    const size_t loopFrames = static_cast<size_t>(rate);
    EngineModel model(voice, seed, rate);
    std::vector<size_t> firingAt;
    std::vector<float> firingGain;
    // 1470 frames at 30 firings per second and 44100 Hz, but 689.0625 at 64. Positions are rounded
    // from k * period, because summing a rounded step would drift.
    const double period = static_cast<double>(rate) / firingsPerSecond;
    for (int k = 0; k < firingsPerSecond; ++k) {
        firingAt.push_back(static_cast<size_t>(std::lround(k * period)));
        // With an even count the last firing is a weak one and the loop restarts on a strong one,
        // which keeps the alternation across the seam.
        const float cylinder = (k % 2 == 0) ? 1.0f : 0.82f;
        // Drawn once before the passes, so both passes use the same firings.
        firingGain.push_back(cylinder * (1.0f + 0.1f * model.noise().next()));
    }
    Buffer out(loopFrames, 0.0f);
    const double body = firingsPerSecond / 2.0;  // whole cycles per second: firings are even
    for (int pass = 0; pass < 2; ++pass) {
        size_t k = 0;
        // k moves on by at most one per sample, so firing positions must be distinct and rising,
        // which needs a period of at least one frame.
        for (size_t i = 0; i < loopFrames; ++i) {
            if (k < firingAt.size() && firingAt[k] == i)
                model.fire(firingGain[k++], 1.0);
            const float s = model.next();
            if (pass == 1) {
                out[i] = s + 0.12f * engine::synth::sine(body * static_cast<double>(i) / rate);
            }
        }
    }
    engine::synth::normalize(out, 0.75f);
    return out;
}

// A rev: firings follow a firing-rate curve over time, their loudness another.
Buffer engineRev(double seconds, const std::function<double(double)>& firingRate,
                 const std::function<double(double)>& loudness, const EngineVoice& voice,
                 uint32_t seed, int rate) {
    const size_t frames = framesOf(seconds, rate);
    Buffer out(frames, 0.0f);
    EngineModel model(voice, seed, rate);
    double phase = 1.0;  // fire on the first sample
    for (size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / rate;
        const double hz = firingRate(t);
        // Subtracting 1 keeps the fraction, so firings hold the curve's rate on average although
        // they land on whole samples. At 70 Hz and 44100 samples per second one comes every 630
        // samples.
        if (phase >= 1.0) {
            phase -= 1.0;
            const float jitter = 1.0f + 0.08f * model.noise().next();
            model.fire(static_cast<float>(loudness(t)) * jitter, 0.75 + hz / 220.0);
        }
        phase += hz / rate;
        out[i] = model.next();
    }
    // The curve can stop in mid-ring, so the end fades over 80 ms. Normalising comes last so that
    // it works on the faded sound.
    engine::synth::fadeEdges(out, framesOf(0.005, rate), framesOf(0.08, rate));
    engine::synth::normalize(out, 0.85f);
    return out;
}

// Resonances damped enough that every firing is its own pop rather than one long hum.
EngineVoice idleVoice() {
    // At 30 firings a second the pulses are 33 ms apart, and the slowest ring falls to exp(-70 /
    // 30), about 0.10, before the next one.
    return {
        {{90, 70, 1.0f}, {220, 90, 0.7f}, {480, 140, 0.45f}, {1150, 260, 0.25f}}, 0.6f, 90, 2200};
}

EngineVoice driveVoice() {
    // At 64 firings a second the slowest ring is still at exp(-80 / 64), about 0.29, when the next
    // pulse comes, so the firings run together.
    return {
        {{140, 80, 1.0f}, {330, 110, 0.8f}, {740, 170, 0.5f}, {1750, 300, 0.3f}}, 0.7f, 120, 3500};
}

// Envelope with a linear attack and an exponential decay, silent after `length`.
float pluck(double t, double attack, double decay, double length) {
    if (t < 0.0 || t >= length)
        return 0.0f;
    const double a = attack > 0.0 ? std::min(1.0, t / attack) : 1.0;
    // The last 10 ms ramp linearly to zero, because the exponential never gets there and cutting
    // it off would click. With a length of 0.03 the ramp begins at 0.02.
    const double release = std::min(1.0, (length - t) / 0.01);
    return static_cast<float>(a * std::exp(-decay * t) * release);
}

// Mixes one note into the buffer by adding to what is there, so notes can overlap. The buffer
// grows when a note runs past its end, so a loop builder has to deal with the excess itself.
void addNote(Buffer& out, double startSeconds, double hz, double length, const Wavetable& timbre,
             float gain, double attack, double decay, int rate) {
    const size_t start = framesOf(startSeconds, rate);
    const size_t frames = framesOf(length, rate);
    if (start + frames > out.size())
        out.resize(start + frames, 0.0f);
    // The release is set aside first and the attack gets what is left, so the stretches never
    // overlap, even in a very short note. A 0.65 s note with a 0.01 s attack at 44100 Hz has 28665
    // frames: attack to 441, body to 28224, then release.
    const size_t releaseFrames = std::min(frames, framesOf(0.01, rate));
    const size_t attackFrames = std::min(frames - releaseFrames, framesOf(attack, rate));
    const float decayStep = static_cast<float>(std::exp(-decay / rate));
    const uint32_t phaseStep = Wavetable::phaseIncrement(hz, rate);
    uint32_t phase = 0;
    float envelope = gain;
    // Taken after the resize, which may move the samples.
    float* dst = out.data() + start;
    // Three stretches (attack, body, release) keep the per-sample loop free of branches.
    auto run = [&](size_t from, size_t to, float rampFrom, float rampStep) {
        float ramp = rampFrom;
        for (size_t j = from; j < to; ++j) {
            dst[j] += envelope * ramp * timbre.atFixed(phase);
            envelope *= decayStep;
            ramp += rampStep;
            phase += phaseStep;
        }
    };
    // The three calls must run in this order: envelope and phase carry over from one to the next,
    // so the decay also runs during attack and release.
    run(0, attackFrames, 0.0f, attackFrames > 0 ? 1.0f / static_cast<float>(attackFrames) : 0.0f);
    run(attackFrames, frames - releaseFrames, 1.0f, 0.0f);
    run(frames - releaseFrames, frames, 1.0f,
        releaseFrames > 0 ? -1.0f / static_cast<float>(releaseFrames) : 0.0f);
}

void addKick(Buffer& out, double startSeconds, float gain, int rate) {
    const size_t start = framesOf(startSeconds, rate);
    const size_t frames = framesOf(0.25, rate);
    if (start + frames > out.size())
        out.resize(start + frames, 0.0f);
    double phase = 0.0;
    for (size_t j = 0; j < frames; ++j) {
        const double t = static_cast<double>(j) / rate;
        // The pitch drops from 135 Hz towards 45 Hz and is at about 49.5 Hz after 0.1 s. Phase
        // counts cycles by summing the changing frequency; multiplying frequency by t would give
        // the wrong pitch during the sweep.
        phase += (45.0 + 90.0 * std::exp(-t * 30.0)) / rate;
        out[start + j] += gain * pluck(t, 0.002, 14.0, 0.25) * engine::synth::sine(phase);
    }
}

// The generator is the caller's, so successive hits draw fresh noise instead of repeating one
// burst. The filter is new each time, so no ringing carries over from the hit before.
void addNoiseHit(Buffer& out, double startSeconds, float gain, double length, double decay,
                 double centreHz, double q, Noise& noise, int rate) {
    const size_t start = framesOf(startSeconds, rate);
    const size_t frames = framesOf(length, rate);
    if (start + frames > out.size())
        out.resize(start + frames, 0.0f);
    BandPass band(centreHz, q, rate);
    for (size_t j = 0; j < frames; ++j) {
        const double t = static_cast<double>(j) / rate;
        out[start + j] += gain * pluck(t, 0.001, decay, length) * band.process(noise.next());
    }
}

Buffer menuLoop(int rate) {
    constexpr double beat = 0.5;  // 120 beats per minute
    constexpr int bars = 4;
    const size_t loopFrames = framesOf(bars * 4 * beat, rate);
    Buffer out(loopFrames, 0.0f);
    const Wavetable bass({1.0f, 0.45f, 0.15f});
    const Wavetable pad({1.0f, 0.35f, 0.2f, 0.1f});
    const Wavetable lead({1.0f, 0.0f, 0.33f, 0.0f, 0.2f, 0.0f, 0.14f});
    Noise noise(0x5eedu);

    // Am, F, C, G: root of the bass, then the chord's three notes.
    const int chords[bars][4] = {
        {45, 57, 60, 64}, {41, 53, 57, 60}, {48, 55, 60, 64}, {43, 55, 59, 62}};
    for (int bar = 0; bar < bars; ++bar) {
        const double barStart = bar * 4 * beat;
        for (int note = 1; note < 4; ++note) {
            addNote(out, barStart, engine::synth::noteHz(chords[bar][note]), 4 * beat + 0.4, pad,
                    0.09f, 0.25, 0.5, rate);
        }
        for (int eighth = 0; eighth < 8; ++eighth) {
            // Every fourth eighth jumps up an octave: root 45 plays 45, 45, 45, 57, twice per bar.
            const int midi = chords[bar][0] + ((eighth % 4 == 3) ? 12 : 0);
            addNote(out, barStart + eighth * beat / 2, engine::synth::noteHz(midi), beat / 2, bass,
                    0.28f, 0.005, 5.0, rate);
        }
    }
    // A minor pentatonic tune: (beat, note, length in beats).
    struct MelodyNote {
        double beat;
        int midi;
        double beats;
    };
    const MelodyNote melody[] = {{0, 76, 1},      {1, 74, 0.5},  {1.5, 72, 0.5}, {2, 69, 1.5},
                                 {3.5, 72, 0.5},  {4, 72, 1},    {5, 74, 0.5},   {5.5, 76, 0.5},
                                 {6, 74, 2},      {8, 79, 1},    {9, 76, 0.5},   {9.5, 74, 0.5},
                                 {10, 76, 1},     {11, 72, 1},   {12, 74, 1},    {13, 71, 0.5},
                                 {13.5, 74, 0.5}, {14, 76, 1.5}, {15.5, 74, 0.5}};
    for (const MelodyNote& n : melody) {
        addNote(out, n.beat * beat, engine::synth::noteHz(n.midi), n.beats * beat + 0.15, lead,
                0.16f, 0.01, 2.5, rate);
    }
    for (int b = 0; b < bars * 4; ++b) {
        if (b % 2 == 0)
            addKick(out, b * beat, 0.55f, rate);
        if (b % 2 == 1)
            addNoiseHit(out, b * beat, 0.35f, 0.18, 22.0, 1800, 0.8, noise, rate);
        for (int half = 0; half < 2; ++half) {
            addNoiseHit(out, (b + half * 0.5) * beat, 0.12f, 0.05, 70.0, 8000, 1.2, noise, rate);
        }
    }
    // The last bar's pad starts at 6 s and lasts 2.4 s, so the buffer has grown to 8.4 s for a
    // loop of 8 s. Folding comes before normalising, because mixing the overhang into the loop can
    // raise the peak.
    engine::synth::foldIntoLoop(out, loopFrames);
    engine::synth::normalize(out, 0.7f);
    return out;
}

Buffer click(int rate) {
    Buffer out(framesOf(0.03, rate), 0.0f);
    Noise noise(7);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        out[i] = pluck(t, 0.0005, 220.0, 0.03) *
                 (0.8f * engine::synth::sine(1900.0 * t) + 0.3f * noise.next());
    }
    engine::synth::normalize(out, 0.8f);
    return out;
}

Buffer itemCollected(int rate) {
    Buffer out;
    const Wavetable bell({1.0f, 0.5f, 0.25f, 0.0f, 0.1f});
    addNote(out, 0.0, engine::synth::noteHz(84), 0.2, bell, 0.6f, 0.002, 12.0, rate);
    addNote(out, 0.08, engine::synth::noteHz(91), 0.3, bell, 0.7f, 0.002, 9.0, rate);
    engine::synth::normalize(out, 0.8f);
    return out;
}

Buffer newHighscore(int rate) {
    Buffer out;
    const Wavetable brass({1.0f, 0.6f, 0.45f, 0.3f, 0.2f, 0.12f, 0.08f});
    const int arpeggio[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) {
        addNote(out, i * 0.11, engine::synth::noteHz(arpeggio[i]), 0.2, brass, 0.35f, 0.008, 4.0,
                rate);
    }
    for (int midi : {72, 76, 79, 84}) {
        addNote(out, 0.46, engine::synth::noteHz(midi), 0.9, brass, 0.22f, 0.02, 2.2, rate);
    }
    engine::synth::normalize(out, 0.85f);
    return out;
}

// A rising sweep joined by four bell notes. The last note begins at 0.51 s and lasts 0.4 s, so
// addNote grows the buffer from 0.8 s to 0.91 s.
Buffer upgrade(int rate) {
    Buffer out(framesOf(0.8, rate), 0.0f);
    double phase = 0.0;
    for (size_t i = 0; i < framesOf(0.4, rate); ++i) {
        const double t = static_cast<double>(i) / rate;
        phase += (350.0 + 1300.0 * t / 0.4) / rate;
        out[i] += 0.35f * pluck(t, 0.02, 2.0, 0.4) *
                  (engine::synth::sine(phase) + 0.3f * engine::synth::sine(2.0 * phase));
    }
    const Wavetable bell({1.0f, 0.4f, 0.2f});
    const int sparkle[] = {84, 88, 91, 96};
    for (int i = 0; i < 4; ++i) {
        addNote(out, 0.3 + i * 0.07, engine::synth::noteHz(sparkle[i]), 0.4, bell, 0.4f, 0.002, 8.0,
                rate);
    }
    engine::synth::normalize(out, 0.85f);
    return out;
}

// A short voiced grunt: a buzzy glottal pulse train sliding down in pitch, shaped by three
// vowel formants, with a breath of noise.
Buffer grunt(double seconds, double startHz, double endHz, const double (&formants)[3],
             uint32_t seed, int rate) {
    const size_t frames = framesOf(seconds, rate);
    Buffer out(frames, 0.0f);
    std::vector<float> harmonics;
    for (int h = 1; h <= 28; ++h) harmonics.push_back(1.0f / std::pow(static_cast<float>(h), 1.2f));
    const Wavetable glottis(harmonics);
    BandPass f1(formants[0], 5.0, rate), f2(formants[1], 7.0, rate), f3(formants[2], 9.0, rate);
    BandPass breath(formants[1], 1.5, rate);
    Noise noise(seed);
    double phase = 0.0;
    for (size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / rate;
        // Progress from 0 to just under 1. Rounding leaves the last frame at least half a frame
        // short of `seconds`, so the power of 1 - u below never gets a negative base, which would
        // give NaN.
        const double u = t / seconds;
        phase += (startHz + (endHz - startHz) * u) / rate;
        const float source = glottis.at(phase) * (1.0f + 0.15f * noise.next());
        const float voiced =
            f1.process(source) + 0.6f * f2.process(source) + 0.25f * f3.process(source);
        const float envelope = static_cast<float>(std::min(1.0, t / 0.02) * std::pow(1.0 - u, 1.5));
        out[i] = envelope * (voiced + 0.08f * breath.process(noise.next()));
    }
    engine::synth::fadeEdges(out, framesOf(0.003, rate), framesOf(0.02, rate));
    engine::synth::normalize(out, 0.85f);
    return out;
}

// Rushing air: band-passed noise around a slowly wavering centre. For the loop the filters
// run over the buffer twice, so their state at the end meets the start and the loop has no seam.
Buffer boostLoop(int rate) {
    const size_t loopFrames = static_cast<size_t>(rate);
    Buffer white(loopFrames);
    Noise noise(0xb0057u);
    // The noise is drawn once and reused in both passes; fresh noise in the second pass would not
    // match the filter state left by the first.
    for (float& s : white) s = noise.next();
    Buffer out(loopFrames, 0.0f);
    BandPass rush(1100, 0.9, rate);
    OnePoleLowpass rumble(180, rate);
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < loopFrames; ++i) {
            const float r = rush.process(white[i]);
            const float low = rumble.process(white[i]);
            if (pass == 1) {
                const double t = static_cast<double>(i) / rate;
                const float flutter = 0.85f + 0.15f * engine::synth::sine(6.0 * t);  // whole cycles
                out[i] = flutter * (r + 2.5f * low) + 0.2f * engine::synth::sine(80.0 * t);
            }
        }
    }
    engine::synth::normalize(out, 0.7f);
    return out;
}

Buffer boostOn(int rate) {
    const size_t frames = framesOf(0.6, rate);
    Buffer out(frames, 0.0f);
    Noise noise(0xf1a3u);
    BandPass sweep(400, 1.2, rate);
    double phase = 0.0;
    for (size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / rate;
        sweep.set(400.0 + 2200.0 * (t / 0.6), 1.2, rate);
        phase += (90.0 - 50.0 * t / 0.6) / rate;
        const float whoosh = sweep.process(noise.next()) * pluck(t, 0.06, 3.0, 0.6);
        const float thump = engine::synth::sine(phase) * pluck(t, 0.003, 9.0, 0.6);
        out[i] = 3.0f * whoosh + 0.6f * thump;
    }
    // No fade-in is needed, since both envelopes start at zero.
    engine::synth::fadeEdges(out, 0, framesOf(0.05, rate));
    engine::synth::normalize(out, 0.85f);
    return out;
}

std::shared_ptr<const engine::AudioClip> toClip(Buffer samples, int rate) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->sampleRate = rate;
    clip->channels = 1;
    clip->samples = std::move(samples);
    return clip;
}

}  // namespace

// Fills one slot per Clip value. A new enum value needs its own put here, or its slot stays a null
// pointer.
Sounds::ClipSet synthesizeSoundClips(int rate) {
    using Clip = Sounds::Clip;
    Sounds::ClipSet set;
    auto put = [&](Clip clip, Buffer samples) {
        set[static_cast<size_t>(clip)] = toClip(std::move(samples), rate);
    };
    const EngineVoice drive = driveVoice();
    const auto flatLoudness = [](double) { return 1.0; };

    put(Clip::MenuLoop, menuLoop(rate));
    put(Clip::Click, click(rate));
    put(Clip::BikeIdleLoop, engineLoop(30, idleVoice(), 11, rate));
    put(Clip::BikeDriveLoop, engineLoop(64, drive, 12, rate));
    put(Clip::BikeBoost, engineRev(
                             0.9, [](double t) { return 70.0 + 90.0 * std::min(1.0, t / 0.25); },
                             [](double t) { return 1.0 - 0.4 * t; }, drive, 13, rate));
    put(Clip::ItemCollected, itemCollected(rate));
    put(Clip::NewHighscore, newHighscore(rate));
    // The pieces of the curve meet at their joints, so the pitch does not jump: 12 + 40 * 0.3 = 24
    // at 0.3 s, and 24 + 110 = 30 + 104 = 134 at 0.8 s. It then sinks towards 30, the rate of the
    // idle loop, and is at about 35 after 2 s.
    put(Clip::MotorRoar, engineRev(
                             2.0,
                             [](double t) {
                                 if (t < 0.3)
                                     return 12.0 + 40.0 * t;  // the starter turning
                                 if (t < 0.8)
                                     return 24.0 + 110.0 * (t - 0.3) / 0.5;  // catching and revving
                                 return 30.0 +
                                        104.0 * std::exp(-(t - 0.8) * 2.5);  // settling to idle
                             },
                             [](double t) { return t < 0.3 ? 0.5 : 1.0; }, idleVoice(), 14, rate));
    put(Clip::Upgrade, upgrade(rate));
    put(Clip::BikeRoar1,
        engineRev(
            0.8, [](double t) { return 40.0 + 80.0 * std::sin(3.14159 * t / 0.8); }, flatLoudness,
            drive, 21, rate));
    put(Clip::BikeRoar2,
        engineRev(
            1.0, [](double t) { return 45.0 + 95.0 * std::min(1.0, t / 0.3) * std::exp(-t); },
            flatLoudness, drive, 22, rate));
    // Peaks at 0.3 s with 38 + 70 + 30 = 138 firings a second, then holds about 68 from 0.6 s on.
    put(Clip::BikeRoar3, engineRev(
                             1.2,
                             [](double t) {
                                 return 38.0 + 70.0 * std::sin(3.14159 * std::min(1.0, t / 0.6)) +
                                        30.0 * std::min(1.0, t / 0.3);
                             },
                             flatLoudness, drive, 23, rate));
    put(Clip::BoostOn, boostOn(rate));
    put(Clip::BoostLoop, boostLoop(rate));
    const double uh[3] = {620, 1050, 2450};
    const double oof[3] = {430, 820, 2350};
    put(Clip::MaleGrunt1, grunt(0.32, 135, 95, uh, 31, rate));
    put(Clip::MaleGrunt2, grunt(0.38, 118, 80, oof, 32, rate));
    return set;
}

}  // namespace Trelvex
