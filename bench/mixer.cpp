// The mixer's cost: CPU time per second of 16-voice stereo audio, with pitched and looping
// voices, against one voice mixed in the same run. Also times the synthesis of the game's
// sixteen clips. `--write-wav DIR` writes each clip as a WAV file for listening.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/Mixer.h"
#include "game/sound/SoundClips.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRate = 48000;
constexpr int kBlock = 512;  // frames per device callback
constexpr double kAudioSeconds = 20.0;

// Microseconds of CPU per second of audio for `voices` voices of the game's clips.
double mixCost(const Trelvex::Sounds::ClipSet& clips, int voices) {
    engine::Mixer mixer(kRate);
    for (int i = 0; i < voices; ++i) {
        const size_t index = static_cast<size_t>(i) % clips.size();
        const auto id = mixer.addClip(clips[index], /*loop=*/true);
        mixer.setPitch(id, 0.6f + 0.05f * static_cast<float>(i));  // every voice resampled
        mixer.setVolume(id, 0.06f);
        mixer.play(id);
    }
    std::vector<float> buffer(static_cast<size_t>(kBlock) * engine::Mixer::kChannels);
    const int blocks = static_cast<int>(kAudioSeconds * kRate / kBlock);
    float sink = 0.0f;
    const auto start = Clock::now();
    for (int b = 0; b < blocks; ++b) {
        if (b % 40 == 0)
            mixer.setVolume(b % voices, 0.03f + 0.001f * static_cast<float>(b % 30));
        mixer.mix(buffer.data(), kBlock);
        sink += buffer[static_cast<size_t>(b % kBlock)];
    }
    const double micros = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    if (sink == 12345.0f)
        std::puts("");  // keep the work observable
    return micros / (static_cast<double>(blocks) * kBlock / kRate);
}

void writeWav(const std::filesystem::path& path, const engine::AudioClip& clip) {
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const auto bytes = static_cast<uint32_t>(clip.samples.size() * 2);
    out.write("RIFF", 4);
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(static_cast<uint16_t>(clip.channels));
    u32(static_cast<uint32_t>(clip.sampleRate));
    u32(static_cast<uint32_t>(clip.sampleRate * clip.channels * 2));
    u16(static_cast<uint16_t>(clip.channels * 2));
    u16(16);
    out.write("data", 4);
    u32(bytes);
    for (float s : clip.samples) {
        const auto v = static_cast<int16_t>(std::max(-1.0f, std::min(1.0f, s)) * 32767.0f);
        u16(static_cast<uint16_t>(v));
    }
}

}  // namespace

int main(int argc, char** argv) {
    const auto synthStart = Clock::now();
    const auto clips = Trelvex::synthesizeSoundClips();
    const double synthMs =
        std::chrono::duration<double, std::milli>(Clock::now() - synthStart).count();

    if (argc == 3 && std::strcmp(argv[1], "--write-wav") == 0) {
        std::filesystem::create_directories(argv[2]);
        for (size_t i = 0; i < clips.size(); ++i) {
            writeWav(std::filesystem::path(argv[2]) / ("clip-" + std::to_string(i) + ".wav"),
                     *clips[i]);
        }
    }

    mixCost(clips, 16);  // warm caches
    const double one = mixCost(clips, 1);
    const double sixteen = mixCost(clips, 16);
    std::printf("clip synthesis (16 clips): %.1f ms\n", synthMs);
    std::printf("mixer, 1 voice:   %8.1f us CPU per second of audio (%.4f%% of real time)\n", one,
                one / 1e4);
    std::printf("mixer, 16 voices: %8.1f us CPU per second of audio (%.4f%% of real time)\n",
                sixteen, sixteen / 1e4);
    std::printf(
        "16 voices / 1 voice: %.1fx  (%d Hz stereo, %d-frame blocks, all voices pitched "
        "and looping)\n",
        sixteen / one, kRate, kBlock);
    return 0;
}
