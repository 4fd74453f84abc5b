#pragma once
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Math.h"
#include "game/bike/Bike.h"
#include "game/bike/RideSetup.h"
#include "game/core/GameEnums.h"
#include "game/core/LevelResults.h"
#include "game/data/PlayerDecoration.h"
#include "game/ghosts/GhostBike.h"
#include "game/ghosts/RideRecorder.h"
#include "game/input/BikeControls.h"
#include "game/rewind/Rewinder.h"

namespace engine {
class Collider2D;
class Time;
class World;
class PhysicsSystem;
class SceneLibrary;
}  // namespace engine

namespace Trelvex {

class Character;
class GameOverDetector;
class PlayerData;
class PlayerDataRecordings;
class Sounds;

// The ride's fields and steps: removing the previous level, loading the level scene, the bike,
// rider and ghost, the clock, the controls, the recording, checkpoints, the crash and the
// scoring of the goal. It has no state of its own: the controller's states Reset, LoadLevel,
// Game, LevelFinished and GameOver call its steps, and it reports back through its hooks.
class LevelRun final {
public:
    struct Setup {
        engine::World* world = nullptr;
        engine::SceneLibrary* library = nullptr;
        PlayerData* data = nullptr;
        PlayerDataRecordings* steps = nullptr;
        // Saves the player data with the recording steps; none = nothing is written.
        std::function<void()> save;
        // Shows an error dialog with a localisation key ("level_load_failed").
        std::function<void(const std::string&)> errorDialog;
        // Sets the game's time scale (and the physics step with it).
        std::function<void(float)> setTimeScale;
        // The game's sounds; none = a silent ride.
        Sounds* sounds = nullptr;
        // Uniform numbers in [0, 1) for the roar and grunt choices.
        std::function<float()> random;
        // The template the bike and rider come from.
        std::string bikeTemplate = "BikeAndRider";
        HighscoreType highscoreType = HighscoreType::TimeLocal;
        // The opponent's recording in a competition (none = the own one).
        const Recording* competitionRecording = nullptr;
        // The cached event of an event ride (highscore type Event).
        std::optional<EventFinishInput> event;
        // A developer ride of a scene outside the catalogue: nothing is scored or saved.
        bool developerRide = false;
        // The rewinders record every frame so that a crash can be wound back; a ride nobody
        // winds back (the level checker's bot rides) spares the work.
        bool recordsRewinds = true;
        // Whether the controller is in Game (checkpoints count only there).
        std::function<bool()> inGame;
        // The game-over detector's and the rider's report of what they touched.
        std::function<void(engine::Collider2D*)> onGameOverDetected;
        // An error text shown for a few seconds in the short-message overlay.
        std::function<void(const std::string&, float seconds)> shortMessage;
        // A new bike and rider: the controller wires its callbacks, the camera and the sounds.
        std::function<void(Bike&, Character*)> onBikeCreated;
    };

    static constexpr float RECORDING_THRESHOLD = 0.2f;
    // The ghosts beside the main one for watching a whole list (the global top ten).
    static constexpr int WATCH_EXTRA_GHOSTS = 9;
    // Where a fresh bike is put, relative to the level's start.
    static constexpr engine::Vec3 BIKE_START{0.668f, 1.2f, 0.0f};
    // Where the bike waits between rides.
    static constexpr engine::Vec3 PARKED{0.0f, 1.2f, 0.0f};

    void configure(Setup setup);
    const Setup& setup() const { return setup_; }
    Setup& mutableSetup() { return setup_; }

    // --- controls, written by the input each frame ---
    BikeControls controls;
    bool gamePaused = false;
    // The developers' panel rides every bike with these values for all four stats (0 to 1)
    // until the game is closed; none = the bike's own.
    std::optional<float> bikeValuesOverride;
    // Raised by the bike when it passes a checkpoint (only in Game).
    void onCheckpointReached(TriggerInLevel& trigger);

    // --- the ride ---
    float LevelTime = 0.0f;
    int rewindTime = 0;
    float FixedLevelTime() const { return ghost_.clock(); }
    // The stunt the bike reported, shown once by the in-game screen.
    std::optional<Bike::Stunt> inGamePerformedStunt;
    bool gameFirstTapHappened = false;
    bool gameWasPaused = false;
    float gameTimeScaleBeforePause = 1.0f;
    float targetTimeScale = 0.85f;
    bool gameInitialized = false;
    std::optional<engine::Vec3> lastCheckpointPos;
    float lastCheckpointTime = 0.0f;
    int lastCheckpointRewindTime = 0;
    Bike::CheckpointState lastCheckpointBikeState;
    bool restartingFromCheckpoint = false;
    int checkpointsReached = 0;
    std::optional<Recording> newRecording;
    const Recording* oldRecording = nullptr;
    std::string levelId() const { return levelId_; }
    // The id the ride is recorded under: the level id, or the event's recording id.
    std::string recordingId() const;
    // The player's level of this ride (the selection moves on at the goal).
    PlayerLevel* rideLevel() const { return rideLevel_; }
    engine::GameObject* currentLevelGameObject() const { return level_.get(); }

