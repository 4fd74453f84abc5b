/*
 * Runs adverts for the scripted and the house provider. Both keep the pending callback in done_,
 * and its presence is what marks an advert as showing. A show request stores it; end, Update or
 * Close later takes it out and reports the outcome.
 */
#include "game/ads/AdProvider.h"

#include <utility>

namespace Trelvex {

void ScriptedAdProvider::ShowRewardedVideo(Done done) {
    ++rewardedRequests;
    done_ = std::move(done);
}

void ScriptedAdProvider::ShowVideo(Done done) {
    ++normalRequests;
    done_ = std::move(done);
}

bool ScriptedAdProvider::end(AdOutcome outcome) {
    if (!done_) {
        return false;
    }
    Done done = std::move(done_);
    // Cleared before the call, so a callback that requests another advert does not have its new
    // request wiped afterwards.
    done_ = nullptr;
    done(outcome);
    return true;
}

void HouseAdProvider::start(Done done, bool rewarded) {
    done_ = std::move(done);
    rewarded_ = rewarded;
    left_ = SECONDS;
    if (!cards_.empty()) {
        // Advances before showing: with three fresh cards the first advert shows index 1, then 2,
        // then 0.
        next_ = (next_ + 1) % cards_.size();
    }
}

void HouseAdProvider::ShowRewardedVideo(Done done) {
    start(std::move(done), true);
}

void HouseAdProvider::ShowVideo(Done done) {
    start(std::move(done), false);
}

const std::string& HouseAdProvider::cardText() const {
    static const std::string none;
    return cards_.empty() ? none : cards_[next_];
}

void HouseAdProvider::Update(float realDeltaTime) {
    if (!done_) {
        return;
    }
    left_ -= realDeltaTime;
    if (left_ <= 0.0f) {
        left_ = 0.0f;
        Done done = std::move(done_);
        done_ = nullptr;
        done(AdOutcome::Finished);
    }
}

void HouseAdProvider::Close() {
    if (!done_) {
        return;
    }
    Done done = std::move(done_);
    done_ = nullptr;
    done(rewarded_ && left_ > 0.0f ? AdOutcome::Cancelled : AdOutcome::Finished);
    left_ = 0.0f;
}

}  // namespace Trelvex
