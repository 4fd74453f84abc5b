/*
 * Runs the game in-process so that a level can be ridden by supplied controls and the outcome read
 * back. The constructor prepares a data folder, builds the game on it and picks the level. After
 * that, toStart brings the game to a playable state, start holds one set of controls, and ride
 * asks for new controls before each frame until the level ends or time runs out. The same game
 * serves repeated rides, through toStart again or retryFromCheckpoint.
 */
#include "tools/levelsource/RideWorld.h"

#include <system_error>

#include "engine/platform/DataFolder.h"
#include "game/bike/Bike.h"
#include "game/core/GameWorld.h"
#include "game/core/LevelRun.h"
#include "game/data/Catalogue.h"
#include "game/data/LevelIds.h"
#include "game/data/PlayerData.h"
#include "game/input/ControlInput.h"

namespace Trelvex::levelsource {

// The id is split into numbers and built up again, and must come back identical, so another
// spelling of the same level is refused. Star times must exist for it too.
bool isCatalogueLevel(const std::string& levelId) {
    const auto ids = InferRegionAndLevelNrFromLevelId(levelId);
    if (ids.regionNr < 1 || ids.levelNr < 1) {
        return false;
    }
    const PlayerLevel::Type type = inferTypeFromLevelId(levelId);
    const std::optional<std::string> canonical = getRecordingId(type, ids.regionNr, ids.levelNr);
    return canonical && *canonical == levelId &&
           Catalogue::starTimes(type, ids.regionNr, ids.levelNr).has_value();
}

RideWorld::RideWorld(RideWorldSetup setup) : setup_(std::move(setup)) {
    folder_ = setup_.dataFolder;
    if (folder_.empty()) {
        // A game is built for every ride of the bot: the disk's journal would cost more than
        // the ride.
        folder_ = engine::makeTemporaryDataFolder("trelvex-ride", true);
        // Decides both the storage's throwaway mode and whether the destructor deletes the folder;
        // a folder named by the caller is left in place.
        ownsFolder_ = true;
        if (!setup_.saveToCopy.empty()) {
            std::error_code ignored;
            std::filesystem::copy(setup_.saveToCopy, folder_,
                                  std::filesystem::copy_options::recursive |
                                      std::filesystem::copy_options::overwrite_existing,
                                  ignored);
            // A save copied from a read-only place stays writable for the start-up's test.
            for (const auto& entry : std::filesystem::directory_iterator(folder_, ignored)) {
                std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_write,
                                             std::filesystem::perm_options::add, ignored);
            }
        }
    }
    // Storage, preferences and game are built in this order because each takes a reference or
    // pointer to what came before.
    files_ = std::make_unique<engine::FileStorage>(folder_);
    files_->setThrowaway(ownsFolder_);
    preferences_ = std::make_unique<engine::Preferences>(*files_);

    GameWorldSetup world;
    world.contentFolder = setup_.content;
    world.frameLength = kFrameLength;
    world.showsCosmetics = setup_.showsCosmetics;
    world.sceneFiles = setup_.sceneFiles;
    world.main.storage = files_.get();
    world.main.preferences = preferences_.get();
    game_ = std::make_unique<GameWorld>(std::move(world));
    Main& m = game_->main();
    // A scored ride of a level outside the catalogue falls back to the developer scene.
    if (setup_.scored && isCatalogueLevel(setup_.levelId)) {
        m.setStartLevel(setup_.levelId);
    } else {
        m.setDeveloperScene(setup_.levelId);
    }
    // The rides' own controls stand in for the player's hands.
    m.controlInput().keysDriveTheBike = false;
    m.ride().mutableSetup().recordsRewinds = setup_.recordsRewinds;
}

// Tears down in reverse order of building, so the game goes before the storage it points to, and
// the folder is removed last.
RideWorld::~RideWorld() {
    game_.reset();
    preferences_.reset();
    files_.reset();
    if (ownsFolder_) {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
}

Main& RideWorld::main() {
    return game_->main();
}

bool RideWorld::toStart() {
    Main& m = main();
    if (ridden_) {
        // Cleared before the reset so that a repeated ride begins at the level's start.
        m.ride().restartingFromCheckpoint = false;
        m.ChangeStateTo(State::Reset);
    }
    ridden_ = true;
    if (setup_.bike && !bikeGiven_) {
        // The data is loaded and merged with the catalogue once the start-up is over; the
        // bike is read when the ride is set up, some frames later.
        game_->runUntil([&] { return m.state() != State::Init && m.playerData() != nullptr; }, 600);
        if (PlayerData* data = m.playerData()) {
            if (PlayerBike* bike = data->GetBike(setup_.bike->id)) {
                bike->locked(false);
                // The steps are indexed by the part's enum value, so their order must follow
                // BikePart.
                for (const BikePart part : BIKE_PARTS) {
                    bike->upgrades(part) = setup_.bike->steps[static_cast<int>(part)];
                }
                data->selectedBikeId(setup_.bike->id);
            }
        }
        bikeGiven_ = true;
    }
    // Waits until no state change is pending either; the wait is bounded, hence the second test
    // for the result.
    game_->runUntil(
        [&] { return m.state() == State::Game && m.gameInitialized() && !m.stateChanged(); }, 600);
    return m.state() == State::Game && m.gameInitialized();
}

bool RideWorld::retryFromCheckpoint() {
    Main& m = main();
    m.OnButtonDown("InGameRetryFromCheckpointBtn");
    m.OnButtonUp("InGameRetryFromCheckpointBtn");
    // One frame lets the press take effect; if the state were still Game, the wait below could end
    // at once.
    game_->runFrame();
    game_->runUntil(
        [&] { return m.state() == State::Game && m.gameInitialized() && !m.stateChanged(); }, 600);
    return m.state() == State::Game && m.gameInitialized();
}

void RideWorld::start(const BikeControls& held, float seconds) {
    Main& m = main();
    m.bikeControls() = held;
    // A partial frame is rounded up: with frames of 0.25, 0.6 seconds runs at t = 0, 0.25 and 0.5,
    // three frames. The small margin keeps rounding in the sum from adding a frame.
    for (double t = 0.0; t + 1e-9 < seconds; t += kFrameLength) {
        game_->runFrame();
    }
    m.setGameFirstTapHappened(true);
}

RideEnd RideWorld::ride(const std::function<BikeControls(float)>& controlsAt, float maxSeconds,
                        const std::function<void()>& afterFrame) {
    Main& m = main();
    LevelRun& run = m.ride();
    RideEnd end;
    // Stops as soon as a change is pending, so time and position are read below before the next
    // state is entered.
    while (m.state() == State::Game && !m.stateChanged() && run.LevelTime < maxSeconds) {
        m.bikeControls() = controlsAt(run.LevelTime);
        game_->runFrame();
        ++end.frames;
        if (afterFrame) {
            afterFrame();
        }
    }
    end.time = run.LevelTime;
    if (const Bike* bike = run.bike()) {
        end.at = bike->transform().position();
        end.rotation = bike->transform().localEulerZ();
    }
    game_->runFrame();  // the enter step of the end
    // Read only after the extra frame, which frames does not count. Any state other than the two
    // named is reported as Timeout.
    end.kind = m.state() == State::LevelFinished ? RideEnd::Kind::Finished
               : m.state() == State::GameOver    ? RideEnd::Kind::Crashed
                                                 : RideEnd::Kind::Timeout;
    return end;
}

}  // namespace Trelvex::levelsource
