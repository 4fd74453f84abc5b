/*
 * Takes a ride from loading its level to the finish or the crash. configure hands in the world,
 * the player data and the callbacks, and has to come first. LoadLevelEnter and LoadLevelFrame
 * bring in the scene, GameEnter sets up bike, ghost and recording, and GameFrame moves the clock,
 * records and applies the controls until LevelFinishedEnter scores the ride or GameOverEnter ends
 * it. ResetStep clears up for the next level. LevelTime and its millisecond twin rewindTime are
 * the clock that recording, rewinds and checkpoints share.
 */
#include "game/core/LevelRun.h"

#include <algorithm>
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
#include "game/bike/SlowMotion.h"
#include "game/core/Config.h"
#include "game/data/Catalogue.h"
#include "game/data/LevelIds.h"
#include "game/data/PlayerData.h"
#include "game/data/Thousandths.h"
#include "game/ghosts/GhostBikeBuilder.h"
#include "game/level/LevelDressing.h"
#include "game/level/TriggerInLevel.h"
#include "game/rewind/RewindCoverage.h"
#include "game/rewind/RewinderForTransform.h"
#include "game/sound/Sounds.h"

namespace Trelvex {

namespace {

// Rounds to whole milliseconds, halves to the even neighbour.
int toMilliseconds(float seconds) {
    // The product is taken in double, where it is exact, so the rounding sees true halves: 0.0625
    // s is 62.5 and gives 62, 0.1875 s is 187.5 and gives 188.
    return static_cast<int>(std::nearbyint(static_cast<double>(seconds) * 1000.0));
}

float wrap360(float degrees) {
    // fmod keeps the sign of its input, so a negative angle needs one more turn: -30 gives 330,
    // while 750 gives 30.
    float r = std::fmod(degrees, 360.0f);
    return r < 0.0f ? r + 360.0f : r;
}

}  // namespace

void LevelRun::configure(Setup setup) {
    // New player data (a repaired save applied on the menu): what the last ride pointed at in
    // the old data is gone with it.
    if (setup.data != setup_.data) {
        rideLevel_ = nullptr;
        oldRecording = nullptr;
    }
    setup_ = std::move(setup);
}

std::optional<std::string> LevelRun::selectedLevelId() const {
    if ((setup_.highscoreType == HighscoreType::Event ||
         setup_.highscoreType == HighscoreType::EventTop) &&
        setup_.event) {
        return setup_.event->eventLevelId;
    }
    PlayerData* data = setup_.data;
    if (data == nullptr) {
        return std::nullopt;
    }
    // Career and crazy levels keep their selections in separate fields, so region and level number
    // must both come from the pair that matches the selected type.
    const bool crazy = data->selectedLevelType == PlayerLevel::Type::Crazy;
    return getRecordingId(data->selectedLevelType, crazy ? data->selectedCrazyRegionNr : data->sr,
                          crazy ? data->selectedCrazyLevelNr : data->sl);
}

std::string LevelRun::recordingId() const {
    // An event ride is recorded under the event; the scene is the event's level.
    if (setup_.highscoreType == HighscoreType::Event && setup_.event) {
        return getRecordingIdForEvent(setup_.event->eventUniqueId, setup_.event->eventLevelId);
    }
    return levelId_;
}

// Collects the rewinders afresh. The detector is a root of its own, so it is walked next to level
// and bike. This must run again after a bike has been spawned, because the list still holds the
// parts of the destroyed one.
void LevelRun::initAllRewinders() {
    rewinders_.clear();
    engine::GameObject* detector = detector_ ? &detector_->gameObject() : nullptr;
    for (engine::GameObject* root : {level_.get(), bikeRoot_.get(), detector}) {
        if (root != nullptr) {
            addMissingRewinders(*root);
        }
    }
    for (Rewinder* r : world().findObjectsOfType<Rewinder>(true)) {
        // A crash can be wound back only so far.
        r->MaxRecordAgeInSec = Config::REWIND_MAX_TIME;
        r->Init(rewindPools_);
        rewinders_.emplace_back(r);
    }
}

void LevelRun::RestoreRewinders(int timeInMillisec) {
    // Placements first, then the motion and the scripts, so that a body's exact angle and
    // velocity are not overwritten by its object's placement.
    for (const bool placements : {true, false}) {
        // Two passes over the same list: the first takes only RewinderForTransform, the second all
        // the others, so each live rewinder is restored exactly once.
        for (const auto& r : rewinders_) {
            Rewinder* rewinder = r.get();
            if (rewinder != nullptr &&
                (dynamic_cast<RewinderForTransform*>(rewinder) != nullptr) == placements) {
                rewinder->Restore(timeInMillisec);
            }
        }
    }
    // The bodies stand where their objects were put back at once, not only at the next step:
    // the world is frozen while it is wound back.
    if (engine::PhysicsSystem* physics = engine::PhysicsSystem::of(world())) {
        physics->syncTransforms();
    }
}

const engine::Time& LevelRun::time() const {
    return setup_.world->time();
}

void LevelRun::GhostStep(bool increaseClock) {
    ghost_.advance(time().fixedDeltaTime(), increaseClock);
}

void LevelRun::ResetStep() {
    engine::Log::debug("enter Reset");
    // engineLoop_ is non-negative from the first engine sound until GameExit, so it tells whether
    // that exit is still due.
    if (engineLoop_ >= 0) {
        GameExit();  // a restart straight from the ride
    }
    if (engine::GameObject* level = level_.get()) {
        world().destroy(*level);
    }
    // levelId_ still names the level being left, so this has to happen before LoadLevelEnter puts
    // in the next id.
    if (setup_.library != nullptr && !levelId_.empty()) {
        setup_.library->unload(levelId_);
    }
    level_.reset();
    if (Bike* b = bike_.get()) {
        b->Deactivate();
        placeBike(PARKED);
        b->RemoveBoosterFuel(1.0f);
        b->Reset();
    }
    if (GameOverDetector* d = detector_.get()) {
        d->ResetGameOverTrigger();
    }
    gameInitialized = false;
    controls = {};
}

void LevelRun::LoadLevelEnter(std::string levelId) {
    levelId_ = std::move(levelId);
    engine::Log::debug("Loading Level" + levelId_);
    if (levelId_.empty() || setup_.library == nullptr) {
        return;
    }
    setup_.library->load(levelId_);
    // Leaves the search for the scene's root to LoadLevelFrame, a separate step. An empty id or a
    // missing library returns before this point and does not ask for that search.
    firstFrameAfterLevelLoad_ = true;
    if (GhostBike* g = ghostBike_.get()) {
        g->gameObject().setActive(false);
    }
}

// True on one frame per load, when the level has been found and made ready. The flag drops before
// the search, so a failed load reports its error once and then answers false on each further
// frame.
bool LevelRun::LoadLevelFrame() {
    if (!firstFrameAfterLevelLoad_) {
        return false;
    }
    firstFrameAfterLevelLoad_ = false;
    level_.reset(world().find("/Level"));
    if (!level_) {
        engine::Log::debug("No '/Level' element after level loading.");
        if (setup_.errorDialog) {
            setup_.errorDialog("level_load_failed");
        }
        return false;  // stays here
    }
    dressLevel(*level_);
    initAllRewinders();
    return true;
}

void LevelRun::spawnBike(engine::Vec3 at) {
    if (engine::GameObject* old = bikeRoot_.get()) {
        // The old bike has to go at once: GameEnter collects rewinders from the whole world right
        // after the spawn and must not pick up parts of the old one.
        world().destroyImmediate(*old);
    }
    if (setup_.library == nullptr) {
        return;  // a controller without content (tests of the state machine alone)
    }
    const int bikeNr = setup_.data != nullptr ? setup_.data->sbi : 1;
    SpawnedBike spawned = Trelvex::spawnBike(*setup_.library, {at.x, at.y}, bikeNr, 0, 0, 0, 0);
    bikeRoot_.reset(spawned.root);
    bike_.reset(spawned.bike);
    rider_.reset(spawned.rider);
    Bike* b = spawned.bike;
    if (b == nullptr) {
        return;
    }
    frameStartLocal_ = b->transform().localPosition();
    if (Character* c = spawned.rider) {
        // The callback holds a raw this, so the LevelRun must stay at its address for as long as
        // the rider can report. The detector's callback below has the same need.
        c->onGameOverDetected = [this](engine::Collider2D* other) { reportGameOver(other); };
    }
    ensureDetectorAndGhost();
    if (GameOverDetector* d = detector_.get()) {
        d->SetBike(b);
    }
    if (setup_.onBikeCreated) {
        setup_.onBikeCreated(*b, spawned.rider);
    }
}

void LevelRun::placeBike(engine::Vec3 rootAt) {
    Bike* b = bike_.get();
    engine::GameObject* root = bikeRoot_.get();
    if (b == nullptr || root == nullptr) {
        return;
    }
    // The frame back where the template has it, upright, below a root at the new place; the
    // bike's reset then brings the wheels, the bodies and the rider along.
    root->transform().setPosition(rootAt);
    root->transform().setEulerZ(0.0f);
    b->transform().setLocalPosition(frameStartLocal_);
    b->transform().setLocalEulerZ(0.0f);
}

std::vector<PlayerDecoration> LevelRun::equippedDecorations() const {
    if (setup_.data == nullptr) {
        return {};
    }
    return setup_.data->GetEquippedDecorations();
}

// Rider and detector both report here. Repeated reports are neither merged nor dropped: each is
// counted and passed on, so the listener has to cope with several for one crash.
void LevelRun::reportGameOver(engine::Collider2D* other) {
    ++gameOverReports_;
    if (setup_.onGameOverDetected) {
        setup_.onGameOverDetected(other);
    }
}

// Detector and ghosts are built once and outlive the bikes. While they exist, a later spawn builds
// no new ones and only has the detector pointed at the new bike. The ghosts wait for a bike
// because they take their wheel positions from it.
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
        d.onGameOverDetected = [this](engine::Collider2D* other) { reportGameOver(other); };
        detector_.reset(&d);
    }
    if (!ghostBike_ && bike_) {
        Bike* b = bike_.get();
        const engine::Vec3 front =
            b->FrontWheel ? b->FrontWheel->transform().localPosition() : engine::Vec3{};
        const engine::Vec3 back =
            b->BackWheel ? b->BackWheel->transform().localPosition() : engine::Vec3{};
        const auto makeGhost = [&](const std::string& name) -> GhostBike& {
            GhostBike& ghost = buildGhostBike(world(), front, back, name);
            const bool rider = addGhostRider(ghost.gameObject(), ghost);
            // Just over the rider's helmet (where a hat's brim would be), or over the bike of a
            // ghost without a rider.
            const engine::Vec3 head = ghost.HeadRenderer && rider
                                          ? ghost.HeadRenderer->transform().localPosition()
                                          : engine::Vec3{0.0f, 4.5f, 0.0f};
            // The name floats 1.8 above the head; without a drawn head the fallback height of 4.5
            // gives 6.3.
            ghost.NameAnchor = {head.x, head.y + 1.8f, 0.0f};
            return ghost;
        };
        ghostBike_.reset(&makeGhost("GhostBike"));
        ghostBikes_.clear();
        for (int i = 0; i < WATCH_EXTRA_GHOSTS; ++i) {
            ghostBikes_.emplace_back(&makeGhost("GhostBike" + std::to_string(i + 1)));
        }
    }
}

