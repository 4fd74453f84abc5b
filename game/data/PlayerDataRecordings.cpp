/*
 * Stores recording samples in a vector that is searched from the front by id, skips null entries
 * in those searches, and raises a counter only when the list really changes.
 */
#include "game/data/PlayerDataRecordings.h"

#include <algorithm>

namespace Trelvex {

std::shared_ptr<RecordingSteps> PlayerDataRecordings::GetRecordingsObject(
    std::string_view id) const {
    for (const auto& entry : recordingStepsObjects) {
        if (entry && entry->id == id) {
            return entry;
        }
    }
    return nullptr;
}

void PlayerDataRecordings::AddRecordingsObject(std::shared_ptr<RecordingSteps> steps) {
    if (!steps) {
        return;
    }
    // A new id raises the counter by one, a replacement by two: once in the removal and once
    // below.
    RemoveRecordingsObject(steps->id);
    recordingStepsObjects.push_back(std::move(steps));
    ++changes_;
}

void PlayerDataRecordings::RemoveRecordingsObject(std::string_view id) {
    auto it = std::find_if(recordingStepsObjects.begin(), recordingStepsObjects.end(),
                           [&](const auto& entry) { return entry && entry->id == id; });
    if (it != recordingStepsObjects.end()) {
        recordingStepsObjects.erase(it);
        ++changes_;
    }
}

void PlayerDataRecordings::Clear() {
    if (!recordingStepsObjects.empty()) {
        recordingStepsObjects.clear();
        ++changes_;
    }
}

bool PlayerDataRecordings::operator==(const PlayerDataRecordings& other) const {
    // Entries are compared pairwise by content, so the same rides in another order are unequal;
    // two nulls match, a null and an object do not.
    return std::equal(recordingStepsObjects.begin(), recordingStepsObjects.end(),
                      other.recordingStepsObjects.begin(), other.recordingStepsObjects.end(),
                      [](const auto& a, const auto& b) { return a && b ? *a == *b : a == b; });
}

}  // namespace Trelvex
