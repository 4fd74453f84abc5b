// Cost of saving and loading a large game: every career and crazy level finished, 100 ghosts
// of 300 samples. The frequent small save (main file and hash) is compared with one bare
// durable file replace of the same size measured in the same run, and with the full save that
// also rewrites the steps and cache files.
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <vector>

#include "engine/platform/FileStorage.h"
#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "game/data/PlayerDataJson.h"
#include "game/data/RecordingStepsFile.h"
#include "game/data/SaveFiles.h"
#include "game/data/SaveHash.h"
#include "tests/game/data/SampleData.h"

namespace {

using Clock = std::chrono::steady_clock;

class NoDialogs final : public Trelvex::IDataDialogs {
public:
    void ScheduleFatalErrorDialog(const std::string& message) override {
        std::fprintf(stderr, "fatal dialog: %s\n", message.c_str());
    }
    void ScheduleAlertDialog(const std::string&, const std::vector<std::string>&,
                             const std::string&) override {}
};

// Median and minimum of `runs` timings, in milliseconds.
struct Timing {
    double median;
    double min;
};

Timing measure(int runs, const std::function<void()>& work) {
    work();  // warm caches and files
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        auto start = Clock::now();
        work();
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms.front()};
}

void print(const char* what, Timing t, double baseline) {
    std::printf("%-52s %9.3f ms (min %8.3f)  %6.2fx replace\n", what, t.median, t.min,
                t.median / baseline);
}

}  // namespace

int main() {
    using namespace Trelvex;
    engine::Log::setEnabled(false);
    const auto folder = std::filesystem::temp_directory_path() /
                        ("trelvex-bench-save-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    engine::FileStorage files(folder);
    engine::Preferences preferences(files);
    NoDialogs dialogs;
    SaveFiles saves(files, preferences, dialogs, "50.1.0");

    PlayerDataRecordings steps;
    auto data = testing::largeGame(steps, 100, 300);
    const auto cache = testing::sampleCache();
    const std::string mainText = serializePlayerData(data);
    const std::string stepsText = serializeRecordingSteps(steps);
    int levels = 0;
    for (const auto& region : data.regions) {
        levels += static_cast<int>(region.levels.size());
    }
    std::printf("large game: %d levels, %zu recordings, %zu steps each\n", levels,
                data.recordings.size(), steps.recordingStepsObjects.front()->steps.size());
    std::printf("files: savegame.dat %zu bytes, steps file %zu bytes\n\n", mainText.size(),
                stepsText.size());

    // The baseline and the small save alternate, so a busy disk slows both alike.
    std::vector<double> replaceMs, smallMs, extraMs;
    auto timeOnce = [](const std::function<void()>& work) {
        auto start = Clock::now();
        work();
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    };
    for (int i = 0; i < 101; ++i) {
        const double r = timeOnce([&] { files.write("baseline.dat", mainText); });
        const double s = timeOnce([&] {
            data.coins += 1;
            saves.savePlayerData(data);
        });
        replaceMs.push_back(r);
        smallMs.push_back(s);
        extraMs.push_back(s - r);
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return Timing{v[v.size() / 2], v.front()};
    };
    const Timing replace = median(replaceMs);
    const Timing small = median(smallMs);
    const Timing extra = median(extraMs);
    std::printf("%-52s %9.3f ms (min %8.3f)  (baseline)\n",
                "one durable file replace, savegame.dat size", replace.median, replace.min);
    const Timing cpu = measure(200, [&] {
        auto text = serializePlayerData(data);
        auto hash = saveGameHash(text);
        (void)hash;
    });
    print("small save, serialise + hash only (CPU)", cpu, replace.median);
    print("small save: main file + hash preference", small, replace.median);
    const Timing full = measure(20, [&] {
        data.coins += 1;
        saves.savePlayerData(data, &steps, &cache);
    });
    print("full save: main, hash, steps and cache files", full, replace.median);
    const Timing stepsCpu = measure(20, [&] { (void)serializeRecordingSteps(steps); });
    print("  of which serialising the steps file (CPU)", stepsCpu, replace.median);

    const Timing parse = measure(20, [&] {
        auto loaded = parsePlayerData(mainText);
        auto loadedSteps = parseRecordingSteps(stepsText);
        loaded.Init(loadedSteps);
    });
    print("load, parse both files and link (CPU)", parse, replace.median);
    const Timing load = measure(20, [&] {
        auto loadedSteps = saves.loadPlayerDataRecordingSteps();
        auto loaded = saves.loadPlayerData();  // includes the load's own re-save
        loaded.data->Init(*loadedSteps.data);
        auto loadedCache = saves.loadInitialDataCache();
    });
    print("full load from disk (with its re-save)", load, replace.median);

    // The small save replaces two files durably: savegame.dat and the preferences file that
    // holds its hash.
    std::printf(
        "\nsmall save minus the replace timed beside it (median of pairs): %.3f ms; the CPU part "
        "is %.3f ms (goal: under 1 ms plus one replace)\n",
        extra.median, cpu.median);
    std::filesystem::remove_all(folder);
    return 0;
}