    Bike* bike() const { return bike_.get(); }
    Character* rider() const { return rider_.get(); }
    GhostBike* ghostBike() const { return ghostBike_.get(); }
    // The extra ghosts of watch mode, in order.
    std::vector<GhostBike*> ghostBikes() const;
    const GhostRide& ghost() const { return ghost_; }
    const LevelFinishResult& result() const { return result_; }
    const EventFinishResult& eventResult() const { return eventResult_; }
    int gameOverReports() const { return gameOverReports_; }
    void countGameOverReport() { ++gameOverReports_; }
    // Every rewinder of the level and the bike, initialised with the run's pools.
    void initAllRewinders();
    const std::vector<engine::Handle<Rewinder>>& rewinders() const { return rewinders_; }
    // Puts every recorded object back to the moment nearest to the ride time (ms).
    void RestoreRewinders(int timeInMillisec);
    int recordedFramesForTesting() const { return recordedFrames_; }

    // --- rewinding (game/core/MainRewindRide.cpp) ---
    RideRecorder& recorder() { return recorder_; }
    // The ghost's clock set and the ghost placed there, without advancing.
    void placeGhostAt(float fixedLevelTime);
    // The recorded window (ride ms): the first and the last record of the first rewinder.
    std::optional<std::pair<int, int>> rewindWindow() const;
    void removeAllRewinderRecordsAfter(int timeInMillisec);
    // Everything after the moment the ride goes on from: the rewinders' records and the
    // recording's steps after LevelTime.
    void discardAfterRewindTarget();
    // Game is entered again after a rewind: the ride carries on where it was restored, with
    // the crash forgotten.
    void ResumeAfterRewind();
    // Where the rider's crash sensor was when the ride ended; none before a crash.
    std::optional<engine::Vec2> crashContact() const { return crashContact_; }
    // The recorded moments of the window (ride ms), oldest first; empty without records.
    std::vector<int> rewindRecordTimes() const;
    // As the world stands now: the bike within RESUME_UPRIGHT_DEGREES of the ground it last
    // had both tyres on and turning slower than RESUME_TURN_DEGREES_PER_SECOND (not on its way
    // over), and the rider's crash sensor at least RESUME_CLEARANCE away from the crash's
    // contact.
    bool uprightAndClearOfCrash() const;
    static constexpr float RESUME_UPRIGHT_DEGREES = 12.0f;
    static constexpr float RESUME_TURN_DEGREES_PER_SECOND = 45.0f;
    static constexpr float RESUME_CLEARANCE = 2.0f;

    // --- the steps the controller's states call ---
    // The level id of the player's selection (career or crazy), if any.
    std::optional<std::string> selectedLevelId() const;
    void ResetStep();
    void LoadLevelEnter(std::string levelId);
    // True once the level's root is found (then Game follows); false while it waits or after
    // the load error was shown.
    bool LoadLevelFrame();
    void GameEnter();
    void GameFrame();
    void GameExit();
    void LevelFinishedEnter();
    void GameOverEnter();
    // One physics step of the ghost (advancing its clock when asked).
    void GhostStep(bool increaseClock);
    // A replay instead of a ride: the player's bike and rider stand hidden without physics
    // (spawned first when no ride came before).
    void WatchEnter();

private:
    engine::World& world() const { return *setup_.world; }
    const engine::Time& time() const;
    void spawnBike(engine::Vec3 at);
    // Puts the bike-and-rider root at a place with the frame upright where the template has it.
    void placeBike(engine::Vec3 rootAt);
    void reportGameOver(engine::Collider2D* other);
    // The hats the rider wears (none until the hat store exists).
    std::vector<PlayerDecoration> equippedDecorations() const;
    // Seats a still copy of the rider on the ghost; false without a rider to copy.
    bool addGhostRider(engine::GameObject& ghostRoot, GhostBike& ghost);
    void updateEngineSound();
    // Before the clock runs the bike stands braked; throttle and brake held together charge
    // the start all the same, and letting go before the start drops the charge.
    void chargeBeforeStart(Bike& bike);
    float randomValue() const;
    void ensureDetectorAndGhost();
    BikePose bikePose() const;

    Setup setup_;
    PlayerLevel* rideLevel_ = nullptr;
    bool firstFrameAfterLevelLoad_ = false;
    std::string levelId_;
    engine::Handle<engine::GameObject> level_;
    engine::Handle<engine::GameObject> bikeRoot_;
    engine::Handle<Bike> bike_;
    engine::Vec3 frameStartLocal_{};
    engine::Handle<Character> rider_;
    engine::Handle<GameOverDetector> detector_;
    engine::Handle<GhostBike> ghostBike_;
    std::vector<engine::Handle<GhostBike>> ghostBikes_;
    RideRecorder recorder_{RECORDING_THRESHOLD};
    GhostRide ghost_;
    LevelFinishResult result_;
    EventFinishResult eventResult_;
    int gameOverReports_ = 0;
    // The engine loop that is playing (a Sounds clip number), -1 = none.
    int engineLoop_ = -1;
    RewindRecordPools rewindPools_;
    std::vector<engine::Handle<Rewinder>> rewinders_;
    int recordedFrames_ = 0;
    bool chargingBeforeStart_ = false;
    std::optional<engine::Vec2> crashContact_;
};

}  // namespace Trelvex
