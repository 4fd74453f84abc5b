#include "game/core/Main.h"

#include "game/ads/AdProvider.h"

#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "engine/ui/Label.h"
#include "game/core/Config.h"
#include "game/core/LevelResults.h"
#include "game/core/LevelRun.h"
#include "game/core/MainDataDialogs.h"
#include "game/core/MainOnlineState.h"
#include "game/data/PlayerData.h"
#include "game/data/PlayerDataInitialDataCache.h"
#include "game/data/PlayerDataRecordings.h"
#include "game/data/SaveFiles.h"
#include "game/ghosts/WatchReplay.h"
#include "game/input/MainControls.h"
#include "game/level/Cameraman2D.h"
#include "game/server/Server.h"
#include "game/server/ServerHighscoreCache.h"
#include "game/ui/UiRefsDialogTerms.h"
#include "game/ui/UiRefsGame.h"
#include "game/util/EngineVariables.h"

namespace Trelvex {
namespace {
constexpr size_t kDebugConsoleLines = 30;
}

Main::Main(MainSetup setup)
    : setup_(std::move(setup)),
      random_(setup_.seed),
      dialogs_(setup_.texts),
      ride_(std::make_unique<LevelRun>()),
      watch_(std::make_unique<WatchReplay>()) {}

Main::~Main() = default;

void Main::OnDestroy() {
    if (world().subsystem<Localization>() == &setup_.texts) {
        world().setSubsystem<Localization>(nullptr);
    }
}

void Main::Awake() {
    // Other scene objects find the controller through this shared reference.
    setup_.variables->get<engine::Handle<engine::GameObject>>(MAIN_OBJECT_REF)->Value =
        engine::Handle<engine::GameObject>(&gameObject());
    // Level pieces that show texts (tutorial signs) find the game's table through the world.
    world().setSubsystem<Localization>(&setup_.texts);
    // The log is debug output: quiet unless this is a debug or logging build.
    engine::Log::setEnabled(setup_.settings.DEBUG || setup_.settings.LOG);
    delayed_ = std::make_unique<DelayedExecutions>(world().scheduler(), random_);
    if (setup_.mixer != nullptr) {
        sounds_ = std::make_unique<Sounds>(*setup_.mixer);
    }
    // The screens are there with the controller (one main scene); a new player accepts the
    // terms first.
    wireScreens();
    wireTermsDialog();
}

void Main::Start() {
    // Also reads the physics step length at time scale 1.
    updateTimeScale(Config::MENU_TIMESCALE);
    if (sounds_) {
        sounds_->Start();
    }
    findScreens();
    cameraman_.reset(world().findObjectOfType<Cameraman2D>(true));
    wireRideScreen();
    setupRide();
    setupServer();
    ChangeStateTo(State::Init);
    // A reset puts the game camera back here.
    if (const auto* camera = world().findObjectOfType<engine::Camera>()) {
        initialCameraPosition = camera->transform().position();
    }
}

void Main::ChangeStateTo(State state) {
    previousState_ = State_;
    State_ = state;
    stateChanged_ = true;
}

void Main::Update() {
    // The online client's finished requests, on the main thread between frames.
    if (server_) {
        server_->drainCompletions();
    }
    updateAds(world().time().unscaledDeltaTime());
    updateOutOfCoinsDialog();
    updateLogic();
    updateDialogs();
    updateInputHighlights();
    updateStateMachine();
    InputUpdate();
    if (sounds_) {
        sounds_->Update(world().time().deltaTime());
    }
}

void Main::updateStateMachine() {
    const bool enter = stateChanged_;
    stateChanged_ = false;
    if (enter) {
        callStateFunction(previousState_, false, true);
    }
    // A change made by the function below is taken up by the next frame.
    callStateFunction(State_, enter, false);
}

void Main::callStateFunction(State state, bool enter, bool exit) {
    if (state == State::None) {
        return;
    }
    if (stateStepListener_) {
        stateStepListener_(state, enter, exit);
    }
    switch (state) {
        case State::None:
            break;
        case State::Init:
            updateInit(enter, exit);
            break;
        case State::Menu:
            updateMenu(enter, exit);
            break;
        case State::Reset:
            updateReset(enter, exit);
            break;
        case State::LoadLevel:
            updateLoadLevel(enter, exit);
            break;
        case State::Game:
            updateGame(enter, exit);
            break;
        case State::LevelFinished:
            updateLevelFinished(enter, exit);
            break;
        case State::GameOver:
            updateGameOver(enter, exit);
            break;
        case State::Watch:
            updateWatch(enter, exit);
            break;
        case State::GameRewind:
            updateGameRewind(enter, exit);
            break;
    }
}

void Main::FixedUpdate() {
    if (State_ == State::Watch) {
        updateWatchPhysicsStep();
    } else if (State_ == State::GameOver ||
               (State_ == State::Game && gameInitialized() && gameFirstTapHappened())) {
        updateGhostInGame(true);
    }
}

void Main::updateLogic() {
    if (!playerDataSanityCheckPassed) {
        return;
    }
    updateCoins();
    PlayerData* data = playerData();
    if (data != nullptr) {
        updateLevels(*data);
    }
    // The stores refresh their own offers with their screens; the in-game screen's retry
    // advert is offered while one is there and the session has not shown too many.
    if (UiRefsGame* screen = inGameScreen(); screen != nullptr && screen->isShown()) {
        ShowRetryAds =
            data != nullptr && ads().IsRewardedAdAvailable() &&
            data->adsShownForRetriesInThisSession < Config::ADS_MAX_RETRY_VIDEOS_PER_SESSION;
        screen->ShowRetryAds = ShowRetryAds;
    }
}

void Main::updateTimeScale(float newTimeScale) {
    engine::Time& time = world().time();
    if (defaultFixedDeltaTime_ < 0.0f) {
        defaultFixedDeltaTime_ = time.fixedDeltaTime();
    }
    time.setTimeScale(newTimeScale);
    if (newTimeScale > 0.01f) {
        time.setFixedDeltaTime(defaultFixedDeltaTime_ * newTimeScale);
    }
}

engine::TaskId Main::ExecuteDelayed(std::function<void()> delegateFunc, float delayInSeconds) {
    if (!delegateFunc) {
        return engine::kNoTask;
    }
    return world().scheduler().delay(delayInSeconds, std::move(delegateFunc),
                                     engine::TimeBase::Scaled, this);
}

void Main::QuitGame() {
    engine::Log::info("Main.QuitGame");
    if (setup_.quit) {
        setup_.quit();
    }
}

void Main::DebugConsoleLog(std::string_view text) {
    if (!setup_.settings.DEBUG) {
        return;
    }
    engine::Log::debug(text);
    debugConsoleLines_.emplace_back(text);
    while (debugConsoleLines_.size() > kDebugConsoleLines) {
        debugConsoleLines_.pop_front();
    }
    if (debugConsoleLabel_) {
        std::string all;
        for (const auto& line : debugConsoleLines_) all += line + "\n";
        debugConsoleLabel_->setText(std::move(all));
    }
}

void Main::setDebugConsoleLabel(engine::Label* label) {
    debugConsoleLabel_.reset(label);
    if (label != nullptr) {
        label->setRichText(false);  // log text is shown as it is
        label->gameObject().setActive(setup_.settings.DEBUG);
    }
}

void Main::OnApplicationPause(bool pauseStatus) {
    if (pauseStatus) {
        // A ride left for another window or tab waits under its pause panel for the player.
        const bool riding = State_ == State::Game || State_ == State::GameOver;
        if (ride_ != nullptr && riding && !stateChanged_) {
            ride_->gamePaused = true;
        }
        return;
    }
    // The platform reports a resume right after launch too; pingServer ignores count 0.
    pingServer(_applicationResumes);
    ++_applicationResumes;
}

}  // namespace Trelvex
