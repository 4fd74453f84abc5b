#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/Systems.h"
#include "engine/scene/Math.h"
#include "engine/scene/Object.h"
#include "engine/scene/TransformChainStamp.h"

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;
class World;

struct RaycastHit2D {
    Vec2 point;
    Vec2 normal;
    float distance = 0.0f;
    Collider2D* collider = nullptr;
    Rigidbody2D* rigidbody = nullptr;
};

// Keeps one body and the transform of the object it belongs to in step: moves of the transform
// are pushed into the body before a step, the body's motion is written to the transform after.
class BodyLink final {
public:
    PhysicsBody* body = nullptr;
    GameObject* object = nullptr;

    // Transform to body when the transform was moved since the last sync.
    void pushIfMoved();
    // Transform to body now.
    void push();
    // Body to transform (moving bodies only).
    void pull();
    // Writes a pose to both at once, so nothing waits for a step.
    void place(Vec2 position, float rotation);

    // How many parents the object has, as of the last push.
    int depth() const { return depth_; }

private:
    void remember();
    void rememberChain();
    // True when no transform from the object up to its root changed since the last sync, so
    // the remembered world pose still holds bit for bit without walking the parent chain's
    // arithmetic again.
    bool chainUnchanged() const;

    // What the transform read when body and transform last agreed; compared as raw values so
    // the check needs no trigonometry.
    Vec3 syncedPosition_;
    Quat syncedRotation_;
    // The z angle of syncedRotation_ when the last push worked it out (a moved object is
    // usually pushed again next step; the angle costs an arc tangent).
    float syncedZ_ = 0.0f;
    bool syncedZKnown_ = false;
    bool synced_ = false;

    // The transforms from the object up to its root as of the last sync.
    TransformChainStamp chain_;
    int depth_ = 0;
};

// The physics of one World: the Box2D world, the bodies of its objects and the trigger calls
// to their components. The frame loop drives it through IPhysicsSystem; components find it
// with PhysicsSystem::of(world).
class PhysicsSystem final : public Object, public IPhysicsSystem, private ITriggerSink {
public:
    explicit PhysicsSystem(World& world);
    ~PhysicsSystem() override;

    // The physics of a world, or null when it has none.
    static PhysicsSystem* of(const World& world);

    World& world() const { return *world_; }
    PhysicsWorld& physics() { return physics_; }

    void step(float dt) override;
    void dispatchTriggers() override;

    Vec2 gravity() const { return physics_.gravity(); }
    void setGravity(Vec2 gravity) { physics_.setGravity(gravity); }

    // Layer pairs by name (names from the world's layer registry). False for unknown names.
    bool setLayerCollision(std::string_view a, std::string_view b, bool collide);
    bool layersCollide(int a, int b) const { return physics_.collisionMatrix().collides(a, b); }

    std::optional<RaycastHit2D> raycast(Vec2 origin, Vec2 direction, float distance,
                                        LayerMask mask = kAllLayers) const;

    // Pushes every moved transform into its body now (the step does this itself).
    void syncTransforms();

    // Used by the components. A link whose body is always static is never pulled.
    void addLink(BodyLink& link, bool alwaysStatic = false);
    void removeLink(BodyLink& link);
    void addCollider(Collider2D& collider);
    void removeCollider(Collider2D& collider);

private:
    void trigger(TriggerPhase phase, PhysicsShape& a, PhysicsShape& b) override;

    World* world_;
    PhysicsWorld physics_;
    std::vector<BodyLink*> links_;        // pushed, in the order they came
    std::vector<BodyLink*> pulledLinks_;  // the links that may move, parents first
    std::vector<Collider2D*> colliders_;
    std::uint64_t seenLayerChanges_ = ~std::uint64_t{0};
};

}  // namespace engine
