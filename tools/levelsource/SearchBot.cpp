#include "tools/levelsource/SearchBot.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>

#include "engine/platform/Random.h"
#include "tools/levelsource/RideWorld.h"

namespace Trelvex::levelsource {

namespace {

constexpr float kLookAheadSeconds = 0.3f;  // how far ahead the careful rider judges the turn
constexpr float kTooFarDegrees = 40.0f;    // beyond the steepest ramps

// The control combinations the bot picks from.
BikeControls action(int index) {
    BikeControls c;
    switch (index) {
        case 0:
            c.bikeSpeedUp = true;
            break;
        case 1:
            c.bikeSpeedUp = c.bikeBoost = true;
            break;
        case 2:
            c.bikeSpeedUp = c.bikeTiltLeft = true;
            break;
        case 3:
            c.bikeSpeedUp = c.bikeTiltRight = true;
            break;
        case 4:
            c.bikeSpeedUp = c.bikeBoost = c.bikeTiltLeft = true;
            break;
        case 5:
            c.bikeSpeedUp = c.bikeBoost = c.bikeTiltRight = true;
            break;
        case 6:
            c.bikeBrake = true;
            break;
        case 7:
            c.bikeTiltLeft = true;
            break;
        case 8:
            c.bikeTiltRight = true;
            break;
        default:
            break;  // let go
    }
    return c;
}
constexpr int kActions = 10;
constexpr int kThrottleActions = 6;  // the first six keep the throttle on

// A careful rider: the throttle (and the booster once pickups may have filled it), leaning
// against the bike when it is about to turn too far over, nose up or nose down.
BikeControls steerLevel(const BikeMotion& m) {
    BikeControls c = action(m.time >= 3.0f ? 1 : 0);
    const float angle = std::remainder(m.angle, 360.0f);
    const float ahead = angle + kLookAheadSeconds * m.angularVelocity;
    if (ahead > kTooFarDegrees) {
        c.bikeTiltRight = true;
    } else if (ahead < -kTooFarDegrees) {
        c.bikeTiltLeft = true;
    }
    return c;
}

}  // namespace

float SearchResult::leaningShare() const {
    if (best.kind != RideOutcome::Kind::Finished || controls.empty()) {
        return 0.0f;
    }
    const auto ridden =
        std::min(controls.size(), static_cast<size_t>(best.time / SearchBot::kSegmentSeconds) + 1);
    size_t leaning = 0;
    for (size_t i = 0; i < ridden; ++i) {
        leaning += controls[i].bikeTiltLeft || controls[i].bikeTiltRight ? 1 : 0;
    }
    return static_cast<float>(leaning) / static_cast<float>(ridden);
}

int SearchResult::ridesTo(float seconds) const {
    for (const auto& [ride, time] : improvements) {
        if (time <= seconds) {
            return ride;
        }
    }
    return 0;
}

bool SearchBot::better(const RideOutcome& a, const RideOutcome& b) {
    const bool af = a.kind == RideOutcome::Kind::Finished;
    const bool bf = b.kind == RideOutcome::Kind::Finished;
    if (af != bf) {
        return af;
    }
    if (af) {
        return a.time < b.time;
    }
    return a.progress > b.progress;
}

SearchResult SearchBot::search(const SearchBudget& budget) const {
    const auto started = std::chrono::steady_clock::now();
    const auto segments = static_cast<size_t>(budget.maxRideSeconds / kSegmentSeconds) + 1;
    engine::Random random(budget.seed);
    SearchResult result;
    result.paced.resize(budget.paces.size());
    std::optional<RideOutcome> best;

    int ridden = 0;  // every ride, the ones outside the budget too
    // Rides `controls` (a charged start when `held` > 0) and keeps the ride when it is the
    // best so far; a ride outside the budget is not counted.
    auto rideOnce = [&](std::vector<BikeControls> controls, const Steer& steer, float held,
                        bool counted) {
        ride_.setHeldBeforeStart(held);
        RideOutcome outcome = ride_.ride(controls, kSegmentSeconds, budget.maxRideSeconds, steer);
        ++ridden;
        if (counted) {
            ++result.rides;
        }
        result.rideSeconds += outcome.frames * HeadlessRide::kFrameLength;
        if (outcome.kind == RideOutcome::Kind::Finished) {
            for (size_t i = 0; i < budget.paces.size(); ++i) {
                auto& kept = result.paced[i];
                if (outcome.time < budget.paces[i] && (!kept || outcome.time > kept->time)) {
                    kept = outcome;
                }
            }
        }
        if (!best || better(outcome, *best)) {
            best = outcome;
            result.controls = controls;
            result.heldBeforeStart = held;
            if (outcome.kind == RideOutcome::Kind::Finished) {
                result.improvements.emplace_back(ridden, outcome.time);
            }
        }
        return outcome;
    };
    // The starting rides start from the tap; the changes to the best ride start as it did.
    auto tryRide = [&](std::vector<BikeControls> controls, const Steer& steer = Steer(),
                       bool asTheBest = false) {
        const RideOutcome outcome =
            rideOnce(std::move(controls), steer, asTheBest ? result.heldBeforeStart : 0.0f, true);
        if (result.rides == 1) {
            result.throttle = outcome;
        }
    };

    // Where a rider starts: the throttle held, then the booster once the pickups may have
    // filled it, then the booster throughout.
    const std::vector<BikeControls> throttle(segments, action(0));
    tryRide(throttle);
    result.chargedThrottle = rideOnce(throttle, Steer(), RideWorld::kFullChargeSeconds, false);
    result.chargedCareful = rideOnce(throttle, steerLevel, RideWorld::kFullChargeSeconds, false);
    if (result.rides < budget.rides) {
        tryRide(throttle, steerLevel);
    }
    if (result.rides < budget.rides) {
        std::vector<BikeControls> later = throttle;
        std::fill(later.begin() + std::min<size_t>(30, segments), later.end(), action(1));
        tryRide(later);
    }
    if (result.rides < budget.rides) {
        tryRide(std::vector<BikeControls>(segments, action(1)));
    }
    // Then changes to the best ride so far, most often just before where it went wrong. Once
    // a ride finishes, what is left to win is time: the throttle stays on in most changes, and
    // some move a stretch of the ride a little earlier or later (a lean or the booster that
    // came too soon or too late).
    while (result.rides < budget.rides) {
        std::vector<BikeControls> next = result.controls;
        const auto end = static_cast<size_t>(best->time / kSegmentSeconds);
        const bool failed = best->kind != RideOutcome::Kind::Finished;
        size_t from = 0;
        if (failed && random.value() < 0.7) {
            const size_t back = static_cast<size_t>(random.range(1, 30));
            from = end > back ? end - back : 0;
        } else {
            from = static_cast<size_t>(random.range(0, static_cast<int>(std::max<size_t>(end, 1))));
        }
        const size_t length = static_cast<size_t>(random.range(1, 12));
        const size_t to = std::min(from + length, next.size());
        if (!failed && random.value() < 0.3) {
            const int shift = random.range(1, 4) * (random.value() < 0.5 ? -1 : 1);
            for (size_t i = from; i < to; ++i) {
                const auto source = static_cast<std::ptrdiff_t>(i) - shift;
                if (source >= 0 && static_cast<size_t>(source) < next.size()) {
                    next[i] = result.controls[static_cast<size_t>(source)];
                }
            }
        } else {
            const int pick = !failed && random.value() < 0.7 ? random.range(0, kThrottleActions)
                                                             : random.range(0, kActions);
            const BikeControls c = action(pick);
            for (size_t i = from; i < to; ++i) next[i] = c;
        }
        tryRide(next, Steer(), true);
    }
    result.best = std::move(*best);
    result.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return result;
}

void SearchBot::slowDown(SearchResult& found, const std::vector<float>& paces, int tries) const {
    if (found.best.kind != RideOutcome::Kind::Finished || found.controls.empty()) {
        return;
    }
    found.paced.resize(paces.size());
    for (size_t p = 0; p < paces.size(); ++p) {
        auto& kept = found.paced[p];
        float low = 0.0f;
        float high = 0.8f;
        for (int t = 0; t < tries; ++t) {
            const float share = 0.5f * (low + high);
            std::vector<BikeControls> controls = found.controls;
            // Spread evenly: segment i coasts when the running share passes a whole number.
            for (size_t i = 0; i < controls.size(); ++i) {
                const auto before = static_cast<int>(share * static_cast<float>(i));
                const auto after = static_cast<int>(share * static_cast<float>(i + 1));
                if (after > before) {
                    controls[i].bikeSpeedUp = controls[i].bikeBoost = false;
                }
            }
            ride_.setHeldBeforeStart(found.heldBeforeStart);
            RideOutcome outcome = ride_.ride(controls, kSegmentSeconds,
                                             std::max(paces[p] * 1.5f, found.best.time), Steer());
            found.rideSeconds += outcome.frames * HeadlessRide::kFrameLength;
            if (outcome.kind == RideOutcome::Kind::Finished && outcome.time < paces[p]) {
                if (!kept || outcome.time > kept->time) {
                    kept = std::move(outcome);
                }
                low = share;
            } else {
                high = share;
            }
        }
    }
}

}  // namespace Trelvex::levelsource