std::vector<GhostBike*> LevelRun::ghostBikes() const {
    std::vector<GhostBike*> out;
    for (const auto& g : ghostBikes_) {
        if (GhostBike* ghost = g.get()) {
            out.push_back(ghost);
        }
    }
    return out;
}

// The real bike is switched off for a replay, but the ghosts are modelled on it, so one is spawned
// if there is none yet.
void LevelRun::WatchEnter() {
    if (!bike_) {
        spawnBike(PARKED);  // the first thing this run does is a replay
    }
    if (Bike* b = bike_.get()) {
        b->Reset();
        b->DisablePhysics();
        b->Deactivate();
    }
}

bool LevelRun::addGhostRider(engine::GameObject& ghostRoot, GhostBike& ghost) {
    const Character* c = rider_.get();
    if (c == nullptr) {
        return false;
    }
    // The rider in its riding pose, drawn limb by limb in the order the template draws them.
    // Bike and rider share the template's origin, so a limb's place on the rider is its place
    // on the bike the ghost moves.
    struct Part {
        const engine::SpriteRenderer* picture;
        int limb;
    };
    std::vector<Part> parts;
    for (int i = 0; i < Character::kLimbs; ++i) {
        const engine::GameObject* limb = c->limbs[static_cast<size_t>(i)];
        // The head's picture comes from HeadRenderer, the other limbs' from their own renderer; a
        // limb without a picture is left out.
        const engine::SpriteRenderer* picture = i == Character::HeadLimb ? c->HeadRenderer
                                                : limb != nullptr
                                                    ? limb->getComponent<engine::SpriteRenderer>()
                                                    : nullptr;
        if (picture != nullptr) {
            parts.push_back({picture, i});
        }
    }
    // Stable, so limbs with the same sortingOrder keep their limb order. The sequence matters
    // because the copies below all get one shared sortingOrder, and only their order of creation
    // is left to tell them apart.
    std::stable_sort(parts.begin(), parts.end(), [](const Part& a, const Part& b) {
        return a.picture->sortingOrder < b.picture->sortingOrder;
    });
    engine::GameObject& riderRoot = ghostRoot.createChild("Rider");
    for (const Part& part : parts) {
        // The pose comes from the rider's stored memory and not from the live limbs, so a rider
        // that has moved since does not shape the ghost.
        const TransformMemory& pose = c->memory[static_cast<size_t>(part.limb)];
        engine::GameObject& limb =
            riderRoot.createChild(Character::kLimbNames[static_cast<size_t>(part.limb)]);
        limb.transform().setLocalPosition(pose.localPosition);
        limb.transform().setLocalRotation(pose.localRotation);
        auto& r = limb.addComponent<engine::SpriteRenderer>();
        r.sprite = part.picture->sprite;
        r.sortingOrder = GhostBike::RIDER_SORTING_ORDER;
        if (part.limb == Character::HeadLimb) {
            ghost.HeadRenderer.reset(&r);
            engine::GameObject& mount = limb.createChild("DecoHatCtn");
            if (c->DecoHatCtn != nullptr) {
                mount.transform().setLocalPosition(c->HatMountAtRest);
            }
            ghost.HatMount.reset(&mount);
        }
    }
    ghost.HeadSprites = c->HeadSprites;
    ghost.HeadSpriteNoHelmet = c->HeadSpriteNoHelmet;
    ghost.hatCatalogue = c->decorationInfos;
    return true;
}

