#pragma once
#include <string>
#include <vector>

#include "game/ghosts/RecordingStep.h"

namespace Trelvex {

// The samples of one recording, in increasing time order. Stored best rides keep theirs in the
// shared PlayerDataRecordings; a ride in progress or a downloaded ghost holds an unlinked one.
class RecordingSteps final {
public:
    std::string id;
    std::vector<RecordingStep> steps;

    RecordingSteps() = default;
    explicit RecordingSteps(std::string id_) : id(std::move(id_)) {}

    void AddStep(float time, float x, float y, float rotation, bool boost);
    // Drops every step later than time + 0.001; steps at or before that bound stay.
    void RemoveStepsAfter(float time);
    void Clear() { steps.clear(); }

    // The closest step strictly before `time` (the earlier one on a tie); the first step when
    // none lies before it; nullptr for an empty list.
    const RecordingStep* GetPreviousStep(float time) const;
    // The closest step strictly after `time`; the last step when none lies after it.
    const RecordingStep* GetNextStep(float time) const;

    bool operator==(const RecordingSteps&) const = default;
};

}  // namespace Trelvex
