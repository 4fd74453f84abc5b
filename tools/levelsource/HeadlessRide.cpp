/*
 * Runs a level's rides without a player and turns each into a RideOutcome. The constructor just
 * stores a setup; ride() and throttleCrashes() build a RideWorld from it, take it to the start
 * line with toStart(), let it go with start() and then ride it to its end. Controls come in
 * segments of equal length, either fixed or chosen by a steer callback during the ride. The last
 * world stays alive until the next ride replaces it, while the counts of games built and set-up
 * seconds add up over the object's life.
 */
#include "tools/levelsource/HeadlessRide.h"

#include <algorithm>
#include <chrono>

#include "game/bike/Bike.h"
#include "game/core/GameWorld.h"
#include "game/core/LevelRun.h"
#include "game/input/ControlInput.h"
#include "tools/levelsource/RideWorld.h"

namespace Trelvex::levelsource {

HeadlessRide::HeadlessRide(std::filesystem::path content, std::string levelId,
                           std::shared_ptr<engine::SceneFileCache> sceneFiles,
                           std::filesystem::path save, std::optional<RiderBike> bike) {
    // The player's ride, unscored: a finish is neither scored nor saved, nobody sees the
    // frames and the bot never winds a ride back — none of which a ride can feel.
    RideWorldSetup setup;
    setup.content = std::move(content);
    setup.levelId = std::move(levelId);
    setup.saveToCopy = std::move(save);
    setup.bike = bike;
    setup.scored = false;
    setup.showsCosmetics = false;
    setup.recordsRewinds = false;
    setup.sceneFiles = std::move(sceneFiles);
    // Each world is built from this same setup, so it must stay unchanged between rides.
    setup_ = std::make_unique<RideWorldSetup>(std::move(setup));
}

HeadlessRide::~HeadlessRide() = default;

// Works on a copy, so the caller's controls stay as they are; the empty Steer leaves every choice
// as given.
RideOutcome HeadlessRide::ride(const std::vector<BikeControls>& controls, float segmentSeconds,
                               float maxSeconds) {
    std::vector<BikeControls> fixed = controls;
    return ride(fixed, segmentSeconds, maxSeconds, Steer());
}

// Writes what steer chooses into the caller's controls, so afterwards the list holds the ride as
// it was ridden.
RideOutcome HeadlessRide::ride(std::vector<BikeControls>& controls, float segmentSeconds,
                               float maxSeconds, const Steer& steer) {
    RideOutcome out;
    // Every ride in a game of its own, as a player's first ride after starting the game: a
    // restart inside one game does not ride the same (the physics world keeps its history).
    const auto settingUp = std::chrono::steady_clock::now();
    world_.reset();
    world_ = std::make_unique<RideWorld>(*setup_);
    ++gamesBuilt_;
    LevelRun& run = world_->main().ride();
    const bool started = world_->toStart();
    setUpSeconds_ +=
        std::chrono::duration<double>(std::chrono::steady_clock::now() - settingUp).count();
    if (!started) {
        return out;
    }
    world_->start(controls.empty() ? BikeControls() : controls.front(), heldBeforeStart_);
    // The largest size_t, which no segment reaches, so segment 0 is steered too.
    size_t steered = static_cast<size_t>(-1);  // the last segment steer chose for
    auto controlsAt = [&](float time) {
        if (controls.empty()) {
            return BikeControls();
        }
        // Segments of 0.1 s put time 0.25 in segment 2. A time below zero counts as 0, and past
        // the end the last entry is held.
        const auto segment = std::min(static_cast<size_t>(std::max(0.0f, time) / segmentSeconds),
                                      controls.size() - 1);
        const Bike* bike = run.bike();
        // Asks steer once per segment, at the first call that finds a bike; later calls in that
        // segment reuse the stored answer.
        if (steer && segment != steered && bike != nullptr && bike->BikeBody != nullptr) {
            steered = segment;
            controls[segment] =
                steer({time, bike->BikeBody->rotation(), bike->BikeBody->angularVelocity()});
        }
        return controls[segment];
    };
    const RideEnd end = world_->ride(controlsAt, maxSeconds, [&] {
        if (const Bike* bike = run.bike()) {
            // Keeps the furthest point, so rolling back does not take progress away.
            out.progress = std::max(out.progress, bike->transform().position().x);
        }
    });
    out.time = end.time;
    out.frames = end.frames;
    out.checkpoints = run.checkpointsReached;
    switch (end.kind) {
        case RideEnd::Kind::Finished:
            out.kind = RideOutcome::Kind::Finished;
            if (run.newRecording) {
                out.recording = *run.newRecording;
                // The time is set first because the finish sample below is stamped with it.
                out.recording->SetTime(out.time);
                // The finish sample, where a ghost of this ride stops.
                out.recording->AddStep(out.recording->GetTime(), end.at.x, end.at.y, end.rotation,
                                       false);
            }
            break;
        case RideEnd::Kind::Crashed:
            out.kind = RideOutcome::Kind::Crashed;
            break;
        case RideEnd::Kind::Timeout:
            out.kind = RideOutcome::Kind::Timeout;
            break;
    }
    return out;
}

// Counts crashes in one game, going on from the last checkpoint after each. Two crashes and then a
// finish return 2. A level that does not load, a ride out of time or a failed retry returns most,
// the same as reaching the limit.
int HeadlessRide::throttleCrashes(int most, float maxSeconds) {
    world_.reset();
    world_ = std::make_unique<RideWorld>(*setup_);
    ++gamesBuilt_;
    if (!world_->toStart()) {
        return most;
    }
    BikeControls throttle;
    throttle.bikeSpeedUp = true;
    world_->start();
    for (int crashes = 0; crashes < most; ++crashes) {
        const RideEnd end = world_->ride([&](float) { return throttle; }, maxSeconds);
        if (end.kind != RideEnd::Kind::Crashed) {
            return end.kind == RideEnd::Kind::Finished ? crashes : most;
        }
        // After the last crash that counts there is no further ride, so no retry is made.
        if (crashes + 1 == most || !world_->retryFromCheckpoint()) {
            break;
        }
        world_->start();
    }
    return most;
}

}  // namespace Trelvex::levelsource
