#include "tools/levelsource/HeadlessRide.h"

#include <algorithm>

#include "game/bike/Bike.h"
#include "game/core/RideWorld.h"

namespace Trelvex::levelsource {

HeadlessRide::HeadlessRide(std::filesystem::path content, std::string levelId)
    : content_(std::move(content)), levelId_(std::move(levelId)) {}

RideOutcome HeadlessRide::ride(const std::vector<BikeControls>& controls, float segmentSeconds,
                               float maxSeconds) const {
    RideOutcome out;
    // A fresh world per ride: the same start every time, so a control sequence always gives
    // the same ride.
    RideWorld world(content_, kFrameLength);
    LevelRun& run = *world.run;
    LevelRun::Setup setup;
    setup.library = world.library.get();
    setup.setTimeScale = [&world](float s) { world.setTimeScale(s); };
    setup.random = [] { return 0.5f; };
    run.configure(setup);
    run.StartRide(levelId_);
    for (int i = 0; i < 20 && !(run.phase() == LevelRun::Phase::Game && run.gameInitialized); ++i) {
        world.loop.runFrame();
    }
    if (run.phase() != LevelRun::Phase::Game) {
        return out;
    }
    run.FirstTap();
    while (run.phase() == LevelRun::Phase::Game && run.LevelTime < maxSeconds) {
        if (!controls.empty()) {
            const auto segment =
                static_cast<size_t>(std::max(0.0f, run.LevelTime) / segmentSeconds);
            run.controls = controls[std::min(segment, controls.size() - 1)];
        }
        world.loop.runFrame();
        ++out.frames;
        if (const Bike* bike = run.bike()) {
            out.progress = std::max(out.progress, bike->transform().position().x);
        }
    }
    out.time = run.LevelTime;
    engine::Vec3 finalAt;
    float finalRotation = 0.0f;
    if (const Bike* bike = run.bike()) {
        finalAt = bike->transform().position();
        finalRotation = bike->transform().localEulerZ();
    }
    world.loop.runFrame();  // the enter step of the end
    out.checkpoints = run.checkpointsReached;
    switch (run.phase()) {
        case LevelRun::Phase::LevelFinished:
            out.kind = RideOutcome::Kind::Finished;
            if (run.newRecording) {
                out.recording = *run.newRecording;
                out.recording->SetTime(out.time);
                // The finish sample, where a ghost of this ride stops.
                out.recording->AddStep(out.recording->GetTime(), finalAt.x, finalAt.y,
                                       finalRotation, false);
            }
            break;
        case LevelRun::Phase::GameOver:
            out.kind = RideOutcome::Kind::Crashed;
            break;
        default:
            out.kind = RideOutcome::Kind::Timeout;
            break;
    }
    return out;
}

}  // namespace Trelvex::levelsource
