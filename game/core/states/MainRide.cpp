// The controller's side of a ride: the ride's hooks, the bike's callbacks, the camera and the
// sounds.
#include "engine/physics/Collider2D.h"
#include "engine/platform/Log.h"
#include "engine/scene/World.h"
#include "game/bike/Bike.h"
#include "game/bike/Character.h"
#include "game/core/Config.h"
#include "game/core/LevelRun.h"
#include "game/core/Main.h"
#include "game/level/Cameraman2D.h"
#include "game/level/TriggerInLevel.h"

namespace Trelvex {

// Begins with a copy of the ride's current setup, so fields not assigned here keep their values
// when it is configured again. The hooks capture this and must not be called once the controller
// is gone.
void Main::setupRide() {
    LevelRun::Setup setup = ride_->setup();
    setup.world = &world();
    setup.library = setup_.sceneLibrary;
    setup.setTimeScale = [this](float scale) { updateTimeScale(scale); };
    setup.errorDialog = [this](const std::string& key) { ScheduleErrorDialog(key); };
    setup.sounds = sounds();
    setup.random = [this] { return static_cast<float>(random().value()); };
    // Reads the state at each call, so the ride sees the current state and not the one at set-up.
    setup.inGame = [this] { return State_ == State::Game; };
    setup.onGameOverDetected = [this](engine::Collider2D* other) { OnGameOverDetected(other); };
    setup.onBikeCreated = [this](Bike& bike, Character* rider) { onBikeCreated(bike, rider); };
    setup.shortMessage = [this](const std::string& text, float seconds) {
        ShowShortMessage(text, seconds, true);
    };
    ride_->configure(std::move(setup));
}

// Covers the list of ghosts and the single ghost alike; either may hold null. Without a cameraman
// the ghosts are given a null camera.
void Main::showNamesInGameCamera() {
    engine::Camera* camera = cameraman() != nullptr ? cameraman()->GameCamera : nullptr;
    std::vector<GhostBike*> ghosts = ride_->ghostBikes();
    ghosts.push_back(ride_->ghostBike());
    for (GhostBike* ghost : ghosts) {
        if (ghost != nullptr) {
            ghost->NameCamera = camera;
        }
    }
}

// Connects a new bike to the sounds, the ride and the camera. The callbacks hold a reference to
// the current LevelRun, so that object must live as long as the bike can call them.
void Main::onBikeCreated(Bike& bike, Character* rider) {
    LevelRun& run = *ride_;
    showNamesInGameCamera();
    bike.sounds = sounds();
    bike.InitDelegates(
        [this](const std::string&) {
            if (Sounds* s = sounds()) {
                s->Play(Sounds::Clip::ItemCollected, 0.1f);
            }
        },
        [this, &run](float scale) {
            // The pitch drops at once, while for the time scale only the ride's target is set. The
            // next callback restores both, to 1 and GAME_TIMESCALE.
            if (Sounds* s = sounds()) {
                s->Pitch = 0.7f;
            }
            run.targetTimeScale = scale;
        },
        [this, &run] {
            if (Sounds* s = sounds()) {
                s->Pitch = 1.0f;
            }
            run.targetTimeScale = Config::GAME_TIMESCALE;
        },
        [&run](TriggerInLevel& t) { run.onCheckpointReached(t); },
        [&run](Bike::Stunt stunt) { run.inGamePerformedStunt = stunt; },
        [this](TriggerInLevel& t) {
            if (Cameraman2D* c = cameraman()) {
                // Offset and timer travel together from the trigger; updateReset zeroes both
                // pairs, so no shift carries over into the next level.
                c->AdditionalOffset = t.VectorValue;
                c->AdditionalOffsetTimer = t.FloatValue;
            }
        },
        [this](TriggerInLevel& t) {
            if (Cameraman2D* c = cameraman()) {
                // The zoom is a single number, taken from x alone.
                c->AdditionalZoomOffset = t.VectorValue.x;
                c->AdditionalZoomOffsetTimer = t.FloatValue;
            }
        });
    // The camera is pointed at the new bike and rider here, so it does not go on following an
    // earlier pair.
    if (Cameraman2D* c = cameraman()) {
        c->bike = &bike;
        c->character = rider;
        c->SetObjectToTrack(rider);
    }
}

Cameraman2D* Main::cameraman() const {
    return cameraman_.get();
}

void Main::OnGameOverDetected(engine::Collider2D* other) {
    // The detector and the rider may both report in one step: the first changes the state at
    // once, so the second finds it no longer in Game.
    if (other == nullptr || State_ != State::Game) {
        return;
    }
    // The object's name decides: "Goal" finishes the level, a hit reported on anything else ends
    // the ride.
    ChangeStateTo(other->gameObject().name() == "Goal" ? State::LevelFinished : State::GameOver);
}

// Without a ride this and the tap query answer false, and the setter below does nothing.
bool Main::gameInitialized() const {
    return ride_ && ride_->gameInitialized;
}

bool Main::gameFirstTapHappened() const {
    return ride_ && ride_->gameFirstTapHappened;
}

void Main::setGameFirstTapHappened(bool tapped) {
    if (ride_) {
        ride_->gameFirstTapHappened = tapped;
    }
}

}  // namespace Trelvex
