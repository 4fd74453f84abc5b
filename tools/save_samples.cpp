// Writes a set of real save folders made by the game's own save code: a first start, a long
// career with ghosts, data of an old version, and the matching transfer texts. They seed the
// fuzz corpora and serve as examples of the format.
#include <CLI/CLI.hpp>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "engine/platform/FileStorage.h"
#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "game/data/PlayerDataTransfer.h"
#include "game/data/SaveFiles.h"
#include "tests/game/data/SampleData.h"

namespace {

// Builds three player states in memory and has SaveFiles write each one into its own folder under
// --out, with its transfer text beside it. main prepares a state and hands it to writeFolder,
// which creates the storage, preferences and dialogs anew for each folder. Only the long career
// comes with recordings and a cache; the other two pass null for both.
class NoDialogs final : public Trelvex::IDataDialogs {
public:
    void ScheduleFatalErrorDialog(const std::string& message) override {
        std::cerr << "fatal dialog: " << message << "\n";
    }
    void ScheduleAlertDialog(const std::string&, const std::vector<std::string>&,
                             const std::string&) override {}
};

void writeFolder(const std::filesystem::path& folder, const Trelvex::PlayerData& data,
                 const Trelvex::PlayerDataRecordings* steps,
                 const Trelvex::PlayerDataInitialDataCache* cache) {
    std::filesystem::create_directories(folder);
    engine::FileStorage files(folder);
    engine::Preferences preferences(files);
    NoDialogs dialogs;
    // Built from the three objects above, so they have to be declared first and outlive it.
    Trelvex::SaveFiles saves(files, preferences, dialogs, "50.1.0");
    saves.savePlayerData(data, steps, cache);
    // The stream is a temporary: the text is flushed and the file closed when this statement ends,
    // before the path is printed.
    std::ofstream(folder / "transfer.txt") << Trelvex::GetPlayerDataBase64(data);
    std::cout << folder.string() << "\n";
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Writes sample save folders"};
    std::string out = "save-samples";
    int recordings = 3;
    int steps = 20;
    app.add_option("--out", out, "folder to write into");
    app.add_option("--recordings", recordings, "ghosts in the long career");
    app.add_option("--steps", steps, "samples per ghost");
    // Returns from main on --help or a bad option, before any folder is created.
    CLI11_PARSE(app, argc, argv);
    engine::Log::setEnabled(false);
    using namespace Trelvex;

    PlayerData fresh;
    Catalogue::mergeLevels(fresh);
    Catalogue::mergeBikes(fresh);
    fresh.bootups = 1;
    writeFolder(std::filesystem::path(out) / "first-start", fresh, nullptr, nullptr);

    PlayerDataRecordings store;
    auto career = testing::largeGame(store, recordings, steps);
    career.gameVersion = "50.1.0";
    const auto cache = testing::sampleCache();
    writeFolder(std::filesystem::path(out) / "long-career", career, &store, &cache);

    auto rich = testing::richPlayerData();
    // The data says 34.0.0 while writeFolder still gives SaveFiles 50.1.0; in the career above the
    // two agree.
    rich.gameVersion = "34.0.0";
    writeFolder(std::filesystem::path(out) / "old-version", rich, nullptr, nullptr);
    return 0;
}
