/*
 * Kills a saving process at random moments and checks that the next start can still load
 * everything. A complete save is written first; then each round forks a child that saves without
 * pause, ends it with SIGKILL and loads the folder in the parent with newly built storage objects.
 * All rounds share one folder, so each child continues on what the previous kill left. The test
 * needs every round to load and at least one kill to land inside a write.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <iostream>
#include <thread>

#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "game/data/PlayerDataJson.h"
#include "tests/game/data/DataTestSupport.h"
#include "tests/game/data/SampleData.h"

namespace Trelvex {
namespace {

// For savers whose dialogs nobody reads; a child's requests would vanish with its process. The
// loading side uses RecordedDialogs instead.
class NoDialogs final : public IDataDialogs {
public:
    void ScheduleFatalErrorDialog(const std::string&) override {}
    void ScheduleAlertDialog(const std::string&, const std::vector<std::string>&,
                             const std::string&) override {}
};

// Saves all three files over and over, changing the data each time, until it is killed.
[[noreturn]] void saveForever(const std::filesystem::path& folder, PlayerData data,
                              PlayerDataRecordings steps, PlayerDataInitialDataCache cache) {
    // The child shares the parent's output streams, so its log lines would mix with the test
    // report.
    engine::Log::setEnabled(false);
    engine::FileStorage files(folder);
    engine::Preferences preferences(files);
    NoDialogs dialogs;
    SaveFiles saves(files, preferences, dialogs, "50.1.0");
    for (uint64_t round = 0;; ++round) {
        data.coins = static_cast<int32_t>(round % 100000);
        auto& first = *steps.recordingStepsObjects.front();
        // Even rounds add a step at 1000 or later and odd rounds drop everything after 500, so the
        // file keeps changing without growing. The steps are reached through a pointer, but after
        // the fork they are the child's own memory and the parent's stay as they were.
        if (round % 2 == 0) {
            first.AddStep(1000.0f + static_cast<float>(round), 1.5f, 2.5f, 90.0f, true);
        } else {
            first.RemoveStepsAfter(500.0f);
        }
        saves.savePlayerData(data, &steps, &cache);
    }
}

TEST(SaveCrashSafety, KilledWhileSavingAlwaysLeavesLoadableFiles) {
    testing::TempFolder folder;
    PlayerDataRecordings steps;
    const auto data = testing::largeGame(steps, 5, 100);
    const auto cache = testing::sampleCache();
    {
        // Without this first save, an early kill could leave a folder that never held a complete
        // set of files.
        engine::FileStorage files(folder.path);
        engine::Preferences preferences(files);
        NoDialogs dialogs;
        ASSERT_TRUE(
            SaveFiles(files, preferences, dialogs, "50.1.0").savePlayerData(data, &steps, &cache));
    }

    // A fixed seed repeats the same delays, though where each kill lands still depends on the
    // machine's timing.
    engine::Random random(20261223);
    constexpr int KILLS = 200;
    int kills = 0, loadable = 0, mismatches = 0, interruptedWrites = 0;
    const auto started = std::chrono::steady_clock::now();
    for (int i = 0; i < KILLS; ++i) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // saveForever never returns, so the child cannot run on into the checks below or fork
        // children of its own.
        if (child == 0) {
            saveForever(folder.path, data, steps, cache);
        }
        // Anywhere from the first write to several rounds of saving.
        std::this_thread::sleep_for(std::chrono::microseconds(random.range(0, 25000)));
        ::kill(child, SIGKILL);
        // Waiting reaps the child and makes sure it has stopped writing before the folder is read.
        // The status then proves that it died from this signal and not from a crash of its own.
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        ++kills;

        // A write cut short leaves its temp file; it never replaces a save, and the next start
        // removes it.
        auto tempFiles = [&] {
            int count = 0;
            for (const auto& entry : std::filesystem::directory_iterator(folder.path)) {
                const auto name = entry.path().filename().string();
                count += name.starts_with(".savegame") && name.find(".tmp") != std::string::npos;
            }
            return count;
        };
        // Must be counted before the storage below is built, because that start clears the temp
        // files; the later count has to be 0.
        interruptedWrites += tempFiles();

        engine::LogCapture quiet;
        engine::FileStorage files(folder.path);
        engine::Preferences preferences(files);
        testing::RecordedDialogs dialogs;
        SaveFiles saves(files, preferences, dialogs, "50.1.0");
        auto loadedSteps = saves.loadPlayerDataRecordingSteps();
        auto loaded = saves.loadPlayerData();
        bool cacheOk = true;
        try {
            PlayerDataInitialDataCache::parse(files.read(SaveFiles::CACHE_FILE).value_or(""));
        } catch (const std::exception&) {
            // Turned into a flag so that a bad cache fails this round with its kill number instead
            // of ending the whole test.
            cacheOk = false;
        }
        EXPECT_EQ(tempFiles(), 0);
        // A mismatch is only counted, since the data must load regardless.
        if (saves.lastHashCheck() == SaveFiles::HashCheck::Mismatched) {
            ++mismatches;
        }
        // The success flags come first because the data pointers are followed right after them.
        // The 5 is the recording count passed to largeGame.
        const bool ok = loadedSteps.success && loaded.success && cacheOk &&
                        loadedSteps.data->recordingStepsObjects.size() == 5 &&
                        loaded.data->recordings.size() == 5 && dialogs.requests.empty();
        EXPECT_TRUE(ok) << "after kill " << kills;
        loadable += ok ? 1 : 0;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::cout << "kill -9 while saving: " << kills << " kills, " << loadable
              << " times all three files loadable, " << interruptedWrites << " writes cut short, "
              << mismatches << " hash mismatches (loaded anyway), " << seconds << " s\n";
    RecordProperty("kills", kills);
    RecordProperty("loadable", loadable);
    RecordProperty("interruptedWrites", interruptedWrites);
    RecordProperty("hashMismatches", mismatches);
    EXPECT_EQ(loadable, kills);
    // Guards against an empty pass: if all kills fell between writes, the test would have shown
    // nothing about interrupted ones.
    EXPECT_GT(interruptedWrites, 0) << "no kill landed inside a write";
}

}  // namespace
}  // namespace Trelvex
