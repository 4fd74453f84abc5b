#pragma once
#include <optional>
#include <vector>

#include "engine/scene/Object.h"
#include "game/ghosts/GhostBike.h"
#include "game/ghosts/Recording.h"

namespace Trelvex {

// Puts a ghost on the first sample of a recording (0.1 below it, booster off, named, shown at
// `alpha`) and resets the x it last moved from.
void initGhost(GhostBike& ghostBike, const Recording& recording, float& watchLastGhostPositionX,
               float alpha);

// The replay of watch mode: the fastest ride as the main ghost and, when a whole list is
// watched, the others beside it, all on one clock. The controller starts it, steps it with the
// physics while it runs and stops it when the player leaves.
class WatchReplay final {
public:
    // Which rides are shown: one ride, or of a list the first with the fastest time as the
    // main ride and every ride with another time beside it (a second ride with exactly the
    // fastest time would only hide under the first).
    struct Choice {
        std::optional<Recording> main;
        std::vector<Recording> others;
        // A list is watched (also one that holds a single ride, or only ties of the fastest).
        bool watchAll = false;
    };
    static Choice choose(const std::optional<Recording>& selected,
                         const std::vector<Recording>& list);

    // The main ride of a list opaque, a single ride as faint as a ride's ghost; the others
    // faint. Only as many others are shown as there are extra ghosts.
    void start(Choice choice, GhostBike* mainGhost, const std::vector<GhostBike*>& extraGhosts);
    // One physics step: the clock goes on (also past the end) and every ghost follows it.
    void step(float stepTime);
    // The ghosts are hidden again.
    void stop();

    float clock() const { return clock_; }
    const Recording* main() const { return main_ ? &*main_ : nullptr; }
    // The other rides actually shown.
    const std::vector<Recording>& others() const { return others_; }
    GhostBike* mainGhost() const { return mainGhost_.get(); }
    const std::vector<engine::Handle<GhostBike>>& extraGhosts() const { return extraGhosts_; }

private:
    std::optional<Recording> main_;
    std::vector<Recording> others_;
    engine::Handle<GhostBike> mainGhost_;
    std::vector<engine::Handle<GhostBike>> extraGhosts_;
    float watchLastGhostPositionX_ = 0.0f;
    std::vector<float> watchLastGhostPositionXs_;
    float clock_ = 0.0f;
};

}  // namespace Trelvex
