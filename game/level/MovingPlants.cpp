/*
 * Bends grass and trees when a bike or rider brushes them, lets them sway in between, and can set
 * them alight. A trigger entry becomes a velocity in brushVelocity, then a speed along the plant's
 * own x axis, from which the StartMovement of the grass or tree picks an angle for bend. Sway and
 * bend turn the same part, so two tween ids track which one is running, and a bend cancels the
 * sway. catchFire works beside this path and shares only the trigger and the random source.
 */
#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/physics/Collider2D.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/tween/TransformTweens.h"
#include "game/bike/Bike.h"
#include "game/bike/Character.h"
#include "game/level/AmbientMotion.h"
#include "game/level/TriggerReceivers.h"

namespace Trelvex {

namespace {

constexpr float kFastPassing = 45.0f;

// The velocity of the bike or rider that owns the collider, if one of them brushed the plant
// slowly enough to bend it.
std::optional<engine::Vec2> brushVelocity(const MovingPlant& plant, engine::Collider2D& other) {
    // The bike mask is tested first and is final: a collider on it never falls through to the
    // rider test, even when it has no bike or the bike is too fast. A speed of exactly 45 already
    // counts as too fast.
    const int layer = other.gameObject().layer();
    if (layerInMask(layer, plant.bikeLayer)) {
        if (const auto* bike = other.gameObject().getComponentInParent<Bike>()) {
            if (bike->Velocity() < kFastPassing && bike->BikeBody != nullptr) {
                return bike->BikeBody->velocity();
            }
        }
        return std::nullopt;
    }
    if (layerInMask(layer, plant.characterLayer)) {
        if (const auto* rider = other.gameObject().getComponentInParent<Character>()) {
            if (rider->Velocity() < kFastPassing) {
                return rider->VelocityVector();
            }
        }
    }
    return std::nullopt;
}

// Seeds from the place in the level, so plants at different spots tend to move differently. The z
// coordinate plays no part.
uint64_t seedOf(const engine::Transform& t) {
    const engine::Vec3 p = t.position();
    return std::hash<float>{}(p.x) * 31u + std::hash<float>{}(p.y) + 17u;
}

}  // namespace

void MovingPlant::Awake() {
    random_.seed(seedOf(transform()));
}

// The id alone is not enough: it is cleared on completion, but a tween that ended any other way
// leaves it set, so the tween system is asked too.
bool MovingPlant::bending() const {
    return _currentOnTriggerTween != engine::kNoTween &&
           world().tweens().active(_currentOnTriggerTween);
}

bool MovingPlant::swaying() const {
    return _currentAutoTween != engine::kNoTween && world().tweens().active(_currentAutoTween);
}

engine::Transform& MovingPlant::swayingPart() {
    return Sway ? Sway->transform() : transform();
}

void MovingPlant::startAutoSway() {
    const float seconds = random_.range(1.0f, 2.0f);
    _currentAutoTween =
        engine::tween::rotateZ(world().tweens(), swayingPart(), AutoMoveAngle, seconds)
            .pingPong(1)
            .ease(engine::Ease::InOutQuad)
            .useScaledTime()
            .owner(&gameObject())
            .onComplete([this] { _currentAutoTween = engine::kNoTween; });
}

// Takes over from the sway, since two tweens on one rotation would overwrite each other. The sway
// id is cleared by hand rather than left to the completion callback. A preset of zero means no
// jump: the tween then starts from the current angle.
void MovingPlant::bend(float preset, float angle, float d) {
    if (swaying()) {
        world().tweens().kill(_currentAutoTween);
    }
    _currentAutoTween = engine::kNoTween;
    if (preset != 0.0f) {
        swayingPart().setLocalEulerZ(preset);
    }
    // Faster brushes give quicker bends: a speed of 10 gives (1 - 0.2) * 0.5 = 0.4 seconds. From
    // 45 upwards the floor of 0.05 holds, which also keeps the duration from reaching zero or
    // below.
    const float seconds = std::max(0.05f, (1.0f - std::fabs(d) / 50.0f) * 0.5f);
    _currentOnTriggerTween = engine::tween::rotateZ(world().tweens(), swayingPart(), angle, seconds)
                                 .pingPong(1)
                                 .ease(engine::Ease::InOutQuad)
                                 .useScaledTime()
                                 .owner(&gameObject())
                                 .onComplete([this] { _currentOnTriggerTween = engine::kNoTween; });
}

void MovingPlant::OnTriggerEnter2D(engine::Collider2D& other) {
    if (bending()) {
        return;
    }
    const auto velocity = brushVelocity(*this, other);
    if (!velocity) {
        return;
    }
    // Local x makes the bend follow the plant's own orientation, so a plant placed on a slope or
    // turned over reacts relative to itself.
    const engine::Vec3 local = transform().inverseTransformDirection({velocity->x, velocity->y, 0});
    StartMovement(local.x, *velocity);
}

// --- grass ---

void MovingGrass::Update() {
    ++_frameCounter;
    // Waits for the second update, then starts a new sway whenever neither tween is running, so
    // the grass resumes by itself after a bend.
    if (AutoMove && _frameCounter >= 2 && !swaying() && !bending()) {
        startAutoSway();
    }
}

void MovingGrass::StartMovement(float d, engine::Vec2) {
    const int k = random_.range(-15, 15);
    // The sign of the local speed picks the side: a positive one draws between MinAngle and zero,
    // the other between zero and MaxAngle, with the limit shifted by the jitter k.
    const float lo = d > 0.0f ? MinAngle + static_cast<float>(k) : 0.0f;
    const float hi = d > 0.0f ? 0.0f : MaxAngle + static_cast<float>(k);
    float a = std::fabs(d / 5.0f) * random_.range(lo, hi);
    a = std::clamp(a, -80.0f, 80.0f);
    // Lifts small bends to a visible 40 degrees but leaves an exact zero alone. With d = 10 and a
    // draw of -15, a is 2 * -15 = -30 and becomes -40; bend then starts from a preset of -4.
    if (a != 0.0f && std::fabs(a) < 40.0f) {
        a = a < 0.0f ? -40.0f : 40.0f;
    }
    bend(a / 10.0f, a, d);
}

void MovingGrass::OnTriggerEnter2D(engine::Collider2D& other) {
    // Fire is tried before the bend, so it can catch even while the grass is still bending.
    // Playing smoke marks grass that is already alight.
    if (fireParticles && smokeParticles && !smokeParticles->isPlaying()) {
        catchFire(*this, other, bikeExhaustLayer, likelihoodToCatchFire, 25.0f, *fireParticles,
                  smokeParticles.get(), random_);
    }
    MovingPlant::OnTriggerEnter2D(other);
}

// --- trees ---

void MovingTree::Update() {
    ++_frameCounter;
    // The equality makes this a single start on the second update, unlike the repeated check for
    // grass.
    if (AutoMove && _frameCounter == 2) {
        startAutoSway();
    }
}

void MovingTree::StartMovement(float d, engine::Vec2 velocity) {
    if (auto* leaves = leafParticles.get()) {
        // Both ends of the range are equal, so the leaves leave at exactly the brush speed, held
        // within 1 to 10. Their direction comes from the unrotated velocity, not from d: (3, 4)
        // gives speed 5 at about 53 degrees.
        leaves->settings().startSpeed = {std::clamp(velocity.length(), 1.0f, 10.0f),
                                         std::clamp(velocity.length(), 1.0f, 10.0f)};
        leaves->settings().directionDegrees = std::atan2(velocity.y, velocity.x) * 57.29578f;
        leaves->play();
    }
    const int k = random_.range(-1, 1);
    const float lo = d > 0.0f ? MinAngle + static_cast<float>(k) : 0.0f;
    const float hi = d > 0.0f ? 0.0f : MaxAngle + static_cast<float>(k);
    // Same scheme as the grass but much stiffer: nonzero bends end up between 1 and 3 degrees
    // either way, and the zero preset below avoids a visible jump.
    float a = std::fabs(d / 15.0f) * random_.range(lo, hi);
    a = std::clamp(a, -3.0f, 3.0f);
    if (a != 0.0f && std::fabs(a) < 1.0f) {
        a = a < 0.0f ? -1.0f : 1.0f;
    }
    bend(0.0f, a, d);
}

// --- fire ---

bool catchFire(engine::Component& plant, engine::Collider2D& other, std::uint32_t exhaustLayer,
               float likelihood, float maxSpeed, engine::ParticleSystem& fire,
               engine::ParticleSystem* smoke, engine::Random& random) {
    // The checks run from layer to chance to bike, so a random number is drawn only for colliders
    // on the exhaust layer. The collider must also belong to a bike slower than maxSpeed.
    if (!layerInMask(other.gameObject().layer(), exhaustLayer)) {
        return false;
    }
    if (!(static_cast<float>(random.value()) < likelihood)) {
        return false;
    }
    const auto* bike = other.gameObject().getComponentInParent<Bike>();
    if (bike == nullptr || bike->Velocity() >= maxSpeed) {
        return false;
    }
    fire.settings().directionDegrees = 90.0f + static_cast<float>(random.range(-30, 30));
    engine::Transform& at = fire.transform();
    const engine::Vec3 p = at.localPosition();
    // Sets the height afresh instead of adding to it, so repeated fires do not drift upwards.
    at.setLocalPosition({p.x, random.range(0.348f, 0.5f), p.z});
    const float delay = random.range(0.0f, 0.3f);
    // Handles are captured instead of references because the particle systems may be destroyed
    // before the delay runs out; each is checked again when the callback runs.
    engine::Handle<engine::ParticleSystem> fireHandle(&fire);
    engine::Handle<engine::ParticleSystem> smokeHandle(smoke);
    plant.world().scheduler().delay(
        delay,
        [fireHandle, smokeHandle] {
            if (fireHandle) {
                fireHandle->play();
            }
            if (smokeHandle) {
                smokeHandle->play();
            }
        },
        engine::TimeBase::Scaled, &plant);
    // The smoke counts as burning from now on, so a second brush does not light it again.
    if (smoke != nullptr) {
        smoke->play();
    }
    return true;
}

void MovingTreeFire::OnTriggerEnter2D(engine::Collider2D& other) {
    // Trees pass no smoke and allow bikes up to a speed of 30, where grass stops at 25.
    if (fireParticles) {
        catchFire(*this, other, bikeExhaustLayer, likelihoodToCatchFire, 30.0f, *fireParticles,
                  nullptr, random_);
    }
}

}  // namespace Trelvex
