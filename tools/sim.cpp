// trelvex-sim: rides a level headless with a scripted input file and prints the outcome as
// JSON. It rides through the game's own controller, as a player would: the start-up loads the
// save files in --data (a fresh folder when none is given), the level starts from the menu,
// and the finish is scored and saved, so a second run races the first one's ghost.
//
// Input file: one line per change of the controls, "<ride seconds> <controls...>", the
// controls being any of speed, brake, boost, left, right (none = let go). "#" starts a
// comment. Example:
//   0    speed
//   2.5  speed boost
//   4    speed
#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/DataFolder.h"
#include "engine/platform/FileStorage.h"
#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "game/bike/Bike.h"
#include "game/core/GameWorld.h"
#include "game/core/LevelRun.h"
#include "game/data/LevelIds.h"
#include "game/data/PlayerData.h"
#include "game/ghosts/GhostPlacement.h"
#include "game/input/ControlInput.h"
#include "tools/levelsource/RideWorld.h"

namespace {

using namespace Trelvex;
using Trelvex::levelsource::RideEnd;
using Trelvex::levelsource::RideWorld;
using Trelvex::levelsource::RideWorldSetup;

// The whole state of the controls from `time` on, not a difference from the line before.
struct ScriptLine {
    float time = 0.0f;
    BikeControls controls;
};

// Reads the lines in file order without sorting them. The caller must test `error`, not the size
// of the result: a file holding nothing but comments gives an empty script and no error, and is
// ridden with the controls let go.
std::vector<ScriptLine> readScript(const std::string& path, std::string& error) {
    std::vector<ScriptLine> out;
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path;
        return out;
    }
    if (in.peek() == std::ifstream::traits_type::eof()) {
        error = path + ": the input file is empty";
        return out;
    }
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (const auto hash = line.find('#'); hash != std::string::npos) {
            line.resize(hash);
        }
        std::istringstream words(line);
        // Starts with everything let go, so a control that a line doesn't name is released: "4
        // speed" after "2.5 speed boost" ends the boost.
        ScriptLine entry;
        std::string first;
        if (!(words >> first)) {
            continue;  // a blank or comment line
        }
        try {
            std::size_t used = 0;
            entry.time = std::stof(first, &used);
            // stof stops at the first character it can't use, so "2.5s" would pass as 2.5 without
            // the length test (3 of 4 characters used). It also accepts "nan" and "inf"; a NaN
            // time would compare false on every frame and hold up all the lines after it. The
            // throw joins stof's own exceptions in the handler below.
            if (used != first.size() || !std::isfinite(entry.time) || entry.time < 0.0f) {
                throw std::invalid_argument(first);
            }
        } catch (const std::exception&) {
            error = path + ":" + std::to_string(number) +
                    ": expected \"<seconds> <controls>\", got \"" + line.substr(0, 60) + "\"";
            // The lines read so far are dropped, so that no half script can be ridden.
            return {};
        }
        std::string word;
        while (words >> word) {
            if (word == "speed")
                entry.controls.bikeSpeedUp = true;
            else if (word == "brake")
                entry.controls.bikeBrake = true;
            else if (word == "boost")
                entry.controls.bikeBoost = true;
            else if (word == "left")
                entry.controls.bikeTiltLeft = true;
            else if (word == "right")
                entry.controls.bikeTiltRight = true;
            else {
                error = path + ":" + std::to_string(number) + ": unknown control '" + word + "'";
                return {};
            }
        }
        out.push_back(entry);
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Rides a level headless with scripted input and prints the outcome"};
    std::string levelId = "Level-1-1";
    std::string inputPath;
    std::string dataFolder;
    std::string content = TRELVEX_SOURCE_DIR "/assets";
    double maxSeconds = 60.0;
    bool verbose = false;
    float heldStart = 0.0f;
    app.add_option("--level", levelId, "level id, e.g. Level-1-2");
    app.add_option("--input", inputPath, "scripted input file")->required();
    app.add_option("--data", dataFolder, "folder of the save files (none = nothing is saved)");
    app.add_option("--content", content, "content folder");
    app.add_option("--max-seconds", maxSeconds, "give up after this much ride time");
    app.add_option("--held-start", heldStart,
                   "seconds the controls of time 0 are held before the first tap (at most 3.5 "
                   "charge the start)");
    app.add_flag("--verbose", verbose, "print the game's log");
    CLI11_PARSE(app, argc, argv);
    engine::Log::setEnabled(verbose);

