// trelvex-sim: rides a level headless with a scripted input file and prints the outcome as
// JSON. The player's save files in --data are read before and written after the ride, so a
// second run races the first one's ghost.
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

#include "engine/platform/Log.h"
#include "game/bike/Bike.h"
#include "game/core/RidePlayerData.h"
#include "game/core/RideWorld.h"
#include "game/data/LevelIds.h"
#include "game/ghosts/GhostPlacement.h"

namespace {

using namespace Trelvex;

struct ScriptLine {
    float time = 0.0f;
    BikeControls controls;
};

std::vector<ScriptLine> readScript(const std::string& path, std::string& error) {
    std::vector<ScriptLine> out;
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path;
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
        ScriptLine entry;
        if (!(words >> entry.time)) {
            continue;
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
    app.add_option("--level", levelId, "level id, e.g. Level-1-2");
    app.add_option("--input", inputPath, "scripted input file")->required();
    app.add_option("--data", dataFolder, "folder of the save files (none = nothing is saved)");
    app.add_option("--content", content, "content folder");
    app.add_option("--max-seconds", maxSeconds, "give up after this much ride time");
    app.add_flag("--verbose", verbose, "print the game's log");
    CLI11_PARSE(app, argc, argv);
    engine::Log::setEnabled(verbose);

    std::string error;
    const auto script = readScript(inputPath, error);
    if (!error.empty()) {
        std::cerr << error << "\n";
        return 2;
    }
    const auto ids = InferRegionAndLevelNrFromLevelId(levelId);
    if (ids.regionNr < 1 || ids.levelNr < 1) {
        std::cerr << "not a level id: " << levelId << "\n";
        return 2;
    }

    // The player's data, as the start-up loads it.
    RidePlayerData player(dataFolder);
    if (!player.selectLevel(levelId)) {
        std::cerr << "no such level: " << levelId << "\n";
        return 2;
    }
    PlayerData* data = &player.data();

    RideWorld ride(content, 1.0 / 60.0);
    LevelRun& run = *ride.run;
    LevelRun::Setup setup;
    setup.library = ride.library.get();
    setup.data = data;
    setup.steps = &player.steps();
    setup.setTimeScale = [&ride](float s) { ride.setTimeScale(s); };
    setup.errorDialog = [](const std::string& key) { std::cerr << "dialog: " << key << "\n"; };
    if (!dataFolder.empty()) {
        setup.save = [&player] { player.save(); };
    }
    run.configure(setup);
    run.StartRide(levelId);

    // Up to the start overlay, then the first tap.
    for (int i = 0; i < 20 && !(run.phase() == LevelRun::Phase::Game && run.gameInitialized); ++i) {
        ride.loop.runFrame();
    }
    if (run.phase() != LevelRun::Phase::Game) {
        std::cout << nlohmann::json{{"level", levelId}, {"outcome", "load_failed"}}.dump() << "\n";
        return 1;
    }
    const Recording* ghostRecording = run.oldRecording;
    const bool ghostShown = ghostRecording != nullptr;
    Recording ghostCopy = ghostShown ? *ghostRecording : Recording();
    int ghostVisibleFrames = 0;
    run.FirstTap();
    size_t next = 0;
    while (run.phase() == LevelRun::Phase::Game && run.LevelTime < maxSeconds) {
        while (next < script.size() && script[next].time <= run.LevelTime) {
            run.controls = script[next].controls;
            ++next;
        }
        ride.loop.runFrame();
        if (run.ghostBike() != nullptr && run.ghostBike()->gameObject().activeSelf()) {
            ++ghostVisibleFrames;
        }
    }
    const float rideTime = run.LevelTime;
    ride.loop.runFrame();  // the enter step of the end

    nlohmann::json out;
    out["level"] = levelId;
    switch (run.phase()) {
        case LevelRun::Phase::LevelFinished:
            out["outcome"] = "finished";
            break;
        case LevelRun::Phase::GameOver:
            out["outcome"] = "crashed";
            break;
        default:
            out["outcome"] = "timeout";
            break;
    }
    out["time"] = std::round(rideTime * 1000.0f) / 1000.0f;
    out["checkpoints"] = run.checkpointsReached;
    if (run.bike() != nullptr) {
        const engine::Vec3 at = run.bike()->transform().position();
        out["bikeAt"] = {std::round(at.x * 100.0f) / 100.0f, std::round(at.y * 100.0f) / 100.0f};
    }
    const PlayerLevel* level = data->GetLevel(ids.regionNr, ids.levelNr, PlayerLevel::Type::Career);
    out["stars"] = level != nullptr && run.phase() == LevelRun::Phase::LevelFinished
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
    if (ghostShown && run.ghostBike() != nullptr) {
        GhostRide replay;
        GhostBike& bikeGhost = *run.ghostBike();
        replay.start(&ghostCopy, &bikeGhost, 0.0f, 0.0f);
        float maxPos = 0.0f;
        float maxRot = 0.0f;
        size_t samples = 0;
        for (const RecordingStep& s : ghostCopy.GetRecordingStepsForUpload()) {
            if (s.t + 0.0001f > ghostCopy.time) {
                break;  // the finish sample: the ghost stops there
            }
            replay.setClock(s.t + 0.0001f);
            replay.advance(0.0f, false);
            const engine::Vec3 p = bikeGhost.transform().position();
            maxPos = std::max(maxPos, std::hypot(p.x - s.x, p.y - s.y));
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
    return out["outcome"] == "finished" ? 0 : 1;
}
