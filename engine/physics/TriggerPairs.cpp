/*
 * Nets queued begin and end reports into one fixture count per pair of shapes and derives the
 * calls from how that count moved. collect() drains the queue and leaves positive counts behind,
 * so overlapping() answers as of the last collect(). forget() cuts a shape out of both the counts
 * and the queue, so no later call names it from old reports.
 */
#include "engine/physics/TriggerPairs.h"

#include <algorithm>

namespace engine {

void TriggerPairs::collect(std::vector<TriggerCall>& out) {
    ++revision_;
    touched_.clear();
    for (const Report& report : queue_) {
        auto it = counts_.find(report.key);
        const bool known = it != counts_.end();
        auto seen = std::find_if(touched_.begin(), touched_.end(),
                                 [&](const Touched& t) { return t.key == report.key; });
        if (seen == touched_.end()) {
            // Taken before the first delta is added, so `before` holds the state at the end of the
            // previous collect().
            touched_.push_back({report.key, known && it->second > 0, false});
            seen = touched_.end() - 1;
        }
        if (!known) {
            it = counts_.emplace(report.key, 0).first;
        }
        it->second += report.delta;
        if (it->second > 0) {
            seen->everPositive = true;
        }
    }
    queue_.clear();

    // Netted per pair: an end and a begin within one step (a fixture rebuilt, a body changing
    // type) is no exit and no enter.
    for (const Touched& t : touched_) {
        auto it = counts_.find(t.key);
        const bool after = it->second > 0;
        const ShapeId a = first(t.key);
        const ShapeId b = second(t.key);
        if (!t.before && after) {
            out.push_back({TriggerPhase::Enter, a, b});
        } else if (t.before && !after) {
            out.push_back({TriggerPhase::Exit, a, b});
        } else if (!t.before && !after && t.everPositive) {
            // Counts going 0, 1, 0 in one step still give an enter and its exit, so a brief touch
            // isn't lost.
            out.push_back({TriggerPhase::Enter, a, b});
            out.push_back({TriggerPhase::Exit, a, b});
        }
        // An end arriving after forget() counts 0 - 1 = -1: no call, and the entry goes. The stay
        // loop below relies on finding positive counts alone.
        if (!after) {
            counts_.erase(it);
        }
    }
    for (const auto& [key, count] : counts_) {
        out.push_back({TriggerPhase::Stay, first(key), second(key)});
    }
}

std::vector<ShapeId> TriggerPairs::forget(ShapeId shape) {
    ++revision_;
    std::vector<ShapeId> others;
    for (auto it = counts_.begin(); it != counts_.end();) {
        const ShapeId a = first(it->first);
        const ShapeId b = second(it->first);
        if (a == shape || b == shape) {
            if (it->second > 0) {
                others.push_back(a == shape ? b : a);
            }
            it = counts_.erase(it);
        } else {
            ++it;
        }
    }
    std::erase_if(queue_,
                  [&](const Report& r) { return first(r.key) == shape || second(r.key) == shape; });
    return others;
}

bool TriggerPairs::overlapping(ShapeId a, ShapeId b) const {
    const auto it = counts_.find(key(a, b));
    return it != counts_.end() && it->second > 0;
}

}  // namespace engine
