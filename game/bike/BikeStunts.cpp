// The rewarding side of the bike: booster, stunt detection, level trigger hand-off, effects.
#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/bike/Angles.h"
#include "game/bike/Bike.h"
#include "game/bike/Character.h"
#include "game/core/Config.h"
#include "game/level/TriggerAreaInLevel.h"
#include "game/level/TriggerInLevel.h"
#include "game/sound/Sounds.h"

namespace Trelvex {

namespace {
// The check keeps a running effect from being started again on every update.
void playIfStopped(engine::ParticleSystem* p) {
    if (p != nullptr && !p->isPlaying()) {
        p->play();
    }
}
void stopIfPlaying(engine::ParticleSystem* p) {
    if (p != nullptr && p->isPlaying()) {
        p->stop();
    }
}
// An unset sensor counts as not touching.
bool touching(const GroundTouchTrigger* sensor) {
    return sensor != nullptr && sensor->IsTouching;
}
}  // namespace

// Returns false only when the tank was already full. A partial fill still counts: 0.9 plus 0.3 is
// cut to 1.0 and gives true.
bool Bike::AddBoosterFuel(float fuel) {
    if (boosterFuel < 1.0f) {
        boosterFuel = std::clamp(boosterFuel + fuel, 0.0f, 1.0f);
        return true;
    }
    return false;
}

// The mirror of AddBoosterFuel: taking 0.5 from 0.2 leaves 0 and gives true, and false means the
// tank was empty before the call.
bool Bike::RemoveBoosterFuel(float fuel) {
    if (boosterFuel > 0.0f) {
        boosterFuel = std::clamp(boosterFuel - fuel, 0.0f, 1.0f);
        return true;
    }
    return false;
}

// Only boost fuel is handled by the bike itself; checkpoints and camera changes are passed to
// their callbacks. With HandleTriggers off the trigger has no effect on the bike.
void Bike::TriggerExecuted(TriggerInLevel& trigger) {
    if (!HandleTriggers) {
        return;
    }
    switch (trigger.Key) {
        case TriggerInLevel::TriggerKey::Boost:
            if (boosterFuel < 1.0f) {
                boosterFuel = std::clamp(boosterFuel + trigger.FloatValue, 0.0f, 1.0f);
            }
            // Called even when the tank was full, because the item has been collected either way.
            if (onItemCollected_) {
                onItemCollected_("boost");
            }
            break;
        case TriggerInLevel::TriggerKey::Checkpoint:
            if (onCheckpointReached_) {
                onCheckpointReached_(trigger);
            }
            break;
        case TriggerInLevel::TriggerKey::CameraOffset:
            if (onCameraOffsetChanged_) {
                onCameraOffsetChanged_(trigger);
            }
            break;
        case TriggerInLevel::TriggerKey::CameraZoomOffset:
            if (onCameraZoomOffsetChanged_) {
                onCameraZoomOffsetChanged_(trigger);
            }
            break;
        default:
            break;
    }
}

bool Bike::IsBikeAfterGameOver() const {
    return character != nullptr && character->GameOverTriggered;
}

void Bike::TriggerAreaEnter(TriggerAreaInLevel& area) {
    if (HandleTriggers && area.Key == TriggerAreaInLevel::TriggerKey::SlowMotion &&
        onStartSlowMotion_) {
        onStartSlowMotion_(area.FloatValue);
    }
}

void Bike::TriggerAreaExit(TriggerAreaInLevel& area) {
    if (HandleTriggers && area.Key == TriggerAreaInLevel::TriggerKey::SlowMotion &&
        onEndSlowMotion_) {
        onEndSlowMotion_();
    }
}

// Runs one step of boosting, or winds the boost down when it is not requested or the tank is
// empty. The playing state of the booster particles marks whether a boost was already running, so
// the sounds start and fade once per boost and not on every step.
void Bike::handleBooster(float dt) {
    if (!isBoosting || !(boosterFuel > 0.0f)) {
        if (ExhaustParticleSystem != nullptr && !ExhaustParticleSystem->isPlaying()) {
            // Advances the exhaust by 0.1 before playing, so it does not begin from nothing.
            ExhaustParticleSystem->simulate(0.1f);
            ExhaustParticleSystem->play();
        }
        if (BoosterParticleSystem != nullptr && BoosterParticleSystem->isPlaying()) {
            BoosterParticleSystem->stop();
            if (sounds != nullptr && sounds->IsPlaying(Sounds::Clip::BoostLoop)) {
                sounds->Fade(Sounds::Clip::BoostLoop, 0.0f, 0.1f);
            }
        }
        if (BoostCollider != nullptr && BoostCollider->activeSelf()) {
            BoostCollider->setActive(false);
        }
        return;
    }
    // A full tank lasts boosterDuration: with a duration of 2 and dt of 0.02, each step uses 0.01.
    // Fuel burns even when the speed limit below withholds the force.
    boosterFuel = std::clamp(boosterFuel - dt / boosterDuration, 0.0f, 1.0f);
    const engine::Vec2 thrust{boosterForce, 0.2f * boosterForce};
    // The push is set in the bike's frame, but velocity is in world space, so it is turned into
    // world space before the angle is measured.
    const engine::Vec2 worldThrust = BikeBody->getRelativeVector(thrust);
    const engine::Vec2 v = BikeBody->velocity();
    // Above the boosted top speed the force is still applied if the bike moves more than 60
    // degrees away from its thrust, so a boost can turn it round. The length test avoids taking
    // the angle of a zero vector.
    const bool offCourse = v.length() > 0.0f && unsignedAngle(v, worldThrust) > 60.0f;
    if (offCourse || Velocity() < maxVelocity * maxVelocityWithBoostMultiplier) {
        BikeBody->addRelativeForce(thrust);
    }
    if (BoosterParticleSystem != nullptr && !BoosterParticleSystem->isPlaying()) {
        BoosterParticleSystem->play();
        if (sounds != nullptr) {
            sounds->Play(Sounds::Clip::BoostOn, 1.0f);
            sounds->Play(Sounds::Clip::BoostLoop, 1.0f);
        }
    }
    stopIfPlaying(ExhaustParticleSystem);
    if (BoostCollider != nullptr && !BoostCollider->activeSelf()) {
        BoostCollider->setActive(true);
    }
}

// The callback runs before the reward is added, so a listener that reads the fuel sees the old
// amount.
void Bike::stunt(Stunt which, float reward) {
    if (onStunt_) {
        onStunt_(which);
    }
    if (boosterFuel < 1.0f) {
        boosterFuel = std::clamp(boosterFuel + reward, 0.0f, 1.0f);
    }
}

// Expects one call per step, because it adds up dt for wheelies and angle changes for flips.
// Landing on either wheel ends the flip count.
void Bike::detectStunts(float dt) {
    const bool front = touching(FrontWheelInnerGroundTouchTrigger);
    const bool back = touching(BackWheelInnerGroundTouchTrigger);
    if (back && !front) {
        stuntWheelieTime += dt;
        if (stuntWheelieTime > 0.8f) {
            // Starting from -3 means that holding the same wheelie earns again only after another
            // 3.8 seconds. Lifting the back wheel or lowering the front one sets the timer to 0.
            stuntWheelieTime = -3.0f;
            stunt(Stunt::Wheelie, Config::STUNT_REWARD_WHEELY_BOOST);
        }
    } else {
        stuntWheelieTime = 0.0f;
    }
    if (front || back) {
        hasStuntLastBikeRotationInAir = false;
        stuntBikeRotationInAir = 0.0f;
        stuntBikeFlipCount = 0;
        return;
    }
    const float r = BikeBody->rotation();
    if (hasStuntLastBikeRotationInAir) {
        const float diff = r - stuntLastBikeRotationInAir;
        // Wraps the change into 0 to 360 and then into the shorter direction, so crossing the
        // 0/360 mark does not look like a full turn. From 350 to 10 the difference is -340, which
        // becomes 20; from 10 to 350 it is 340, which becomes -20. A real turn of over 180 degrees
        // in one step would be read backwards.
        float delta = std::clamp(diff - std::floor(diff / 360.0f) * 360.0f, 0.0f, 360.0f);
        if (delta > 180.0f) {
            delta -= 360.0f;
        }
        stuntBikeRotationInAir += delta;
        const float a = stuntBikeRotationInAir;
        // The flip count lets each level pay once per jump. A step adds at most 180 degrees, so
        // the total passes 200 and pays the single flip before it can pass 600 and pay the double.
        // Negative totals are frontflips.
        if (std::fabs(a) > 600.0f && stuntBikeFlipCount <= 1) {
            stuntBikeFlipCount = 2;
            if (a < 0.0f) {
                stunt(Stunt::DoubleFrontflip, Config::STUNT_REWARD_FRONTFLIP_BOOST);
            } else {
                stunt(Stunt::DoubleBackflip, Config::STUNT_REWARD_BACKFLIP_BOOST);
            }
        } else if (std::fabs(a) > 200.0f && stuntBikeFlipCount <= 0) {
            stuntBikeFlipCount = 1;
            stunt(a < 0.0f ? Stunt::Frontflip : Stunt::Backflip,
                  Config::STUNT_REWARD_FRONTFLIP_BOOST);
        }
    }
    // The first step in the air only stores the angle, since there is nothing yet to compare it
    // with.
    hasStuntLastBikeRotationInAir = true;
    stuntLastBikeRotationInAir = r;
}

void Bike::handleParticles() {
    const bool onGround = IsTouchingGround();
    const bool upright = bikeRotationHalf == 1;
    const engine::Vec2 v = BikeBody->velocity();
    const float speed = v.length();
    auto stopDriveDust = [this] {
        stopIfPlaying(DirtParticleSystemForward);
        stopIfPlaying(DirtParticleSystemBackward);
    };
    if (nextMotorSpeedIncrement > 0.0f) {
        if (ExhaustParticleSystem != nullptr) {
            ExhaustParticleSystem->settings().startColorA.a = 1.0f;
            ExhaustParticleSystem->settings().startColorB.a = 1.0f;
        }
        // Forward drive dust is held back from a speed of 30 upwards, but rolling towards negative
        // x has no such limit.
        if (onGround && upright && (speed < 30.0f || v.x < 0.0f)) {
            playIfStopped(v.x >= 0.0f ? DirtParticleSystemForward : DirtParticleSystemBackward);
        } else {
            stopDriveDust();
        }
    } else {
        if (ExhaustParticleSystem != nullptr) {
            // Off the throttle the exhaust keeps running but is drawn fainter.
            ExhaustParticleSystem->settings().startColorA.a = 0.25f;
            ExhaustParticleSystem->settings().startColorB.a = 0.25f;
        }
        stopDriveDust();
    }

    if (upright && onGround && speed > 4.0f) {
        playIfStopped(DirtParticleSystemFastForward);
    } else {
        stopIfPlaying(DirtParticleSystemFastForward);
    }

    // Read before the new sample is pushed, so with five stored it is the velocity from five calls
    // ago. Until then 0 stands in.
    const float oldVy = velocities.size() >= 5 ? velocities.front().y : 0.0f;
    velocities.push_back(v);
    while (velocities.size() > 5) {
        velocities.pop_front();
    }
    const double now = time().time();
    // A burst needs the back wheel to have just landed with the front one down, and a sharp change
    // in vertical speed: falling at -7 five calls ago and 0 now gives 7, which is over 5. The 0.8
    // second gap stops a bouncing bike from repeating it.
    if (BackWheelInnerGroundTouchTrigger != nullptr &&
        BackWheelInnerGroundTouchTrigger->HasChanged &&
        BackWheelInnerGroundTouchTrigger->IsTouching &&
        touching(FrontWheelInnerGroundTouchTrigger) && std::fabs(v.y - oldVy) > 5.0f &&
        now - lastImpactParticlesSpawnTime > 0.8) {
        lastImpactParticlesSpawnTime = now;
        const float z = transform().eulerZ();
        auto burst = [z](engine::ParticleSystem* p, engine::GameObject* at) {
            if (p == nullptr) {
                return;
            }
            // Without a spawn point the burst plays from where the system already is.
            if (at != nullptr) {
                p->transform().setPosition(at->transform().position());
            }
            p->transform().setEulerZ(z);
            // Stopping and clearing first lets a burst that is still running start afresh at the
            // new place.
            p->stop();
            p->clear();
            p->simulate(0.5f);
            p->play();
        };
        burst(ImpactParticlesFront, FrontParticleSpawnPoint);
        burst(ImpactParticlesBack, BackParticleSpawnPoint);
    }

    // Active state is changed only when it differs, so the objects are not switched on every
    // update.
    for (engine::ParticleSystem* sparks : {FrontBike6Particles, BackBike6Particles}) {
        const bool on = _bikeNr == 6 && speed > 0.5f;
        if (sparks != nullptr && sparks->gameObject().activeSelf() != on) {
            sparks->gameObject().setActive(on);
        }
    }

    if (brakeForceASR.Value() > 0.01f && speed > 1.3f) {
        // Velocity is turned into the bike's frame, so forward means towards its own front
        // whichever way it faces in the world.
        const bool forward = BikeBody->getVector(v).x > 0.0f;
        engine::ParticleSystem* frontDust =
            forward ? FrontBrakeParticlesForward : FrontBrakeParticlesBackward;
        engine::ParticleSystem* backDust =
            forward ? BackBrakeParticlesForward : BackBrakeParticlesBackward;
        // While braking, a wheel that leaves the ground has its dust cleared at once. When braking
        // ends, the loop below only stops the systems.
        auto run = [](engine::ParticleSystem* p, bool on) {
            if (p == nullptr) {
                return;
            }
            if (on) {
                playIfStopped(p);
            } else if (p->isPlaying()) {
                p->stop();
                p->clear();
            }
        };
        run(frontDust, touching(FrontWheelInnerGroundTouchTrigger));
        run(backDust, touching(BackWheelInnerGroundTouchTrigger));
    } else {
        for (engine::ParticleSystem* p :
             {FrontBrakeParticlesForward, BackBrakeParticlesForward, FrontBrakeParticlesBackward,
              BackBrakeParticlesBackward}) {
            stopIfPlaying(p);
        }
    }
}

}  // namespace Trelvex
