// trelvex-levelcheck: checks every level in the content folder's levels/ — its structure (it
// loads, has "/Level" and a "Goal", checkpoints in order, no trigger without a receiver, no
// overlapping static colliders) — and lets a search bot look for a finishing ride through the
// headless ride. Prints each level's best bot time against its star times and the ride's speed
// against real time; saves each best ride as a recording that can be watched as a ghost.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/SceneFileCache.h"
#include "engine/platform/FileStorage.h"
#include "engine/platform/Log.h"
#include "game/core/RidePlayerData.h"
#include "game/data/LevelIds.h"
#include "game/ghosts/RecordingJson.h"
#include "tools/levelsource/LevelChecks.h"
#include "tools/levelsource/SearchBot.h"
#include "tools/levelsource/UpgradeTable.h"

namespace {

using namespace Trelvex;
using namespace Trelvex::levelsource;

// The longest times in seconds that still earn one, two and three stars. They mean something only
// when known is set; otherwise they stay 0, so callers look at known first.
struct StarTimes {
    bool known = false;
    float one = 0, two = 0, three = 0;
};

// Finds a level's star times by its name: the region and level numbers are read from the name, the
// level is selected for a new player, and its times are taken from that player's data. A name
// without valid numbers, or one that cannot be selected, gives a result with known unset rather
// than an error, so scenes outside the career can still be checked.
StarTimes starTimes(const std::string& levelId) {
    StarTimes out;
    const auto ids = InferRegionAndLevelNrFromLevelId(levelId);
    if (ids.regionNr < 1 || ids.levelNr < 1) {
        return out;
    }
    // The player's folder given with --save is not used here: the times come from the level, not
    // from what a player has done on it.
    RidePlayerData player("");
    if (!player.selectLevel(levelId)) {
        return out;
    }
    const PlayerLevel* level =
        player.data().GetLevel(ids.regionNr, ids.levelNr, inferTypeFromLevelId(levelId));
    if (level == nullptr) {
        return out;
    }
    // The fields count from zero: star0Time is the time for one star and star2Time the one for
    // three.
    return {true, level->star0Time, level->star1Time, level->star2Time};
}

// Tries the shortest time first, and a ride exactly on a limit still earns its stars. With limits
// of 30, 35 and 40 s for three, two and one star, 35.0 s earns two, 35.01 s one and 40.01 s none.
// An unfinished ride earns none, however short it was.
int starsFor(const StarTimes& s, const RideOutcome& ride) {
    if (ride.kind != RideOutcome::Kind::Finished) {
        return 0;
    }
    return ride.time <= s.three ? 3 : ride.time <= s.two ? 2 : ride.time <= s.one ? 1 : 0;
}

// The first three career levels teach the throttle alone; every later level asks for more
// than holding it to earn all three stars.
bool throttleMayEarnThreeStars(const std::string& levelId) {
    const auto ids = InferRegionAndLevelNrFromLevelId(levelId);
    // Level-1-3 passes and Level-1-4 does not; a level of another type never does, whatever its
    // numbers.
    return inferTypeFromLevelId(levelId) == PlayerLevel::Type::Career && ids.regionNr == 1 &&
           ids.levelNr <= 3;
}

// Prints one line for a ride. An unfinished ride shows how far it got instead of its time, and any
// that did not crash is called stalled. Stars are left out for a level without star times.
void printRide(const char* what, const RideOutcome& ride, const StarTimes& stars) {
    if (ride.kind == RideOutcome::Kind::Finished) {
        std::printf("  %s: finished in %.3f s", what, ride.time);
    } else {
        std::printf("  %s: did not finish (%s), got to x %.1f", what,
                    ride.kind == RideOutcome::Kind::Crashed ? "crashed" : "stalled", ride.progress);
    }
    if (stars.known) {
        std::printf(", %d star(s)", starsFor(stars, ride));
    }
    std::printf("\n");
}

// Writes the recording and its steps side by side in one JSON object, to a file named after the
// recording's id. The steps are appended straight to the text instead of going through a JSON
// tree. A failed write is told on stderr and returned as false, which main counts as a problem.
bool saveRecording(const std::filesystem::path& folder, const Recording& recording) {
    std::string text =
        "{\"recording\":" + recordingToJson(recording).dump() + ",\"recordingSteps\":";
    if (recording.recordingSteps) {
        appendRecordingStepsJson(text, *recording.recordingSteps);
    } else {
        // A recording without steps still has to give valid JSON, so the key gets a null.
        text += "null";
    }
    text += "}\n";
    // An error here is not reported by itself: if the folder cannot be made, the write below fails
    // and gives the message.
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    std::string error;
    if (!engine::writeFileAtomically(folder / (recording.id + ".bot.json"), text, &error)) {
        std::fprintf(stderr, "trelvex-levelcheck: %s\n", error.c_str());
        return false;
    }
    return true;
}

// The whole --bikes run, from the table's header to the exit code. It counts failures by set-up,
// not by level: a level that three set-ups do not finish adds 3. Levels outside the catalogue are
// passed over and not counted as rows.
int checkEveryBike(const std::string& content, const std::vector<std::string>& levels,
                   const SearchBudget& budget, const std::string& save,
                   const std::shared_ptr<engine::SceneFileCache>& sceneFiles) {
    std::printf("%s", upgradeTableHeader().c_str());
    int failures = 0;
    int rows = 0;
    for (const std::string& name : levels) {
        if (!isCatalogueLevel(name)) {
            continue;
        }
        const UpgradeRow row = rideEveryBike(content, name, budget, save, sceneFiles);
        std::printf("%s", upgradeTableRow(row).c_str());
        // Output to a pipe or a file is held back in a buffer; flushing shows each row as soon as
        // its level is done.
        std::fflush(stdout);
        failures += row.failures();
        ++rows;
    }
    std::printf("\nlevelcheck --bikes: %d level(s), %d bike and upgrade set-up(s) not finished\n",
                rows, failures);
    return failures == 0 ? 0 : 1;
}

}  // namespace

