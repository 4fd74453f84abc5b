#pragma once
// The one set-up of every headless ride of a level. The level checker's bot, trelvex-sim and
// the tests all ride the game a player gets: the controller started on a folder of player data
// (a fresh player, or a copy of a player's save), so the bike is that player's bike with its
// upgrades. What a ride may leave out to be fast — scoring and saving the finish, particles,
// rewind records — is nothing a ride can feel, and a test rides every scene both ways to hold
// that.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/scene/Math.h"

#include "engine/platform/FileStorage.h"
#include "engine/platform/Preferences.h"
#include "game/input/BikeControls.h"

namespace engine {
class SceneFileCache;
}

namespace Trelvex {
class GameWorld;
class Main;
}  // namespace Trelvex

namespace Trelvex::levelsource {

// A bike of the catalogue with upgrade steps in its four parts (tires, engine, suspension,
// exhaust), put into the player's data as if bought and upgraded in the store.
struct RiderBike {
    int id = 1;
    int steps[4] = {0, 0, 0, 0};
};

struct RideWorldSetup {
    std::filesystem::path content;
    std::string levelId;
    // The player's data, read and written in place. Empty: a fresh folder of the world's own,
    // removed with it, holding a copy of `saveToCopy` when that is given (a player's save
    // that the rides must not change).
    std::filesystem::path dataFolder;
    std::filesystem::path saveToCopy;
    // True: the level is picked as a player picks it, and a finish is scored and saved. False:
    // the same ride, unscored (for the bot's many rides); a scene that is no catalogue level
    // always rides unscored.
    bool scored = true;
    // The player rides this bike instead of the one the data selects (none: as saved).
    std::optional<RiderBike> bike;
    bool showsCosmetics = true;
    bool recordsRewinds = true;
    std::shared_ptr<engine::SceneFileCache> sceneFiles;
};

// Where and how a ride ended.
struct RideEnd {
    enum class Kind { Finished, Crashed, Timeout };
    Kind kind = Kind::Timeout;
    float time = 0.0f;  // ride seconds at the end
    engine::Vec3 at;    // the bike, at the end
    float rotation = 0.0f;
    int frames = 0;
};

class RideWorld final {
public:
    static constexpr double kFrameLength = 1.0 / 60.0;
    // A charged start cannot charge for longer than this (the bike's full charge, seconds).
    static constexpr float kFullChargeSeconds = 3.5f;

    explicit RideWorld(RideWorldSetup setup);
    ~RideWorld();
    RideWorld(const RideWorld&) = delete;
    RideWorld& operator=(const RideWorld&) = delete;

    GameWorld& game() { return *game_; }
    Main& main();
    const std::filesystem::path& dataFolder() const { return folder_; }

    // Runs to the waiting start overlay: the level loaded and set up, the clock not running.
    // A level ridden before starts again from the very start, as the restart button does.
    // False when the level did not get there (a missing scene, a dialog in the way).
    bool toStart();
    // Holds `held` for `seconds` of frames before the first tap (a charged start when the
    // throttle is among them), then taps: the clock runs from the next frame.
    void start(const BikeControls& held = {}, float seconds = 0.0f);

    // After a crash: presses the crash panel's retry, which rides on from the last checkpoint
    // reached (from the start when none was), and runs to the waiting start overlay.
    bool retryFromCheckpoint();
    // Rides the started ride until it ends or `maxSeconds` of ride time have gone, the controls
    // of every frame from `controlsAt` (given the ride time), `afterFrame` told after each.
    RideEnd ride(const std::function<BikeControls(float)>& controlsAt, float maxSeconds,
                 const std::function<void()>& afterFrame = {});

private:
    RideWorldSetup setup_;
    std::filesystem::path folder_;
    bool ownsFolder_ = false;
    std::unique_ptr<engine::FileStorage> files_;
    std::unique_ptr<engine::Preferences> preferences_;
    std::unique_ptr<GameWorld> game_;
    bool ridden_ = false;
    bool bikeGiven_ = false;
};

// True when `levelId` names a level of the catalogue (a player can pick it).
bool isCatalogueLevel(const std::string& levelId);

}  // namespace Trelvex::levelsource
