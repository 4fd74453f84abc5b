#include "engine/platform/Log.h"
#include "game/core/LevelRun.h"
#include "game/core/Main.h"

namespace Trelvex {

void Main::setLevelRun(LevelRun* run) {
    levelRun_.reset(run);
    if (run == nullptr) {
        return;
    }
    run->drivenByController = true;
    // The ride's time scale goes through the controller, which keeps the physics step with it;
    // its load error becomes the controller's error dialog.
    LevelRun::Setup setup = run->setup();
    setup.setTimeScale = [this](float scale) { updateTimeScale(scale); };
    setup.errorDialog = [this](const std::string& key) { ScheduleErrorDialog(key); };
    setup.sounds = sounds();
    setup.random = [this] { return static_cast<float>(random().value()); };
    run->configure(std::move(setup));
    wireLevelRun();
    run->onRideEnded = [this](bool goal) { OnGameOverDetected(goal); };
}

LevelRun* Main::levelRun() const {
    return levelRun_.get();
}

void Main::OnGameOverDetected(bool goal) {
    if (State_ != State::Game) {
        return;
    }
    ChangeStateTo(goal ? State::LevelFinished : State::GameOver);
}

}  // namespace Trelvex
