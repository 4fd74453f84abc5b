#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/physics/CollisionMatrix.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsJoint.h"
#include "engine/physics/PhysicsShape.h"
#include "engine/physics/TriggerPairs.h"
#include "engine/scene/Math.h"

class b2World;
class b2Body;

namespace engine {

struct RayHit {
    Vec2 point;
    Vec2 normal;
    float distance = 0.0f;
    PhysicsShape* shape = nullptr;
};

// Receives the trigger calls worked out after each step, once per pair; the receiver tells both
// sides.
class ITriggerSink {
public:
    virtual ~ITriggerSink() = default;
    virtual void trigger(TriggerPhase phase, PhysicsShape& a, PhysicsShape& b) = 0;
};

struct BodySettings {
    BodyType type = BodyType::Dynamic;
    Vec2 position;
    float rotation = 0.0f;  // degrees
    bool simulated = true;
};

// The Box2D world with the game's units, the layer matrix, buffered trigger reports and
// ray casts. Box2D's callbacks only queue; calls go out from dispatchTriggers().
class PhysicsWorld final {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    CollisionMatrix& collisionMatrix() { return matrix_; }
    const CollisionMatrix& collisionMatrix() const { return matrix_; }

    Vec2 gravity() const;
    // Wakes every sleeping body: Box2D would leave them hanging in the air.
    void setGravity(Vec2 gravity);

    PhysicsBody& createBody(const BodySettings& settings);
    // Takes the body's shapes with it and lets go of joints on it.
    void destroyBody(PhysicsBody& body);

    // Throws std::invalid_argument for unusable geometry.
    PhysicsShape& createShape(PhysicsBody& body, ShapeGeometry geometry,
                              const ShapeMaterial& material = {}, bool sensor = false,
                              int layer = 0);
    // Exits for the shape's overlaps are delivered now, while both sides still exist.
    void destroyShape(PhysicsShape& shape);
    PhysicsShape* findShape(ShapeId id) const;

    PhysicsJoint& createJoint(const JointSettings& settings, bool enabled = true);
    void destroyJoint(PhysicsJoint& joint);

    // One step of dt seconds; nothing happens for dt <= 0.
    void step(float dt);
    // Delivers the trigger calls of the steps since the last call.
    void dispatchTriggers();
    void setTriggerSink(ITriggerSink* sink) { sink_ = sink; }

    // The first shape hit along the ray within maxDistance whose layer is in `mask`. Sensors are
    // skipped unless asked for.
    std::optional<RayHit> rayCast(Vec2 origin, Vec2 direction, float maxDistance,
                                  LayerMask mask = kAllLayers, bool hitSensors = false) const;
    // Shapes overlapping a point, layer-filtered.
    std::vector<PhysicsShape*> overlapPoint(Vec2 point, LayerMask mask = kAllLayers) const;

    bool overlapping(const PhysicsShape& a, const PhysicsShape& b) const;
    std::size_t bodyCount() const { return bodies_.size(); }

    void setIterations(int velocity, int position);

    b2World& raw() { return *world_; }
    b2Body& groundBody() { return *ground_; }

private:
    friend class PhysicsShape;
    friend class PhysicsBody;
    class Listener;
    void shapeLosingFixtures(PhysicsShape& shape);
    // Fixtures, body types or simulated flags changed: the lists of the static-sensor search
    // are gathered again before the next search.
    void staticShapesChanged() { staticShapesStale_ = true; }
    void gatherStaticShapes();
    void findStaticSensorPairs();
    void refilterAll();

    CollisionMatrix matrix_;
    std::unique_ptr<b2World> world_;
    std::unique_ptr<Listener> listener_;
    b2Body* ground_ = nullptr;
    std::vector<std::unique_ptr<PhysicsBody>> bodies_;
    // Indexed by id (ids count up from 1 and are never reused), so the many lookups of a
    // step's trigger calls are an index, not a tree walk; a destroyed shape leaves an empty slot.
    std::vector<std::unique_ptr<PhysicsShape>> shapes_;
    std::vector<std::unique_ptr<PhysicsJoint>> joints_;
    ShapeId nextShapeId_ = 1;
    TriggerPairs pairs_;
    // Overlaps Box2D never reports: sensors on static or kinematic bodies against other static or
    // kinematic shapes. Found by our own query after each step, as sorted pair keys.
    std::vector<std::uint64_t> manualPairs_;
    std::vector<std::uint64_t> manualScratch_;
    // Who the search asks around, gathered only when shapes or bodies change: a level's
    // hundreds of trigger areas are not walked every step.
    std::vector<b2Fixture*> kinematicShapes_;
    std::vector<b2Fixture*> sensorShapes_;
    bool staticShapesStale_ = true;
    std::vector<TriggerCall> calls_;
    ITriggerSink* sink_ = nullptr;
    std::uint32_t layerRevision_ = 0;
    int velocityIterations_ = 8;
    int positionIterations_ = 3;
};

}  // namespace engine