// Starts or restarts a ride. After a checkpoint the same bike goes back to it, and clock, rewind
// records and recording are cut back to that moment; otherwise everything begins at zero with a
// new bike.
void LevelRun::GameEnter() {
    engine::Log::debug("Enter Game");
    gameFirstTapHappened = false;
    chargingBeforeStart_ = false;
    crashContact_.reset();
    gamePaused = false;
    gameWasPaused = false;
    if (setup_.setTimeScale) {
        setup_.setTimeScale(Config::GAME_TIMESCALE);
    }
    // Set together with the scale itself; a target left over from a slow-motion area would make
    // GameFrame ease straight back into it.
    targetTimeScale = Config::GAME_TIMESCALE;

    if (restartingFromCheckpoint && lastCheckpointPos && bike_) {
        engine::Log::debug("checkpoint restart: " + std::to_string(LevelTime) + " / " +
                           std::to_string(lastCheckpointTime));
        // A crash at 42.3 s after a checkpoint at 30.0 s puts LevelTime back to 30.0 and
        // rewindTime to 30000. rewindTime must be set before the cut below, which uses it as its
        // limit.
        LevelTime = lastCheckpointTime;
        rewindTime = lastCheckpointRewindTime;
        // What was recorded after the checkpoint belongs to the attempt that was left: a rewind
        // of this one must never land in it.
        removeAllRewinderRecordsAfter(rewindTime);
        // The same bike and rider stand at the checkpoint, still, with the fuel they had there.
        placeBike(*lastCheckpointPos);
        initAllRewinders();
    } else {
        engine::Log::debug("restart: " + std::to_string(LevelTime));
        // The flag is asked again further down, so a checkpoint restart that lacks a position or a
        // bike has to be withdrawn here.
        restartingFromCheckpoint = false;
        LevelTime = 0.0f;
        rewindTime = 0;
        lastCheckpointPos.reset();
        lastCheckpointTime = 0.0f;
        lastCheckpointRewindTime = 0;
        checkpointsReached = 0;
        // The clock starts at 0 again, so records stamped with the last attempt's times would mix
        // with the new ones.
        for (const auto& r : rewinders_) {
            if (Rewinder* rewinder = r.get()) {
                rewinder->ResetRecords();
            }
        }
        spawnBike(BIKE_START);
        initAllRewinders();
    }
    Bike* b = bike_.get();
    if (b == nullptr) {
        engine::Log::warning("No bike in the template " + setup_.bikeTemplate);
        return;
    }
    if (setup_.data != nullptr) {
        if (const PlayerBike* selected = setup_.data->GetBike(setup_.data->sbi)) {
            const BikeFactors f = bikeFactors(*selected);
            b->SetBikeValues(f.topSpeed, f.acceleration, f.handling, f.boost);
        }
        b->SetBikeNr(setup_.data->sbi);
    }
    if (bikeValuesOverride) {
        const float v = *bikeValuesOverride;
        b->SetBikeValues(v, v, v, v);
    }
    if (Character* c = rider_.get()) {
        c->SetCharNrAndDecos(setup_.data != nullptr ? setup_.data->sbi : 1, equippedDecorations());
    }
    if (engine::PhysicsSystem* physics = engine::PhysicsSystem::of(world())) {
        physics->setGravity({0.0f, -9.81f});  // a level may have turned it
    }
    b->Activate();
    b->Reset();
    b->EnablePhysics();
    if (Character* c = rider_.get()) {
        // A checkpoint restart keeps the same rider, so the flag from the last crash has to be
        // cleared here.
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

    // Remembered at the start because the selection can move on before the ride is scored. Without
    // data or in a developer ride it is null, and LevelFinishedEnter then scores nothing.
    rideLevel_ =
        setup_.data != nullptr && !setup_.developerRide ? setup_.data->currentLevel() : nullptr;
    // The ghost: the own recording, or the opponent's with the own one as fallback.
    oldRecording = nullptr;
    if (setup_.data != nullptr) {
        const Recording* own = setup_.data->GetRecording(recordingId());
        if (setup_.highscoreType == HighscoreType::TimeLocal) {
            oldRecording = own;
        } else if (setup_.competitionRecording != nullptr) {
            oldRecording = setup_.competitionRecording;
        } else if (own != nullptr) {
            engine::Log::warning("Recording is null, falling back to local data.");
            if (setup_.shortMessage) {
                setup_.shortMessage("Recording is null, falling back to local data.", 3.0f);
            }
            oldRecording = own;
        }
    }

    recorder_.restart();
    if (restartingFromCheckpoint && newRecording) {
        // The recording goes on from the checkpoint: with one at 30 s, later steps are dropped and
        // the ghost is started at 30 s too.
        newRecording->RemoveStepsAfter(lastCheckpointTime);
        ghost_.start(oldRecording, ghostBike_.get(), lastCheckpointTime, lastCheckpointPos->x);
    } else {
        engine::Log::debug("New recording with id: " + recordingId());
        newRecording.emplace(recordingId());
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
    // The fuel limit of 0.01 is stricter than the one GameFrame uses for the bike, which boosts on
    // anything above 0, so the very last of the tank is not recorded as boosting.
    return {p.x, p.y, wrap360(b->transform().localEulerZ()),
            controls.bikeBoost && b->BoosterFuel() > 0.01f};
}

// The engine sound is updated first, so it also runs while waiting for the first tap and during a
// pause; clock, recording and driving controls do not.
void LevelRun::GameFrame() {
    updateEngineSound();
    Bike* b = bike_.get();
    if (b == nullptr) {
        return;
    }
    if (!gameFirstTapHappened) {
        chargeBeforeStart(*b);
        return;
    }
    // Clears the flag without DropCharge, so a charge held at the first tap is not thrown away.
    chargingBeforeStart_ = false;
    if (gamePaused) {
        if (!gameWasPaused) {
            // Read only on the first paused frame; a later one would read the 0 set below, and the
            // ride would resume with time standing still.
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
    // Derived from LevelTime each frame rather than summed, so rounding errors do not add up:
    // 12.3456 s gives 12346.
    rewindTime = toMilliseconds(LevelTime);
    if (newRecording && recorder_.frame(*newRecording, dt, LevelTime, bikePose())) {
        ++recordedFrames_;
    }
    BikeControls applied = controls;
    // The booster only fires with fuel in the tank.
    applied.bikeBoost = controls.bikeBoost && b->BoosterFuel() > 0.0f;
    ApplyBikeControls(applied, *b);
    if (setup_.recordsRewinds) {
        // The rewinders all save under the same stamp, so that RestoreRewinders can ask them for
        // one common moment.
        for (const auto& r : rewinders_) {
            if (Rewinder* rewinder = r.get()) {
                rewinder->Save(rewindTime);
            }
        }
    }
    // Slow-motion areas ease the time scale towards theirs and back.
    const float scale = world().time().timeScale();
    const float eased = easeTimeScale(scale, targetTimeScale, dt);
    if (eased != scale && setup_.setTimeScale) {
        setup_.setTimeScale(eased);
    }
}

// Gas and brake held together before the start build up a charge. Once either is let go, the flag
// makes the second branch undo it a single time and not on every waiting frame.
void LevelRun::chargeBeforeStart(Bike& bike) {
    if (controls.bikeSpeedUp && controls.bikeBrake) {
        bike.SpeedUp();
        bike.Brake();
        chargingBeforeStart_ = true;
    } else if (chargingBeforeStart_) {
        bike.SlowDown();
        bike.Brake();
        bike.DropCharge();
        chargingBeforeStart_ = false;
    }
}

float LevelRun::randomValue() const {
    // Without a random source the value is 0, which picks the first clip of each choice: BikeRoar1
    // and MaleGrunt1.
    return setup_.random ? setup_.random() : 0.0f;
}

void LevelRun::updateEngineSound() {
    Sounds* sounds = setup_.sounds;
    const Bike* b = bike_.get();
    if (sounds == nullptr || b == nullptr) {
        return;
    }
    using Clip = Sounds::Clip;
    const int idle = static_cast<int>(Clip::BikeIdleLoop);
    const int drive = static_cast<int>(Clip::BikeDriveLoop);
    if (engineLoop_ < 0) {
        sounds->Play(Clip::BikeIdleLoop, 1.0f);
        engineLoop_ = idle;
    }
    if (controls.bikeSpeedUp || controls.bikeBoost) {
        if (engineLoop_ != drive) {
            sounds->Fade(static_cast<Clip>(engineLoop_), 0.0f, 0.05f);
            sounds->Play(Clip::BikeDriveLoop, 0.8f);
            engineLoop_ = drive;
            // The roar plays only on the switch to driving. A value of 0.5 lies between 0.33 and
            // 0.66 and picks BikeRoar2.
            const float r = randomValue();
            sounds->Play(r < 0.33f   ? Clip::BikeRoar1
                         : r < 0.66f ? Clip::BikeRoar2
                                     : Clip::BikeRoar3,
                         1.0f);
        }
        // Set on each driving frame, because the boost can start or run dry without a change of
        // loop.
        sounds->SetVolume(Clip::BikeDriveLoop,
                          controls.bikeBoost && b->BoosterFuel() > 0.01f ? 1.2f : 0.8f);
    } else if (engineLoop_ != idle) {
        sounds->Fade(static_cast<Clip>(engineLoop_), 0.0f, 0.05f);
        sounds->Fade(Clip::BikeIdleLoop, 1.0f, 0.05f);
        engineLoop_ = idle;
    }
}

void LevelRun::GameExit() {
    if (Bike* b = bike_.get()) {
        b->HandleTriggers = false;
    }
    if (setup_.sounds != nullptr && engineLoop_ >= 0) {
        setup_.sounds->Fade(static_cast<Sounds::Clip>(engineLoop_), 0.0f, 1.0f);
    }
    // Tells ResetStep that the exit is done, and makes the next engine sound update start the idle
    // loop afresh. The fade above still needs the old value.
    engineLoop_ = -1;
}

void LevelRun::onCheckpointReached(TriggerInLevel& trigger) {
    // Outside the running game a touched checkpoint must not replace the stored one; without an
    // inGame callback every touch counts.
    if (setup_.inGame && !setup_.inGame()) {
        return;
    }
    const engine::Vec3 at = trigger.transform().position();
    // The place is the trigger's and not the bike's. Time, rewind time and bike state are taken at
    // the same moment because GameEnter puts them back as a set; a bike state from another moment
    // would not fit the clock.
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

void LevelRun::LevelFinishedEnter() {
    engine::Log::debug("enter LevelFinished");
    // The recording keeps whole milliseconds; the best time, the results and every later
    // screen show that same time, so that no two of them round it differently.
    LevelTime = roundToThousandths(LevelTime);
    restartingFromCheckpoint = false;
    // Taken before the controls are cleared and the bike is reset, as bikePose reads both.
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
    if (data == nullptr || setup_.steps == nullptr || setup_.developerRide) {
        return;
    }
    if (setup_.highscoreType == HighscoreType::Event && setup_.event && newRecording) {
        EventFinishInput input = *setup_.event;
        input.levelTime = LevelTime;
        input.oldRecording = oldRecording;
        input.finalPose = pose;
        ghost_.start(nullptr, nullptr, 0.0f, 0.0f);
        eventResult_ = scoreEventFinish(*data, *setup_.steps, *newRecording, input);
        oldRecording = nullptr;
        if (setup_.save) {
            setup_.save();
        }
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
    if (result_.playNewHighscoreSound && setup_.sounds != nullptr) {
        setup_.sounds->Play(Sounds::Clip::NewHighscore, 0.6f);
    }
    if (setup_.save) {
        setup_.save();
    }
}

void LevelRun::GameOverEnter() {
    engine::Log::debug("enter GameOver");
    if (setup_.sounds != nullptr) {
        setup_.sounds->Play(
            randomValue() < 0.5f ? Sounds::Clip::MaleGrunt1 : Sounds::Clip::MaleGrunt2, 1.0f);
    }
    controls = {};
    // Holds the place of this crash only, and stays empty when the rider has no gameOverTrigger to
    // take it from.
    crashContact_.reset();
    if (const Character* c = rider_.get(); c != nullptr && c->gameOverTrigger != nullptr) {
        const engine::Vec3 at = c->gameOverTrigger->transform().position();
        crashContact_ = engine::Vec2{at.x, at.y};
    }
    if (Bike* b = bike_.get()) {
        // Boost, drive and tilt end before the rider is let go, so no held control carries on in
        // the riderless bike. restartingFromCheckpoint is left alone, so after a checkpoint the
        // next GameEnter can resume there.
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
