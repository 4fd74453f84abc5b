/*
 * Keeps a ride's samples in a vector and scans it from end to end for the ones around a moment.
 */
#include "game/ghosts/RecordingSteps.h"

namespace Trelvex {

void RecordingSteps::AddStep(float time, float x, float y, float rotation, bool boost) {
    steps.emplace_back(time, x, y, rotation, boost);
}

// Walks from the back, so an erase shifts only elements that were already checked. The margin
// spares a step whose time was rounded up just past `time`.
void RecordingSteps::RemoveStepsAfter(float time) {
    const float bound = time + 0.001f;
    for (auto i = steps.size(); i-- > 0;) {
        if (steps[i].t > bound) {
            steps.erase(steps.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

// A step exactly at `time` counts for neither search: with steps at 0.2, 0.4 and 0.6, a time of
// 0.4 gives 0.2 here and 0.6 from GetNextStep. The pointer leads into `steps`, so changing the
// list can invalidate it.
const RecordingStep* RecordingSteps::GetPreviousStep(float time) const {
    if (steps.empty()) {
        return nullptr;
    }
    const RecordingStep* best = nullptr;
    float bestDistance = 99999.0f;
    for (const auto& step : steps) {
        if (step.t < time && time - step.t < bestDistance) {
            bestDistance = time - step.t;
            best = &step;
        }
    }
    return best ? best : &steps.front();
}

const RecordingStep* RecordingSteps::GetNextStep(float time) const {
    if (steps.empty()) {
        return nullptr;
    }
    const RecordingStep* best = nullptr;
    float bestDistance = 99999.0f;
    for (const auto& step : steps) {
        if (step.t > time && step.t - time < bestDistance) {
            bestDistance = step.t - time;
            best = &step;
        }
    }
    return best ? best : &steps.back();
}

}  // namespace Trelvex
