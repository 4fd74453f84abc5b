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

namespace engine {
class SceneFileCache;
}

namespace Trelvex {
class GameWorld;
}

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

    // Builds the game (the rides only load the level); `sceneFiles` may be shared with other
    // worlds over the same content (none: its own).
    HeadlessRide(std::filesystem::path content, std::string levelId,
                 std::shared_ptr<engine::SceneFileCache> sceneFiles = nullptr);
    ~HeadlessRide();
    // Rides with controls[i] held from i * segmentSeconds of ride time (the last one held to the
    // end), for at most maxSeconds of ride time.
    RideOutcome ride(const std::vector<BikeControls>& controls, float segmentSeconds,
                     float maxSeconds);
    // Rides as `steer` decides at the start of every segment, and leaves its choices in
    // `controls` (one per segment, as many as it has), so that the ride can be ridden again.
    RideOutcome ride(std::vector<BikeControls>& controls, float segmentSeconds, float maxSeconds,
                     const Steer& steer);

private:
    std::filesystem::path content_;
    std::string levelId_;
    std::shared_ptr<engine::SceneFileCache> sceneFiles_;
    // The game stays up between rides; each ride restarts the level as the restart button
    // does, so only the level is built anew.
    std::unique_ptr<GameWorld> game_;
    bool ridden_ = false;
};

}  // namespace Trelvex::levelsource
