#pragma once
#include <cstdint>
#include <vector>

#include "engine/platform/Random.h"
#include "engine/render/Light2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tweens.h"

namespace Trelvex {

// Grass and trees that bend when the bike or the rider brushes them, and sway by themselves.
// Cosmetic: nothing here is recorded for a rewind.
class MovingPlant : public engine::Component {
public:
    // What bends and sways: a child holding the drawing, so the plant's trigger stays put. A
    // trigger that turned with the plant would move a physics body every frame for a motion no
    // ride can feel. Without it the plant's own object turns, trigger and all.
    engine::Handle<engine::GameObject> Sway;
    std::uint32_t bikeLayer = 0;
    std::uint32_t characterLayer = 0;
    bool AutoMove = true;
    float AutoMoveAngle = 5.0f;
    float MinAngle = -70.0f;
    float MaxAngle = 70.0f;
    engine::TweenId _currentOnTriggerTween = engine::kNoTween;
    engine::TweenId _currentAutoTween = engine::kNoTween;
    int _frameCounter = 0;

    bool bending() const;
    bool swaying() const;
    // Bends away from something passing with local x speed d.
    virtual void StartMovement(float d, engine::Vec2 velocity) = 0;

    void Awake() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

protected:
    engine::Transform& swayingPart();
    void startAutoSway();
    void bend(float preset, float angle, float d);
    engine::Random random_;
};

class MovingGrass final : public MovingPlant {
public:
    std::uint32_t bikeExhaustLayer = 0;
    engine::Handle<engine::ParticleSystem> fireParticles;
    engine::Handle<engine::ParticleSystem> smokeParticles;
    float likelihoodToCatchFire = 1.0f;

    void Update() override;
    void StartMovement(float d, engine::Vec2 velocity) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

class MovingTree final : public MovingPlant {
public:
    engine::Handle<engine::ParticleSystem> leafParticles;

    MovingTree() {
        MinAngle = -2.0f;
        MaxAngle = 2.0f;
    }
    void Update() override;
    void StartMovement(float d, engine::Vec2 velocity) override;
};

// A tree's fire, lit by a slow bike's exhaust.
class MovingTreeFire final : public engine::Component {
public:
    std::uint32_t bikeExhaustLayer = 0;
    engine::Handle<engine::ParticleSystem> fireParticles;
    float likelihoodToCatchFire = 1.0f;

    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    engine::Random random_{5};
};

// Sets a fire's particles going from a random spot with a random tilt and delay, when a bike
// slower than `maxSpeed` brushes it with its exhaust. True when it lit.
bool catchFire(engine::Component& plant, engine::Collider2D& other, std::uint32_t exhaustLayer,
               float likelihood, float maxSpeed, engine::ParticleSystem& fire,
               engine::ParticleSystem* smoke, engine::Random& random);

// Bobs along `Axis`.
class SinusMove final : public engine::Component {
public:
    float Speed = 1.0f;
    float MinDelta = -1.0f;
    float MaxDelta = 1.0f;
    engine::Vec3 Axis{0.0f, 1.0f, 0.0f};
    engine::Vec3 _initialPosition;
    float _angle = 0.0f;

    void Start() override;
    void Update() override;
};

// Sways about one axis, or two.
class SinusRotate final : public engine::Component {
public:
    float Speed = 90.0f;
    float MinAngle = -20.0f;
    float MaxAngle = 20.0f;
    engine::Vec3 Axis{0.0f, 1.0f, 0.0f};
    bool UseSecondary = false;
    float Speed2 = 90.0f;
    float MinAngle2 = -20.0f;
    float MaxAngle2 = 20.0f;
    engine::Vec3 Axis2{0.0f, 1.0f, 0.0f};
    engine::Quat _initialRotation;
    float _angle = 0.0f;
    float _angle2 = 0.0f;

    void Start() override;
    void Update() override;
    // Back to the start of the motion (the store's hat preview uses it).
    void Reset();

private:
    bool started_ = false;
};

// Drifts at a constant speed and jumps back once it is `distanceLimit` away.
class MoveLoop final : public engine::Component {
public:
    engine::Vec3 Speed{0.0f, 0.0f, 1.0f};
    float distanceLimit = 1000.0f;
    engine::Vec3 _delta;
    engine::Vec3 _initialPosition;

    void Start() override;
    void Update() override;
};

// A light that flickers between random colours and sizes and wanders a little.
class FireLight final : public engine::Component {
public:
    engine::Handle<engine::Light2D> light0;
    std::vector<engine::Color> colors;
    float minTime = 0.25f;
    float maxTime = 2.0f;
    float minSize = 0.25f;
    float maxSize = 2.0f;
    bool enableMoveLight = true;
    engine::Vec3 movePosition;
    engine::Vec3 moveArea{1.0f, 1.0f, 1.0f};
    float lerpTime = 1.0f;
    double timer = 0.0;
    engine::Color currentColor;
    engine::Color nextColor;
    float currentSize = 0.0f;
    float nextSize = 0.0f;

    void Start() override;
    void FixedUpdate() override;

private:
    void change();
    engine::Random random_{3};
};

// Starts particle systems when something of the given layers enters its zone.
class StartParticlesOnTriggerEnter final : public engine::Component {
public:
    std::uint32_t triggeringLayers = 0;
    std::vector<engine::Handle<engine::ParticleSystem>> particleSystems;

    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

// Marks things for whoever edits the level; gone as soon as the level loads.
class LevelHelper final : public engine::Component {
public:
    void Awake() override;
};

}  // namespace Trelvex
