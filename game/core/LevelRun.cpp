#include "game/core/LevelRun.h"

#include <cmath>

#include "engine/assets/SceneLibrary.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "game/bike/BikeArt.h"
#include "game/bike/Character.h"
#include "game/bike/GameOverDetector.h"
#include "game/core/Config.h"
#include "game/data/Catalogue.h"
#include "game/data/PlayerData.h"
#include "game/level/TriggerInLevel.h"

namespace Trelvex {

namespace {

// Rounds to whole milliseconds, halves to the even neighbour.
int toMilliseconds(float seconds) {
    return static_cast<int>(std::nearbyint(static_cast<double>(seconds) * 1000.0));
}

float wrap360(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    return r < 0.0f ? r + 360.0f : r;
}

}  // namespace

void LevelRun::configure(Setup setup) {
    setup_ = std::move(setup);
}

void LevelRun::StartRide(std::string levelId) {
    levelId_ = std::move(levelId);
    changeTo(Phase::Reset);
}

void LevelRun::changeTo(Phase phase) {
    // Takes effect at once, so a second report in the same step sees the new phase; the
    // enter step runs in the next frame's Update.
    phase_ = phase;
    next_ = phase;
    changed_ = true;
}

void LevelRun::Update() {
    const bool enter = changed_;
    changed_ = false;
    switch (phase_) {
        case Phase::Idle:
            break;
        case Phase::Reset:
            if (enter) {
                enterReset();
            } else {
                changeTo(Phase::LoadLevel);
            }
            break;
        case Phase::LoadLevel:
            if (enter) {
                enterLoadLevel();
            } else {
                updateLoadLevel();
            }
            break;
        case Phase::Game:
            if (enter) {
                enterGame();
            } else {
                updateGame();
            }
            break;
        case Phase::LevelFinished:
            if (enter) {
                exitGame();
                enterLevelFinished();
            }
            break;
        case Phase::GameOver:
            if (enter) {
                exitGame();
                enterGameOver();
            }
            break;
    }
}

void LevelRun::FixedUpdate() {
    if ((phase_ == Phase::Game && gameInitialized && gameFirstTapHappened && !changed_) ||
        phase_ == Phase::GameOver) {
        ghost_.advance(time().fixedDeltaTime(), true);
    }
}

void LevelRun::enterReset() {
    engine::Log::debug("enter Reset");
    if (engine::GameObject* level = level_.get()) {
        world().destroy(*level);
    }
    if (setup_.library != nullptr && !levelId_.empty()) {
        setup_.library->unload(levelId_);
    }
    level_.reset();
    if (Bike* b = bike_.get()) {
        b->Deactivate();
        b->RemoveBoosterFuel(1.0f);
        b->Reset();
    }
    if (GameOverDetector* d = detector_.get()) {
        d->ResetGameOverTrigger();
    }
    gameInitialized = false;
    controls = {};
}

void LevelRun::enterLoadLevel() {
    engine::Log::debug("Loading Level" + levelId_);
    if (levelId_.empty() || setup_.library == nullptr) {
        changeTo(Phase::Idle);
        return;
    }
    setup_.library->load(levelId_);
    firstFrameAfterLevelLoad_ = true;
    if (GhostBike* g = ghostBike_.get()) {
        g->gameObject().setActive(false);
    }
}

void LevelRun::updateLoadLevel() {
    if (!firstFrameAfterLevelLoad_) {
        return;
    }
    firstFrameAfterLevelLoad_ = false;
    level_.reset(world().find("/Level"));
    if (!level_) {
        engine::Log::debug("No '/Level' element after level loading.");
        if (setup_.errorDialog) {
            setup_.errorDialog("level_load_failed");
        }
        return;  // stays here
    }
    changeTo(Phase::Game);
}

void LevelRun::spawnBike(engine::Vec3 at) {
    if (engine::GameObject* old = bikeRoot_.get()) {
        world().destroyImmediate(*old);
    }
    SpawnedBike spawned = Trelvex::spawnBike(*setup_.library, {at.x, at.y}, 1, 0, 0, 0, 0);
    bikeRoot_.reset(spawned.root);
    bike_.reset(spawned.bike);
    rider_.reset(spawned.rider);
    Bike* b = spawned.bike;
    if (b == nullptr) {
        return;
    }
    b->InitDelegates([](const std::string&) {}, [](float) {}, [] {},
                     [this](TriggerInLevel& t) { onCheckpointReached(t); }, [](Bike::Stunt) {},
                     [](TriggerInLevel&) {}, [](TriggerInLevel&) {});
    if (Character* c = spawned.rider) {
        c->onGameOverDetected = [this](engine::Collider2D* other) { OnGameOverDetected(other); };
    }
    ensureDetectorAndGhost();
    if (GameOverDetector* d = detector_.get()) {
        d->SetBike(b);
    }
}

void LevelRun::ensureDetectorAndGhost() {
    if (!detector_) {
        engine::GameObject& o = world().createObject("GameOverDetector");
        o.setLayer(std::string_view("GameOverDetector"));
        o.transform().setPosition({0.0f, 0.0f, 0.0f});
        o.addComponent<engine::Rigidbody2D>().setBodyType(engine::BodyType::Kinematic);
        auto& box = o.addComponent<engine::BoxCollider2D>();
        box.setSize({0.5f, 400.0f});
        box.setTrigger(true);
        auto& d = o.addComponent<GameOverDetector>();
        d.onGameOverDetected = [this](engine::Collider2D* other) { OnGameOverDetected(other); };
        detector_.reset(&d);
    }
    if (!ghostBike_ && bike_) {
        engine::GameObject& o = world().createObject("GhostBike");
        o.transform().setPosition({0.0f, 0.0f, 0.5f});
        const auto art = bikeArt();
        auto addSprite = [&art](engine::GameObject& parent, const char* name, const char* sprite,
                                engine::Vec3 at, int order) -> engine::GameObject& {
            engine::GameObject& child = parent.createChild(name);
            child.transform().setLocalPosition(at);
            auto& r = child.addComponent<engine::SpriteRenderer>();
            r.sprite = bikeSprite(art, sprite);
            r.sortingOrder = order;
            return child;
        };
        Bike* b = bike_.get();
        const engine::Vec3 front =
            b->FrontWheel ? b->FrontWheel->transform().localPosition() : engine::Vec3{};
        const engine::Vec3 back =
            b->BackWheel ? b->BackWheel->transform().localPosition() : engine::Vec3{};
        engine::GameObject& body = o.createChild("Bike");
        addSprite(o, "FrontWheel", "wheel-front-1", front, 2);
        addSprite(o, "BackWheel", "wheel-back-1", back, 2);
        auto& ghost = o.addComponent<GhostBike>();
        for (int nr = 1; nr <= Catalogue::BIKE_COUNT; ++nr) {
            const std::string sprite = "bike-" + std::to_string(nr);
            ghost.GhostSprites.emplace_back(
                &addSprite(body, sprite.c_str(), sprite.c_str(), {}, 3));
        }
        engine::GameObject& flame = addSprite(o, "Booster", "torso", {-5.0f, 2.9f, 0.0f}, 1);
        flame.setActive(false);
        engine::GameObject& label = o.createChild("PlayerNameLbl");
        label.transform().setLocalPosition({0.0f, 7.0f, 0.0f});
        label.addComponent<engine::TextRenderer>();
        ghost.Awake();  // the parts above were added after it first looked for them
        o.setActive(false);
        ghostBike_.reset(&ghost);
    }
}

void LevelRun::enterGame() {
    engine::Log::debug("Enter Game");
    gameFirstTapHappened = false;
    gamePaused = false;
    gameWasPaused = false;
    if (setup_.setTimeScale) {
        setup_.setTimeScale(Config::GAME_TIMESCALE);
    }
    targetTimeScale = Config::GAME_TIMESCALE;

    if (restartingFromCheckpoint && lastCheckpointPos && bike_) {
        engine::Log::debug("checkpoint restart: " + std::to_string(LevelTime) + " / " +
                           std::to_string(lastCheckpointTime));
        LevelTime = lastCheckpointTime;
        rewindTime = lastCheckpointRewindTime;
        // The bike stands at the checkpoint, still, with the fuel it had there.
        spawnBike(*lastCheckpointPos);
    } else {
        engine::Log::debug("restart: " + std::to_string(LevelTime));
        restartingFromCheckpoint = false;
        LevelTime = 0.0f;
        rewindTime = 0;
        lastCheckpointPos.reset();
        lastCheckpointTime = 0.0f;
        lastCheckpointRewindTime = 0;
        checkpointsReached = 0;
        spawnBike(BIKE_START);
    }
    Bike* b = bike_.get();
    if (b == nullptr) {
        engine::Log::warning("No bike in the template " + setup_.bikeTemplate);
        changeTo(Phase::Idle);
        return;
    }
    if (setup_.data != nullptr) {
        if (const PlayerBike* selected = setup_.data->GetBike(setup_.data->sbi)) {
            const BikeFactors f = bikeFactors(*selected);
            b->SetBikeValues(f.topSpeed, f.acceleration, f.handling, f.boost);
        }
        b->SetBikeNr(setup_.data->sbi);
    }
    b->Activate();
    b->Reset();
    b->EnablePhysics();
    if (Character* c = rider_.get()) {
        c->GameOverTriggered = false;
    }
    if (GameOverDetector* d = detector_.get()) {
        d->ResetGameOverTrigger();
    }
    if (restartingFromCheckpoint) {
        b->SetCheckpointState(lastCheckpointBikeState);
    }
    b->Brake();
    b->HandleTriggers = true;

    rideLevel_ = setup_.data != nullptr ? setup_.data->currentLevel() : nullptr;
    // The ghost: the own recording, or the opponent's with the own one as fallback.
    oldRecording = nullptr;
    if (setup_.data != nullptr) {
        const Recording* own = setup_.data->GetRecording(levelId_);
        if (setup_.highscoreType == HighscoreType::TimeLocal) {
            oldRecording = own;
        } else if (setup_.competitionRecording != nullptr) {
            oldRecording = setup_.competitionRecording;
        } else if (own != nullptr) {
            engine::Log::warning("Recording is null, falling back to local data.");
            oldRecording = own;
        }
    }

    recorder_.restart();
    if (restartingFromCheckpoint && newRecording) {
        newRecording->RemoveStepsAfter(lastCheckpointTime);
        ghost_.start(oldRecording, ghostBike_.get(), lastCheckpointTime, lastCheckpointPos->x);
    } else {
        engine::Log::debug("New recording with id: " + levelId_);
        newRecording.emplace(levelId_);
        if (setup_.data != nullptr) {
            newRecording->playerName = setup_.data->clientPlayerName
                                           ? setup_.data->clientPlayerName
                                           : setup_.data->lastHighscorePlayerName;
        }
        newRecording->InitUnlinkedRecordingSteps();
        ghost_.start(oldRecording, ghostBike_.get(), 0.0f, 0.0f);
    }
    gameInitialized = true;
}

BikePose LevelRun::bikePose() const {
    const Bike* b = bike_.get();
    if (b == nullptr) {
        return {};
    }
    const engine::Vec3 p = b->transform().position();
    return {p.x, p.y, wrap360(b->transform().localEulerZ()),
            controls.bikeBoost && b->BoosterFuel() > 0.01f};
}

void LevelRun::updateGame() {
    Bike* b = bike_.get();
    if (!gameFirstTapHappened || b == nullptr) {
        return;
    }
    if (gamePaused) {
        if (!gameWasPaused) {
            gameTimeScaleBeforePause = world().time().timeScale();
            if (setup_.setTimeScale) {
                setup_.setTimeScale(0.0f);
            }
            gameWasPaused = true;
        }
        return;
    }
    if (gameWasPaused) {
        gameWasPaused = false;
        if (setup_.setTimeScale) {
            setup_.setTimeScale(gameTimeScaleBeforePause);
        }
    }
    const float dt = time().deltaTime();
    LevelTime += dt;
    rewindTime = toMilliseconds(LevelTime);
    if (newRecording && recorder_.frame(*newRecording, dt, LevelTime, bikePose())) {
        ++recordedFrames_;
    }
    BikeControls applied = controls;
    // The booster only fires with fuel in the tank.
    applied.bikeBoost = controls.bikeBoost && b->BoosterFuel() > 0.0f;
    ApplyBikeControls(applied, *b);
}

void LevelRun::exitGame() {
    if (Bike* b = bike_.get()) {
        b->HandleTriggers = false;
    }
}

void LevelRun::onCheckpointReached(TriggerInLevel& trigger) {
    if (phase_ != Phase::Game) {
        return;
    }
    const engine::Vec3 at = trigger.transform().position();
    lastCheckpointPos = at;
    restartingFromCheckpoint = true;
    lastCheckpointTime = LevelTime;
    lastCheckpointRewindTime = rewindTime;
    if (Bike* b = bike_.get()) {
        lastCheckpointBikeState = b->GetCheckpointState();
    }
    ++checkpointsReached;
    recorder_.checkpointReached();
    engine::Log::debug("Checkpoint at: " + std::to_string(at.x) + ", " + std::to_string(at.y));
}

void LevelRun::OnGameOverDetected(engine::Collider2D* other) {
    ++gameOverReports_;
    if (other == nullptr || phase_ != Phase::Game || changed_) {
        return;
    }
    changeTo(other->gameObject().name() == "Goal" ? Phase::LevelFinished : Phase::GameOver);
}

void LevelRun::enterLevelFinished() {
    engine::Log::debug("enter LevelFinished");
    restartingFromCheckpoint = false;
    const BikePose pose = bikePose();
    controls = {};
    if (Bike* b = bike_.get()) {
        b->DisablePhysics();
        b->Reset();
    }
    if (GhostBike* g = ghostBike_.get()) {
        g->gameObject().setActive(false);
    }
    result_ = {};
    PlayerData* data = setup_.data;
    if (data == nullptr || setup_.steps == nullptr) {
        return;
    }
    PlayerLevel* level = rideLevel_;
    if (level == nullptr) {
        return;
    }
    LevelFinishInput input;
    input.type = setup_.highscoreType;
    input.levelTime = LevelTime;
    input.oldRecording = oldRecording;
    input.finalPose = pose;
    // Scoring replaces the stored recording, which the ghost may be pointing at.
    ghost_.start(nullptr, nullptr, 0.0f, 0.0f);
    result_ = scoreLevelFinish(*data, *level, *setup_.steps, newRecording, input);
    oldRecording = nullptr;
    if (setup_.save) {
        setup_.save();
    }
}

void LevelRun::enterGameOver() {
    engine::Log::debug("enter GameOver");
    controls = {};
    if (Bike* b = bike_.get()) {
        b->DontBoost();
        b->SlowDown();
        b->Brake();
        b->StopTilt();
        b->DisconnectCharacterFromBike(true);
    }
    if (setup_.data != nullptr) {
        ++setup_.data->crashes;
    }
}

}  // namespace Trelvex
