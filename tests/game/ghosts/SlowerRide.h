#pragma once
// Best rides for watching without a service: one real ride driven again `slower` times as
// slowly under another driver's name and bike (the tests and the benchmark of watch mode).
#include <cmath>
#include <string>

#include "game/ghosts/Recording.h"

namespace Trelvex::testing {

inline Recording slowerCopy(const Recording& ride, float slower, const std::string& driver,
                            int bikeNr) {
    Recording r(ride.id);
    r.playerName = driver;
    r.bikeNr = bikeNr;
    r.time = std::round(ride.time * slower * 1000.0f) / 1000.0f;
    r.InitUnlinkedRecordingSteps();
    for (const RecordingStep& s : ride.GetRecordingStepsForUpload()) {
        r.AddStep(s.t * slower, s.x, s.y, s.r, s.boost());
    }
    return r;
}

}  // namespace Trelvex::testing
