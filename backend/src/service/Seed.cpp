/*
 * Loads recorded rides from a folder and stores them as the rides of the house riders. A file name
 * gives the rider and the level, the content is checked with the same decoder and ride check that
 * Rides.h declares, and the results are collected in memory first. Storage is touched only after
 * every file has been gone through without a problem: drivers first, then their rides, then the
 * event entries that are copied from those rides.
 */
#include "backend/src/service/Seed.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "backend/src/service/Catalogue.h"
#include "engine/platform/Encoding.h"

namespace Trelvex::Service {
namespace {

constexpr std::string_view kExtension = ".bot.json";
constexpr size_t kMostSteps = 20000;

struct Loaded {
    // Points into the static list of houseRiders(), which lives as long as the process.
    const HouseRider* rider = nullptr;
    RideRecord ride;
};

// The rider whose file this is and the level id in front of the suffix; none for other files.
const HouseRider* riderOf(const std::string& file, std::string& levelId) {
    // The size test comes first because the subtraction below would wrap around for a name shorter
    // than the extension. A file named just ".bot.json" is refused too, since no level id would be
    // left.
    if (file.size() <= kExtension.size() ||
        file.compare(file.size() - kExtension.size(), kExtension.size(), kExtension) != 0) {
        return nullptr;
    }
    const std::string stem = file.substr(0, file.size() - kExtension.size());
    const HouseRider* found = nullptr;
    for (const auto& rider : houseRiders()) {
        // The empty suffix fits every stem, so a plain "Level-1-1" falls to the first rider. For
        // "Level-1-1.two" both "" and ".two" fit, the longer one wins and the level id becomes
        // "Level-1-1".
        const std::string suffix = rider.fileSuffix;
        // The longest suffix that fits wins: "Level-1-1.two" is the two-star pace, not a level.
        if (stem.size() > suffix.size() &&
            stem.compare(stem.size() - suffix.size(), suffix.size(), suffix) == 0 &&
            (found == nullptr || suffix.size() > std::string(found->fileSuffix).size())) {
            found = &rider;
        }
    }
    if (found != nullptr)
        levelId = stem.substr(0, stem.size() - std::string(found->fileSuffix).size());
    return found;
}

// The recorder samples every 0.2 s and adds a last sample at the goal, which may land a few
// milliseconds after the one before (or at the same time): over so short a gap a rounding of
// the positions reads as a speed no bike has. Such a close pair keeps its later sample.
nlohmann::json thinned(const nlohmann::json& steps) {
    constexpr double kClosest = 0.1;  // seconds
    nlohmann::json out = nlohmann::json::array();
    for (const auto& step : steps) {
        if (!step.is_object() || !step["t"].is_number())
            return steps;  // not a step list: the reader below says so
        // The first step is never dropped, as a step is only removed once two are kept. Times 0,
        // 0.2, 0.4, 0.403 become 0, 0.2, 0.403, because 0.403 - 0.4 is under 0.1.
        if (out.size() > 1 && step["t"].get<double>() - out.back()["t"].get<double>() < kClosest)
            out.erase(out.size() - 1);
        out.push_back(step);
    }
    return out;
}

// Fills the ride in out and returns an empty string, or returns what is wrong with the file. The
// caller must have set the level id from the file name before, as it is compared with the
// recording's own id.
std::string readLoaded(const std::filesystem::path& path, const RideLimits& limits, Loaded& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return "cannot be read";
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions switched off, broken text gives a discarded value instead of a throw.
    auto json = nlohmann::json::parse(text.str(), nullptr, false);
    if (json.is_discarded() || !json.is_object())
        return "is not JSON";
    const auto& recording = json.value("recording", nlohmann::json());
    const auto& stepsOf = json.value("recordingSteps", nlohmann::json());
    if (!recording.is_object() || !recording["time"].is_number() || !stepsOf.is_object() ||
        !stepsOf["steps"].is_array()) {
        return "holds no recording with steps";
    }
    if (recording.value("id", std::string()) != out.ride.levelId)
        return "holds a ride of another level";
    const double seconds = recording["time"].get<double>();
    if (!std::isfinite(seconds) || seconds <= 0 || seconds >= 9999)
        return "has no ride time";
    // Seconds become whole milliseconds by rounding: 12.3456 s is stored as 12346.
    out.ride.timeMs = std::llround(seconds * 1000.0);
    const auto bike = recording.value("bikeNr", nlohmann::json(1));
    out.ride.bike = bike.is_number_integer() ? std::to_string(bike.get<int64_t>()) : "1";
    out.ride.steps = engine::base64Encode(thinned(stepsOf["steps"]).dump());
    // The encoded text is decoded again, so what gets stored is known to be readable by
    // decodeSteps.
    auto steps = decodeSteps(out.ride.steps, kMostSteps);
    if (!steps)
        return "has steps that are not the game's";
    // The level counts as known here because seedHouseRiders has already looked it up in the
    // catalogue.
    RideVerdict verdict = checkRide(*steps, out.ride.timeMs, true, limits);
    out.ride.validated = verdict.plausible ? 1 : 0;
    out.ride.checkNote = verdict.reason;
    return {};
}

}  // namespace

const std::vector<HouseRider>& houseRiders() {
    static const std::vector<HouseRider> riders = {
        {"", "house-rider-ace", "Bot Ace"},
        {".two", "house-rider-pro", "Bot Pro"},
        {".one", "house-rider-rookie", "Bot Rookie"},
    };
    return riders;
}

SeedReport seedHouseRiders(Storage& storage, const std::filesystem::path& folder,
                           const RideLimits& limits, const std::vector<std::string>& eventIds,
                           int64_t nowMs) {
    SeedReport report;
    std::error_code error;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.is_regular_file())
            files.push_back(entry.path());
    }
    // When the folder cannot be opened the iterator starts at its end, so the loop above does
    // nothing and the error is reported here.
    if (error) {
        report.problems.push_back(folder.string() + ": " + error.message());
        return report;
    }
    // Directory order is unspecified; sorting gives the same order of loading and reporting on
    // every run.
    std::sort(files.begin(), files.end());
    std::vector<Loaded> loaded;
    for (const auto& path : files) {
        Loaded one;
        one.rider = riderOf(path.filename().string(), one.ride.levelId);
        if (one.rider == nullptr)
            continue;
        if (!isCatalogueLevel(one.ride.levelId)) {
            report.skipped.push_back(path.string() + ": no level of the catalogue");
            continue;
        }
        one.ride.driverPublicId = one.rider->publicId;
        one.ride.type = "time";
        one.ride.uploadedMs = nowMs;
        if (std::string problem = readLoaded(path, limits, one); !problem.empty()) {
            report.problems.push_back(path.string() + ": " + problem);
            continue;
        }
        if (one.ride.validated == 0) {
            report.skipped.push_back(path.string() + ": " + one.ride.checkNote);
            continue;
        }
        loaded.push_back(std::move(one));
    }
    if (loaded.empty() && report.problems.empty() && report.skipped.empty())
        report.problems.push_back(folder.string() + ": no *.bot.json recordings");
    // One unreadable file stops the whole load before the first write, while skipped files do not.
    if (!report.problems.empty())
        return report;
    for (const auto& rider : houseRiders()) {
        if (!storage.ensureHouseDriver(rider.publicId, rider.name, nowMs)) {
            report.problems.push_back(std::string("the name ") + rider.name +
                                      " belongs to a player");
            return report;
        }
    }
    for (const auto& one : loaded) {
        storage.replaceRide(one.ride);
        ++report.rides;
    }
    // Comes last because the event entries are copied from the rides stored just above.
    for (const auto& id : eventIds) storage.addHouseEventRides(id);
    return report;
}

}  // namespace Trelvex::Service
