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

}  // namespace Trelvex::levelsource
