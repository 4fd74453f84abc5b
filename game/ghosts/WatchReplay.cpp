/*
 * Plays recorded rides back with ghost bikes on one shared clock. A choice of rides goes into
 * start, which pairs each ride with a ghost and poses it; step then advances the clock and moves
 * each ghost along its own recording. While a replay runs, others_, extraGhosts_ and
 * watchLastGhostPositionXs_ are parallel, entry i of each belonging to the same ride, so they have
 * to grow together.
 */
#include "game/ghosts/WatchReplay.h"

#include <algorithm>

namespace Trelvex {

void initGhost(GhostBike& ghostBike, const Recording& recording, float& watchLastGhostPositionX,
               float alpha) {
    watchLastGhostPositionX = 0.0f;
    // When no step comes back the ghost keeps its old position, but it is still dressed, named and
    // shown below.
    if (const RecordingStep* s = recording.GetNextStep(0.0f)) {
        ghostBike.Place({s->x, s->y - 0.1f, s->r, false});
    }
    std::vector<PlayerDecoration> hats;
    PlayerDecorationSerializer::DeserializeDecorationsIfNecessary(hats, recording.decos);
    ghostBike.SetDecorations(hats);
    ghostBike.ShowBooster = false;
    ghostBike.PlayerName = recording.playerName.value_or(std::string());
    ghostBike.SetBikeNr(recording.bikeNr);
    ghostBike.gameObject().setActive(true);
    ghostBike.SetAlpha(alpha);
}

WatchReplay::Choice WatchReplay::choose(const std::optional<Recording>& selected,
                                        const std::vector<Recording>& list) {
    Choice choice;
    if (list.empty()) {
        choice.main = selected;
        return choice;
    }
    // Two passes, as the fastest time must be known before rides are sorted out. Times 31.5, 30.2,
    // 30.2, 33.0 give the second ride as main, the first and last as others, and drop the third.
    choice.watchAll = true;
    float fastest = list.front().time;
    for (const Recording& r : list) {
        fastest = std::min(fastest, r.time);
    }
    for (const Recording& r : list) {
        if (r.time != fastest) {
            choice.others.push_back(r);
        } else if (!choice.main) {
            choice.main = r;
        }
    }
    return choice;
}

void WatchReplay::start(Choice choice, GhostBike* mainGhost,
                        const std::vector<GhostBike*>& extraGhosts) {
    // Hides the ghosts of an earlier replay, which the new choice may not use, and empties the
    // parallel lists before they are refilled.
    stop();
    main_ = std::move(choice.main);
    others_.clear();
    clock_ = 0.0f;
    mainGhost_.reset(mainGhost);
    if (!main_ || mainGhost == nullptr) {
        return;
    }
    initGhost(*mainGhost, *main_, watchLastGhostPositionX_,
              choice.watchAll ? 1.0f : GhostBike::GHOST_ALPHA);
    mainGhost->NameRow = 0;
    for (size_t i = 0; i < choice.others.size() && i < extraGhosts.size(); ++i) {
        // A null ghost drops its ride too, so the lists stay aligned without gaps.
        if (extraGhosts[i] == nullptr) {
            continue;
        }
        others_.push_back(std::move(choice.others[i]));
        extraGhosts_.emplace_back(extraGhosts[i]);
        watchLastGhostPositionXs_.push_back(0.0f);
        initGhost(*extraGhosts[i], others_.back(), watchLastGhostPositionXs_.back(),
                  GhostBike::GHOST_ALPHA);
        // Extra ghosts cycle through name rows 1, 2, 0, 1 and so on; the main ghost has row 0.
        extraGhosts[i]->NameRow = static_cast<int>((i + 1) % 3);
    }
}

void WatchReplay::step(float stepTime) {
    clock_ += stepTime;
    if (GhostBike* ghost = mainGhost_.get(); ghost != nullptr && main_) {
        followRecording(*ghost, *main_, clock_, watchLastGhostPositionX_);
    }
    for (size_t i = 0; i < extraGhosts_.size(); ++i) {
        if (GhostBike* ghost = extraGhosts_[i].get()) {
            followRecording(*ghost, others_[i], clock_, watchLastGhostPositionXs_[i]);
        }
    }
}

void WatchReplay::stop() {
    if (GhostBike* ghost = mainGhost_.get()) {
        ghost->gameObject().setActive(false);
    }
    for (const auto& g : extraGhosts_) {
        if (GhostBike* ghost = g.get()) {
            ghost->gameObject().setActive(false);
        }
    }
    // With the handles gone step moves nothing, while main_, others_ and the clock stay readable
    // until the next start.
    extraGhosts_.clear();
    watchLastGhostPositionXs_.clear();
    mainGhost_.reset();
}

}  // namespace Trelvex
