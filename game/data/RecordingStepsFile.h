#pragma once
#include <string>
#include <string_view>

#include "game/data/PlayerDataRecordings.h"

namespace Trelvex {

// {"recordingStepsObjects":[{"id":…,"steps":[…]},…]}, compact.
std::string serializeRecordingSteps(const PlayerDataRecordings& recordings);
// Throws for text that is not JSON or holds members of the wrong kind.
PlayerDataRecordings parseRecordingSteps(std::string_view text);

}  // namespace Trelvex
