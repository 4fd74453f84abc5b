#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "game/ghosts/Recording.h"

namespace Trelvex {

// A ride another player uploaded, as the service sends it back.
struct DownloadedRide {
    std::string levelId;
    std::string drivername;
    std::string bike;       // the bike number as text
    int timeMillis = 0;     // the ride's time in milliseconds
    std::string stepsText;  // Base64 of the compact JSON step list
};

// The longest steps text taken from the service: a ten-minute ride sampled every frame stays
// far below it, and a bigger text is someone else's mistake, not a ride.
inline constexpr size_t kMaxDownloadedStepsChars = 4 * 1024 * 1024;

// The ride as a recording of its own steps (id = the level id, time in seconds, the bike
// number or 1 when the text is no number), or nothing with the reason in `why` when the text
// is too long, not a step list, or its steps are not a ride (non-finite or absurd values,
// times running backwards).
std::optional<Recording> recordingFromDownload(const DownloadedRide& ride, std::string* why);

}  // namespace Trelvex
