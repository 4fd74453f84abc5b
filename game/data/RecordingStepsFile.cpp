#include "game/data/RecordingStepsFile.h"

#include "game/ghosts/RecordingJson.h"

namespace Trelvex {

std::string serializeRecordingSteps(const PlayerDataRecordings& recordings) {
    // Written by hand: the file holds every sample of every ghost and a JSON tree of it would
    // cost many times the text itself.
    std::string out;
    size_t steps = 0;
    for (const auto& entry : recordings.recordingStepsObjects) {
        steps += entry ? entry->steps.size() : 0;
    }
    out.reserve(64 + steps * 48);
    out += "{\"recordingStepsObjects\":[";
    bool first = true;
    for (const auto& entry : recordings.recordingStepsObjects) {
        if (!entry) {
            continue;
        }
        if (!first) {
            out += ',';
        }
        first = false;
        appendRecordingStepsJson(out, *entry);
    }
    out += "]}";
    return out;
}

PlayerDataRecordings parseRecordingSteps(std::string_view text) {
    auto j = nlohmann::json::parse(text);
    requireObject(j, "recording steps file");
    PlayerDataRecordings recordings;
    if (const auto* list = findArray(j, "recordingStepsObjects")) {
        for (const auto& element : *list) {
            recordings.recordingStepsObjects.push_back(
                std::make_shared<RecordingSteps>(recordingStepsFromJson(element)));
        }
    }
    return recordings;
}

}  // namespace Trelvex
