#pragma once
// The headless ride the level checker's bot searches with: one ride of a level from the start,
// the controls changing at fixed steps of ride time. It stands between the checker and the
// game's ride, so that the ride can move to another driver by changing HeadlessRide.cpp only.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/ghosts/Recording.h"
#include "game/input/BikeControls.h"
#include "tools/levelsource/RideWorld.h"

namespace engine {
class SceneFileCache;
}

namespace Trelvex::levelsource {
class RideWorld;
struct RideWorldSetup;
}  // namespace Trelvex::levelsource

namespace Trelvex::levelsource {

struct RideOutcome {
    enum class Kind { Finished, Crashed, Timeout, LoadFailed };
    Kind kind = Kind::LoadFailed;
    float time = 0.0f;      // ride seconds at the end
    float progress = 0.0f;  // the furthest x the bike reached
    int checkpoints = 0;
    int frames = 0;                      // frames ridden, for the speed figure
    std::optional<Recording> recording;  // the ride's recording, when it finished
};

// How the bike moves, for a rider who reacts to it.
struct BikeMotion {
    float time = 0.0f;             // ride seconds
    float angle = 0.0f;            // degrees, counter-clockwise (nose up when riding right)
    float angularVelocity = 0.0f;  // degrees a second
};
using Steer = std::function<BikeControls(const BikeMotion&)>;

class HeadlessRide final {
public:
    static constexpr double kFrameLength = 1.0 / 60.0;

    // Rides the level for a fresh player, or for a copy of the player's save in `save`, on
    // that player's bike or on `bike`; `sceneFiles` may be shared with other worlds over the same
    // content (none: its own).
    HeadlessRide(std::filesystem::path content, std::string levelId,
                 std::shared_ptr<engine::SceneFileCache> sceneFiles = nullptr,
                 std::filesystem::path save = {}, std::optional<RiderBike> bike = {});
    ~HeadlessRide();
    // The first segment's controls are held for this long before the first tap, as a player
    // who holds the throttle before starting charges the start (0: the tap comes first).
    void setHeldBeforeStart(float seconds) { heldBeforeStart_ = seconds; }

    // Rides with controls[i] held from i * segmentSeconds of ride time (the last one held to the
    // end), for at most maxSeconds of ride time.
    RideOutcome ride(const std::vector<BikeControls>& controls, float segmentSeconds,
                     float maxSeconds);
    // Rides as `steer` decides at the start of every segment, and leaves its choices in
    // `controls` (one per segment, as many as it has), so that the ride can be ridden again.
    RideOutcome ride(std::vector<BikeControls>& controls, float segmentSeconds, float maxSeconds,
                     const Steer& steer);

    // How often a rider who only holds the throttle (from the tap) crashes on the way to the
    // goal, retrying from the last checkpoint after each crash as the crash panel offers;
    // `most` when they never get there within `most` crashes.
    int throttleCrashes(int most, float maxSeconds);

    // The games built so far (one a ride) and the seconds spent building them and bringing
    // them to the start, which is not riding.
    int gamesBuilt() const { return gamesBuilt_; }
    double setUpSeconds() const { return setUpSeconds_; }

private:
    int gamesBuilt_ = 0;
    double setUpSeconds_ = 0.0;
    std::unique_ptr<RideWorldSetup> setup_;
    std::unique_ptr<RideWorld> world_;
    float heldBeforeStart_ = 0.0f;
};

}  // namespace Trelvex::levelsource