    std::string error;
    const auto script = readScript(inputPath, error);
    if (!error.empty()) {
        std::cerr << error << "\n";
        // Exit code 2 means that the arguments or the input were refused before any ride; 1 is
        // kept for a level that didn't load or a ride that didn't finish.
        return 2;
    }
    const auto ids = InferRegionAndLevelNrFromLevelId(levelId);
    if (ids.regionNr < 1 || ids.levelNr < 1) {
        std::cerr << "not a level id: " << levelId << "\n";
        return 2;
    }

    // The save files: the given folder, or a fresh one that no player uses.
    const std::filesystem::path folder = dataFolder;
    // An empty path skips the check and is handed on as it is, which makes RideWorld use a folder
    // of its own.
    if (!folder.empty()) {
        if (const auto problem = engine::dataFolderProblem(folder)) {
            std::cerr << "the data folder " << folder.string() << " cannot be used: " << *problem
                      << "\n";
            return 2;
        }
    }
    // `scored` keeps its default of true; the best time, the stored recording and `newBest`
    // printed below depend on the finish being scored and saved.
    RideWorldSetup setup;
    setup.content = content;
    setup.levelId = levelId;
    setup.dataFolder = folder;
    RideWorld world(std::move(setup));
    Main& main = world.main();
    LevelRun& run = main.ride();

    // The start-up, then the ride up to the start overlay.
    if (!world.toStart()) {
        // Still one JSON object on standard output, so a script can read this failure like any
        // other outcome. The text of a dialog in the way is added when there is one.
        const DialogData* dialog = main.dialogs().front();
        nlohmann::json failed{{"level", levelId}, {"outcome", "load_failed"}};
        if (dialog != nullptr) {
            failed["dialog"] = dialog->Text;
        }
        std::cout << failed.dump() << "\n";
        return 1;
    }
    PlayerData* data = main.playerData();
    const Recording* ghostRecording = run.oldRecording;
    const bool ghostShown = ghostRecording != nullptr;
    // Copied before the clock runs: a new best is saved during the ride, while the check at the
    // end needs the samples that this ride's ghost was following.
    Recording ghostCopy = ghostShown ? *ghostRecording : Recording();
    int ghostVisibleFrames = 0;
    // The first line's controls may be held before the tap (a charged start).
    size_t next = 0;
    // Controls are held only when the first line stands at time 0. With a first line at 0.5
    // nothing is pressed during the wait, even if --held-start is given.
    BikeControls held;
    if (heldStart > 0.0f && !script.empty() && script.front().time <= 0.0f) {
        held = script.front().controls;
    }
    world.start(held, heldStart);
    const RideEnd end = world.ride(
        [&](float time) {
            // Takes all lines that have come due, and the last of them wins: with frames at 1.000
            // and 1.017 s, lines at 1.005 and 1.010 both fall to the second frame and the first of
            // them is never ridden. `next` only moves forward, so a line with an earlier time than
            // the one before it waits for that one. The line at time 0 is applied here too, even
            // if it was held before the tap.
            while (next < script.size() && script[next].time <= time) {
                main.bikeControls() = script[next].controls;
                ++next;
            }
            return main.bikeControls();
        },
        maxSeconds,
        [&] {
            // Counted after each frame, since having a recording doesn't prove that the ghost was
            // on show; the "shown" value below asks for at least one such frame.
            if (run.ghostBike() != nullptr && run.ghostBike()->gameObject().activeSelf()) {
                ++ghostVisibleFrames;
            }
        });
    const float rideTime = end.time;

