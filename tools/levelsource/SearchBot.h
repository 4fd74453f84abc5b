#pragma once
// The level checker's bot: searches over control sequences for a ride that finishes, as fast
// as it can within its budget of rides. Its first rides are the throttle alone and a careful
// rider who leans against the bike turning too far over; the search starts from the better.
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "tools/levelsource/HeadlessRide.h"

namespace Trelvex::levelsource {

struct SearchBudget {
    int rides = 40;                // rides tried, the starting ones included
    float maxRideSeconds = 60.0f;  // a ride that has not finished by then is given up
    uint64_t seed = 1;
    // Times to keep a slower finishing ride for: for each, the slowest finish of the search
    // strictly under it (a rider who must beat that pace to earn the same stars).
    std::vector<float> paces;
};

struct SearchResult {
    std::vector<BikeControls> controls;  // one per segment
    float heldBeforeStart = 0.0f;        // the first segment's controls held before the tap
    RideOutcome best;
    RideOutcome throttle;  // the first ride: the throttle held throughout
    // The way most players start: the throttle held from before the first tap (a full
    // charge), then held on alone, and with the careful rider's leans. Not counted in the
    // budget; the search may go on from either.
    RideOutcome chargedThrottle;
    RideOutcome chargedCareful;
    // One per SearchBudget::paces: the slowest finish under that time, if any.
    std::vector<std::optional<RideOutcome>> paced;
    int rides = 0;
    // The rides (counted from 1, the charged ones too) after which the best finish got faster:
    // (ride, its time).
    std::vector<std::pair<int, float>> improvements;
    // The share of the best ride's time spent leaning (0..1), and the first ride at or under
    // `seconds` (0: none).
    float leaningShare() const;
    int ridesTo(float seconds) const;
    double rideSeconds = 0.0;  // ride time simulated over all rides
    double wallSeconds = 0.0;  // how long the search took
};

class SearchBot final {
public:
    // The controls change at most this often (ride seconds).
    static constexpr float kSegmentSeconds = 0.1f;

    explicit SearchBot(HeadlessRide& ride) : ride_(ride) {}
    SearchResult search(const SearchBudget& budget) const;

    // Finishing beats not finishing, a faster finish beats a slower one, and between two rides
    // that do not finish the one that got further wins.
    static bool better(const RideOutcome& a, const RideOutcome& b);

    // A slower finish of the found ride for each pace the search kept none close to: the same
    // line with the throttle let go in a share of its stretches, the share sought by halves
    // (`tries` rides a pace) for the slowest finish under the pace. Replaces a kept finish
    // only with a slower one.
    void slowDown(SearchResult& found, const std::vector<float>& paces, int tries) const;

private:
    HeadlessRide& ride_;
};

}  // namespace Trelvex::levelsource
