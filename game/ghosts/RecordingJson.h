#pragma once
#include <string>
#include <vector>

#include "game/data/JsonFields.h"
#include "game/ghosts/Recording.h"

namespace Trelvex {

// The recording summary as stored in "savegame.dat" (no samples).
OrderedJson recordingToJson(const Recording& recording);
Recording recordingFromJson(const nlohmann::json& object);

// A compact JSON array of step objects, appended to `out`.
void appendStepsJson(std::string& out, const std::vector<RecordingStep>& steps);
std::vector<RecordingStep> stepsFromJson(const nlohmann::json& array);

// {"id":…,"steps":[…]} appended to `out`, and its reader.
void appendRecordingStepsJson(std::string& out, const RecordingSteps& steps);
RecordingSteps recordingStepsFromJson(const nlohmann::json& object);

}  // namespace Trelvex