// Reads the options, collects the level names, then either hands over to checkEveryBike or takes
// each level through structure, bot ride, plain rides and star times. A step that cannot go on
// moves to the next level, so one bad level does not stop the run. The exit code is 0 only when no
// problem was counted, and one level can add several.
int main(int argc, char** argv) {
    CLI::App app{"Checks every level: structure and a bot ride to the goal"};
    std::string content = TRELVEX_SOURCE_DIR "/assets";
    std::vector<std::string> only;
    SearchBudget budget;
    std::string recordings;
    bool structureOnly = false;
    bool bikes = false;
    bool curve = false;
    std::string save;
    app.add_option("levels", only, "level names to check (default: every scene in levels/)");
    app.add_option("--content", content, "content folder");
    app.add_option("--budget", budget.rides, "rides the bot may try per level");
    app.add_option("--max-seconds", budget.maxRideSeconds,
                   "ride time after which a ride is given up");
    app.add_option("--seed", budget.seed, "seed of the bot's choices");
    app.add_option("--recordings", recordings,
                   "folder for the bot's best rides (<level>.bot.json)");
    app.add_option("--save", save,
                   "a player's data folder: every ride rides that player's bike and upgrades "
                   "(the folder is copied, never changed); none = a new player")
        ->check(CLI::ExistingDirectory);
    app.add_flag("--structure-only", structureOnly, "skip the bot");
    app.add_flag("--curve", curve,
                 "also measure how hard each level is: the bot's rides to three stars, its "
                 "share of time leaning, and the crashes of a rider who only holds the "
                 "throttle and retries from the checkpoints");
    app.add_flag("--bikes", bikes,
                 "instead of the usual check, the bot rides every level with every bike at 0, "
                 "10 and 20 upgrade steps and prints a table; a level it does not finish with "
                 "one of them is a problem");
    // On a wrong option or --help this macro returns from main, so anything with an effect has to
    // come after it.
    CLI11_PARSE(app, argc, argv);
    engine::Log::setEnabled(false);
    // A budget of 0 or less becomes 1, so there is at least one ride to report on.
    budget.rides = std::max(1, budget.rides);

    // Names given on the command line are kept in their order, and a name given twice is checked
    // twice.
    std::vector<std::string> levels = only;
    if (levels.empty()) {
        for (const auto& entry : std::filesystem::directory_iterator(content + "/levels")) {
            if (entry.path().extension() == ".json") {
                levels.push_back(entry.path().stem().string());
            }
        }
        // A directory is listed in no fixed order; sorting makes two runs print the same order.
        std::sort(levels.begin(), levels.end());
    }
    // Every world of the check reads the same content: the screens and pieces are parsed once.
    const auto sceneFiles = std::make_shared<engine::SceneFileCache>();
    // Returns before the usual check, so --structure-only, --curve and --recordings have no effect
    // together with --bikes.
    if (bikes) {
        return checkEveryBike(content, levels, budget, save, sceneFiles);
    }
    int failures = 0;
    // Sums over all levels for the last line: seconds ridden in the game, and seconds the searches
    // really took.
    double rideSeconds = 0.0;
    double wallSeconds = 0.0;
    double setUpSeconds = 0.0;  // building a game for each ride, not riding
    int setUps = 0;
    for (const std::string& name : levels) {
        const StructureReport structure = checkLevelStructure(content, name, sceneFiles);
        std::printf("%s: %s (%d triggers, %d checkpoints, %d static colliders)\n", name.c_str(),
                    structure.ok() ? "structure ok" : "structure FAILED", structure.triggers,
                    structure.checkpoints, structure.staticColliders);
        for (const auto& problem : structure.problems) std::printf("  - %s\n", problem.c_str());
        std::string pieces;
        for (const std::string& p : structure.pieces) {
            pieces += (pieces.empty() ? "" : ", ") + p;
        }
        std::printf("  pieces: %s\n", pieces.empty() ? "none" : pieces.c_str());
        // Counts once for the level, however many problems were listed, and the level is not
        // ridden.
        if (!structure.ok()) {
            ++failures;
            continue;
        }
        if (structureOnly) {
            continue;
        }
        // Skipping is not a failure: such a scene leaves the exit code as it is.
        if (!structure.startsWhereRidesStart) {
            std::printf(
                "  bot: skipped, a developer scene: its Start marker is not where a ride "
                "puts the bike\n");
            continue;
        }
        HeadlessRide ride(content, name, sceneFiles, save);
        const SearchResult found = SearchBot(ride).search(budget);
        // Read before --curve runs below. throttleCrashes builds a game too but adds no set-up
        // time, so reading later would make the average per game too small.
        setUpSeconds += ride.setUpSeconds();
        setUps += ride.gamesBuilt();
        rideSeconds += found.rideSeconds;
        wallSeconds += found.wallSeconds;
        const StarTimes stars = starTimes(name);
        // Seconds ridden per second of real time: 120 s ridden in 2 s gives 60x. Without any
        // measured time it is 0 rather than a division by zero.
        const double speed = found.wallSeconds > 0 ? found.rideSeconds / found.wallSeconds : 0;
        const bool finished = found.best.kind == RideOutcome::Kind::Finished;
        std::printf("  bot: %s", finished ? "finished" : "did not finish");
        if (finished) {
            std::printf(" in %.3f s", found.best.time);
        } else {
            std::printf(", got to x %.1f", found.best.progress);
        }
        if (stars.known) {
            std::printf(" against star times %.2f / %.2f / %.2f (three / two / one): %d star(s)",
                        stars.three, stars.two, stars.one, starsFor(stars, found.best));
        }
        std::printf("; %d rides, %.1f s of riding in %.2f s, %.0fx real time\n", found.rides,
                    found.rideSeconds, found.wallSeconds, speed);
        // Three rides of the search that are shown beside the best one. The entries refer to the
        // outcomes inside found and copy nothing. throttleOnly marks the two that must not earn
        // three stars; the ride with a lean is just printed.
        const struct {
            const char* name;
            const RideOutcome& ride;
            bool throttleOnly;
        } plain[] = {{"throttle only", found.throttle, true},
                     {"throttle held from before the start", found.chargedThrottle, true},
                     {"the same with a careful lean", found.chargedCareful, false}};
        for (const auto& r : plain) {
            printRide(r.name, r.ride, stars);
            // A level whose three stars can be had by holding the throttle is a problem, except
            // for the first three career levels. Both throttle rides are tested, so one level can
            // add two failures here. Without star times there is nothing to test.
            if (r.throttleOnly && stars.known && starsFor(stars, r.ride) == 3 &&
                !throttleMayEarnThreeStars(name)) {
                std::printf("  - %s earns three stars\n", r.name);
                ++failures;
            }
        }
        // With star times a finish must also be within the one-star time; without them any finish
        // will do.
        if (!finished || (stars.known && found.best.time > stars.one)) {
            std::printf("  - the bot found no ride%s\n",
                        finished ? " under the one-star time" : " to the goal");
            ++failures;
        }
        // Needs star times because the first figure is the number of rides until three stars.
        if (curve && stars.known) {
            constexpr int kMostCrashes = 10;
            const int ridesTo = found.ridesTo(stars.three);
            // This is one more ride through the level, in a game of its own. The result is never
            // above kMostCrashes, and that value also stands for a rider who never reached the
            // goal, so it is printed as "at least 10" while 3 is printed as it is.
            const int crashes = ride.throttleCrashes(kMostCrashes, budget.maxRideSeconds);
            std::printf(
                "  curve: three stars after %s rides, leaning %.0f %% of the best ride, "
                "the throttle alone crashed %s%d time(s) on the way\n",
                ridesTo > 0 ? std::to_string(ridesTo).c_str() : "more than the",
                100.0f * found.leaningShare(), crashes >= kMostCrashes ? "at least " : "", crashes);
        }
        // A ride that did not reach the goal is not saved, even when it is the bot's best.
        if (finished && !recordings.empty() && found.best.recording) {
            if (!saveRecording(recordings, *found.best.recording)) {
                ++failures;
            }
        }
    }
    // When every level failed its structure or was skipped, nothing was ridden and there is no
    // speed to work out; the shorter line is printed then.
    if (!structureOnly && wallSeconds > 0) {
        std::printf(
            "levelcheck: %zu level(s), %d problem(s); the headless ride ran %.0fx real time "
            "(a game of its own for each of the %d rides, set up in %.3f s each)\n",
            levels.size(), failures, rideSeconds / wallSeconds, setUps,
            setUps > 0 ? setUpSeconds / setUps : 0.0);
    } else {
        std::printf("levelcheck: %zu level(s), %d problem(s)\n", levels.size(), failures);
    }
    return failures == 0 ? 0 : 1;
}
