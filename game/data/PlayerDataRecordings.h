#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "game/ghosts/RecordingSteps.h"

namespace Trelvex {

// Owner of the samples of every stored recording ("savegame-recording-steps.dat"). The
// recordings in the player data link to the entries by id.
class PlayerDataRecordings final {
public:
    // Empty in a fresh object; Init() is kept for the start-up sequence that calls it.
    std::vector<std::shared_ptr<RecordingSteps>> recordingStepsObjects;

    void Init() {}
    std::shared_ptr<RecordingSteps> GetRecordingsObject(std::string_view id) const;
    // Replaces the entry with the same id (the old one is removed, the new one appended).
    void AddRecordingsObject(std::shared_ptr<RecordingSteps> steps);
    void RemoveRecordingsObject(std::string_view id);
    void Clear();

    // Counts the changes made through the three operations above, so that a save writes the
    // file only when it differs from the one written last. Samples of a stored entry are never
    // changed in place: a changed recording is stored again as a new entry.
    uint64_t changes() const { return changes_; }

    // Compares the entries only.
    bool operator==(const PlayerDataRecordings& other) const;

private:
    uint64_t changes_ = 0;
};

}  // namespace Trelvex
