#pragma once
#include <cstdint>
#include <variant>
#include <vector>

#include "engine/scene/Math.h"

class b2Fixture;

namespace engine {

class PhysicsBody;
class PhysicsWorld;

using ShapeId = std::uint32_t;

// Geometry in the body's own coordinates (the owner bakes offsets and scale in).
struct CircleGeometry {
    Vec2 center;
    float radius = 0.5f;
};
struct BoxGeometry {
    Vec2 center;
    Vec2 size{1.0f, 1.0f};
    float angle = 0.0f;  // degrees
};
// Any simple polygon; concave or large ones are cut into triangles.
struct PolygonGeometry {
    std::vector<Vec2> points;
};
// Terrain: a line through the points, solid from both sides whichever way it was drawn.
struct ChainGeometry {
    std::vector<Vec2> points;
    bool loop = false;
};
using ShapeGeometry = std::variant<CircleGeometry, BoxGeometry, PolygonGeometry, ChainGeometry>;

struct ShapeMaterial {
    float density = 1.0f;
    float friction = 0.4f;
    float restitution = 0.0f;
};

// One collider's worth of Box2D fixtures on a body. Changing the geometry, the sensor flag or
// enabling and disabling rebuilds the fixtures; the id stays.
class PhysicsShape final {
public:
    PhysicsShape(const PhysicsShape&) = delete;
    PhysicsShape& operator=(const PhysicsShape&) = delete;
    ~PhysicsShape();

    ShapeId id() const { return id_; }
    PhysicsBody& body() const { return *body_; }

    const ShapeGeometry& geometry() const { return geometry_; }
    // Throws std::invalid_argument for geometry Box2D cannot take (no area, too few points).
    void setGeometry(ShapeGeometry geometry);
    const ShapeMaterial& material() const { return material_; }
    void setMaterial(const ShapeMaterial& material);

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool sensor() const { return sensor_; }
    void setSensor(bool sensor);
    int layer() const { return layer_; }
    void setLayer(int layer);

    // Whatever owns the shape (the collider component).
    void* owner() const { return owner_; }
    void setOwner(void* owner) { owner_ = owner; }

    const std::vector<b2Fixture*>& fixtures() const { return fixtures_; }
    void refilter();

private:
    friend class PhysicsWorld;
    PhysicsShape(PhysicsWorld& world, PhysicsBody& body, ShapeId id, ShapeGeometry geometry,
                 const ShapeMaterial& material, bool sensor, int layer);
    void build();
    void destroyFixtures();

    PhysicsWorld* world_;
    PhysicsBody* body_;
    ShapeId id_;
    ShapeGeometry geometry_;
    // A polygon's convex pieces, cut once per geometry: a shape is rebuilt whenever it is
    // switched on again (a rewind crossing a trigger does that) and must not allocate then.
    std::vector<std::vector<Vec2>> pieces_;
    ShapeMaterial material_;
    bool sensor_;
    int layer_;
    bool enabled_ = true;
    void* owner_ = nullptr;
    std::vector<b2Fixture*> fixtures_;
};

// Validates geometry without a world (scene loading reports the problem with its file path).
void validateGeometry(const ShapeGeometry& geometry);

}  // namespace engine
