/*
 * Drives one complete game without a screen and turns each ride through a level into a
 * RideOutcome. The constructor builds the game once. Each call to ride() then restarts the level
 * if it was ridden before, waits until play has begun, and runs frame by frame with the controls
 * of the current segment until the game leaves play or the time is up. The rides share that one
 * game, so they must follow one another and can't overlap.
 */
#include "tools/levelsource/HeadlessRide.h"

#include <algorithm>

#include "game/bike/Bike.h"
#include "game/core/GameWorld.h"
#include "game/core/LevelRun.h"
#include "game/input/ControlInput.h"

namespace Trelvex::levelsource {

HeadlessRide::HeadlessRide(std::filesystem::path content, std::string levelId,
                           std::shared_ptr<engine::SceneFileCache> sceneFiles)
    : content_(std::move(content)),
      levelId_(std::move(levelId)),
      sceneFiles_(std::move(sceneFiles)) {
    // The whole game, through its controller, as trelvex-sim rides it. The level rides as a
    // developer scene, so nothing is scored or saved.
    GameWorldSetup setup;
    setup.contentFolder = content_;
    setup.frameLength = kFrameLength;
    setup.showsCosmetics = false;
    setup.sceneFiles = sceneFiles_;
    game_ = std::make_unique<GameWorld>(std::move(setup));
    game_->main().setDeveloperScene(levelId_);
    // ride() sets the bike's controls itself before each frame, so the keys must not be a second
    // source for them.
    game_->main().controlInput().keysDriveTheBike = false;
    // The bot never winds a ride back.
    game_->main().ride().mutableSetup().recordsRewinds = false;
}

// Defined here and not in the header, where GameWorld is only declared: destroying the unique_ptr
// needs the full type.
HeadlessRide::~HeadlessRide() = default;

RideOutcome HeadlessRide::ride(const std::vector<BikeControls>& controls, float segmentSeconds,
                               float maxSeconds) {
    // The other overload may write into its list, so it gets a copy. The empty Steer means that
    // nothing is chosen and the controls are ridden as given.
    std::vector<BikeControls> fixed = controls;
    return ride(fixed, segmentSeconds, maxSeconds, Steer());
}

RideOutcome HeadlessRide::ride(std::vector<BikeControls>& controls, float segmentSeconds,
                               float maxSeconds, const Steer& steer) {
    RideOutcome out;
    if (ridden_) {
        // Every ride from the very start, as a restart from the results does.
        game_->main().ride().restartingFromCheckpoint = false;
        game_->main().ChangeStateTo(State::Reset);
    }
    ridden_ = true;
    GameWorld& game = *game_;
    Main& main = game.main();
    LevelRun& run = main.ride();
    // Waits for a settled start: in play, initialized, and with no change of state still pending.
    game.runUntil(
        [&] {
            return main.state() == State::Game && main.gameInitialized() && !main.stateChanged();
        },
        120);
    // Play never began, so the outcome goes back with its initial kind, LoadFailed.
    if (main.state() != State::Game) {
        return out;
    }
    main.setGameFirstTapHappened(true);
    // The largest size_t equals no segment index, so steer is asked in the very first segment too.
    size_t steered = static_cast<size_t>(-1);  // the last segment steer chose for
    while (main.state() == State::Game && !main.stateChanged() && run.LevelTime < maxSeconds) {
        if (!controls.empty()) {
            // With segments of 0.5 s, a time of 1.3 s falls in segment 2. With four controls, 2.4
            // s would give 4 and is held at 3, the last one. Times below zero count as zero, since
            // a negative float must not be cast to an unsigned type. segmentSeconds must be
            // greater than zero.
            const auto segment =
                std::min(static_cast<size_t>(std::max(0.0f, run.LevelTime) / segmentSeconds),
                         controls.size() - 1);
            const Bike* bike = run.bike();
            // Asks once per segment. While there is no bike yet, steered stays as it was, so the
            // question is put again on the next frame.
            if (steer && segment != steered && bike != nullptr && bike->BikeBody != nullptr) {
                steered = segment;
                controls[segment] = steer(
                    {run.LevelTime, bike->BikeBody->rotation(), bike->BikeBody->angularVelocity()});
            }
            main.bikeControls() = controls[segment];
        }
        game.runFrame();
        ++out.frames;
        if (const Bike* bike = run.bike()) {
            out.progress = std::max(out.progress, bike->transform().position().x);
        }
    }
    // Time and position are taken before the extra frame below, so they describe the moment the
    // ride ended. That frame is not counted in out.frames either.
    out.time = run.LevelTime;
    engine::Vec3 finalAt;
    float finalRotation = 0.0f;
    if (const Bike* bike = run.bike()) {
        finalAt = bike->transform().position();
        finalRotation = bike->transform().localEulerZ();
    }
    game.runFrame();  // the enter step of the end
    out.checkpoints = run.checkpointsReached;
    // The state after the extra frame decides the kind. Anything but a finish or a game over, such
    // as play cut off at maxSeconds, is a Timeout.
    switch (main.state()) {
        case State::LevelFinished:
            out.kind = RideOutcome::Kind::Finished;
            if (run.newRecording) {
                // Copied out, so the outcome keeps its recording when the next ride restarts the
                // level.
                out.recording = *run.newRecording;
                out.recording->SetTime(out.time);
                // The finish sample, where a ghost of this ride stops.
                out.recording->AddStep(out.recording->GetTime(), finalAt.x, finalAt.y,
                                       finalRotation, false);
            }
            break;
        case State::GameOver:
            out.kind = RideOutcome::Kind::Crashed;
            break;
        default:
            out.kind = RideOutcome::Kind::Timeout;
            break;
    }
    return out;
}

}  // namespace Trelvex::levelsource
