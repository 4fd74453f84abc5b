/*
 * Turns a ride received from the service into a Recording, or refuses it with a reason. The checks
 * run in order: the length of the text, its decoding, then each step. Only a list that passes them
 * all is copied into the recording.
 */
#include "game/ghosts/DownloadedRide.h"

#include <charconv>
#include <cmath>

namespace Trelvex {

namespace {

// Far beyond any level: a step out there is garbage, and the ghost would drag the camera off.
constexpr float kMaxCoordinate = 1.0e6f;
// One day, 86400 seconds; it limits the time of each step.
constexpr float kMaxRideSeconds = 24.0f * 3600.0f;

// Returns false so that a check can refuse in its return statement; `why` may be null.
bool refuse(std::string* why, std::string reason) {
    if (why != nullptr) {
        *why = std::move(reason);
    }
    return false;
}

bool plausible(const std::vector<RecordingStep>& steps, std::string* why) {
    // Lies below the smallest allowed time, so a first step at 0 passes.
    float last = -1.0f;
    for (size_t i = 0; i < steps.size(); ++i) {
        const RecordingStep& s = steps[i];
        // Has to come first: comparisons with NaN are false, so such a step would slip through the
        // range and order checks below.
        if (!std::isfinite(s.t) || !std::isfinite(s.x) || !std::isfinite(s.y) ||
            !std::isfinite(s.r)) {
            return refuse(why, "step " + std::to_string(i) + " is not a number");
        }
        if (s.t < 0.0f || s.t > kMaxRideSeconds || std::fabs(s.x) > kMaxCoordinate ||
            std::fabs(s.y) > kMaxCoordinate) {
            return refuse(why, "step " + std::to_string(i) + " is out of any level");
        }
        // Equal times are allowed: 1.2 after 1.2 passes, 1.1 after 1.2 is refused.
        if (s.t < last) {
            return refuse(why, "step " + std::to_string(i) + " runs back in time");
        }
        last = s.t;
    }
    return true;
}

// The whole text must be a number: "3" gives 3, while "3a" and "" give 1.
int32_t bikeNumber(std::string_view text) {
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : 1;
}

}  // namespace

std::optional<Recording> recordingFromDownload(const DownloadedRide& ride, std::string* why) {
    // Checked before decoding, so an oversized text costs no decoding work.
    if (ride.stepsText.size() > kMaxDownloadedStepsChars) {
        refuse(why, "the steps text has " + std::to_string(ride.stepsText.size()) +
                        " characters, more than " + std::to_string(kMaxDownloadedStepsChars));
        return std::nullopt;
    }
    std::optional<std::vector<RecordingStep>> steps = decodeRecordingStepsFromWire(ride.stepsText);
    if (!steps) {
        refuse(why, "the steps text is no step list");
        return std::nullopt;
    }
    if (!plausible(*steps, why)) {
        return std::nullopt;
    }
    Recording recording(ride.levelId);
    recording.bikeNr = bikeNumber(ride.bike);
    recording.playerName = ride.drivername;
    recording.time = static_cast<float>(ride.timeMillis) / 1000.0f;
    recording.InitUnlinkedRecordingSteps();
    for (const RecordingStep& s : *steps) {
        recording.AddStep(s.t, s.x, s.y, s.r, s.boost());
    }
    return recording;
}

}  // namespace Trelvex