    nlohmann::json out;
    out["level"] = levelId;
    switch (end.kind) {
        case RideEnd::Kind::Finished:
            out["outcome"] = "finished";
            break;
        case RideEnd::Kind::Crashed:
            out["outcome"] = "crashed";
            break;
        case RideEnd::Kind::Timeout:
            out["outcome"] = "timeout";
            break;
    }
    out["time"] = std::round(rideTime * 1000.0f) / 1000.0f;
    out["checkpoints"] = run.checkpointsReached;
    out["bikeAt"] = {std::round(end.at.x * 100.0f) / 100.0f,
                     std::round(end.at.y * 100.0f) / 100.0f};
    // Looked up after the ride, so a finish just saved is included. It may be null, and then the
    // stars are 0 and the best time is NOT_FINISHED.
    const PlayerLevel* level =
        data->GetLevel(ids.regionNr, ids.levelNr, inferTypeFromLevelId(levelId));
    // The stars of this ride, not of the best one: a temporary PlayerLevel joins this ride's
    // unrounded time with the level's star times. A ride of 31 s on a level with a best of 28 s is
    // judged by 31 here, while `bestStars` goes by the saved level.
    out["stars"] = level != nullptr && end.kind == RideEnd::Kind::Finished
                       ? PlayerLevel(level->type, 0, false, rideTime, level->star0Time,
                                     level->star1Time, level->star2Time)
                             .stars()
                       : 0;
    out["bestTime"] = level != nullptr ? level->pbt : PlayerLevel::NOT_FINISHED;
    out["bestStars"] = level != nullptr ? level->stars() : 0;
    out["newBest"] = run.result().storedNewBest;
    const Recording* stored = data->GetRecording(levelId);
    out["recordingSteps"] =
        stored != nullptr ? stored->GetRecordingStepsForUpload().size() : size_t{0};

    // The ghost of the previous best: shown during the ride, and standing on every sample of
    // its recording at that sample's time.
    nlohmann::json ghost{{"shown", ghostShown && ghostVisibleFrames > 0}};
    // Replays the copy on the ride's own ghost bike, now that the ride is over. The clock is set
    // by hand for each sample and advance() is given no time, so the ghost is compared at the
    // sample's moment and not at some frame near it.
    if (ghostShown && run.ghostBike() != nullptr) {
        GhostRide replay;
        GhostBike& bikeGhost = *run.ghostBike();
        replay.start(&ghostCopy, &bikeGhost, 0.0f, 0.0f);
        float maxPos = 0.0f;
        float maxRot = 0.0f;
        size_t samples = 0;
        for (const RecordingStep& s : ghostCopy.GetRecordingStepsForUpload()) {
            // The small step puts the clock just past the sample, so rounding can't leave it just
            // before. In a recording of 20 s a sample at 19.95 is checked at 19.9501, while one at
            // 20 would give 20.0001 and ends the loop.
            if (s.t + 0.0001f > ghostCopy.time) {
                break;  // the finish sample: the ghost stops there
            }
            replay.setClock(s.t + 0.0001f);
            replay.advance(0.0f, false);
            const engine::Vec3 p = bikeGhost.transform().position();
            maxPos = std::max(maxPos, std::hypot(p.x - s.x, p.y - s.y));
            // Angles wrap round, and plain subtraction would call 359 and 1 degrees 358 apart. The
            // sign is dropped because the largest error either way is wanted.
            maxRot =
                std::max(maxRot, std::fabs(shortestAngleStep(s.r, bikeGhost.transform().eulerZ())));
            ++samples;
        }
        ghost["samples"] = samples;
        ghost["maxPositionError"] = maxPos;
        ghost["maxRotationErrorDegrees"] = maxRot;
        ghost["recordingTime"] = ghostCopy.time;
    }
    out["ghost"] = ghost;
    std::cout << out.dump() << "\n";
    // The ghost's errors are reported but don't change the exit code; whoever reads the JSON has
    // to judge them.
    return out["outcome"] == "finished" ? 0 : 1;
}
