#pragma once
#include <vector>

#include "engine/physics/PhysicsShape.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"

namespace engine {

class Rigidbody2D;

// A collider on a game object. It belongs to the nearest Rigidbody2D on its object or above;
// without one it sits on a static body of its own that follows the object's transform. Its
// layer is the object's layer. Shapes are given in the object's own space and scaled with it.
class Collider2D : public Component {
public:
    ~Collider2D() override;

    bool isTrigger() const { return trigger_; }
    void setTrigger(bool trigger);
    Vec2 offset() const { return offset_; }
    void setOffset(Vec2 offset);
    const ShapeMaterial& material() const { return material_; }
    void setMaterial(const ShapeMaterial& material);

    // The rigid body this collider moves with, or null for a static collider.
    Rigidbody2D* attachedRigidbody() const;
    // True while the physics reports the two as overlapping (triggers).
    bool isTouching(const Collider2D& other) const;
    PhysicsShape* shape() const { return shape_; }
    // Checks the shape without a world (scene loading); throws std::invalid_argument.
    void validate() const { validateGeometry(localGeometry()); }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    Collider2D() = default;
    // The shape in the object's own space, the offset included, before scaling.
    virtual ShapeGeometry localGeometry() const = 0;
    // Rebuilds the shape after a change of size.
    void geometryChanged();

private:
    friend class Rigidbody2D;
    friend class PhysicsSystem;
    // Leaves the current body and joins the right one again (a rigid body came or went).
    void reattach();
    void attach();
    void detach();
    ShapeGeometry bodyGeometry(PhysicsBody& body) const;
    void refreshLayer();

    Handle<PhysicsSystem> system_;
    Handle<Rigidbody2D> rigidbody_;
    BodyLink ownBody_;  // used when there is no rigid body
    PhysicsShape* shape_ = nullptr;
    bool trigger_ = false;
    Vec2 offset_;
    ShapeMaterial material_;
};

class CircleCollider2D final : public Collider2D {
public:
    float radius() const { return radius_; }
    // Can change at run time (a tyre popping).
    void setRadius(float radius);

protected:
    ShapeGeometry localGeometry() const override;

private:
    float radius_ = 0.5f;
};

class BoxCollider2D final : public Collider2D {
public:
    Vec2 size() const { return size_; }
    void setSize(Vec2 size);

protected:
    ShapeGeometry localGeometry() const override;

private:
    Vec2 size_{1.0f, 1.0f};
};

class PolygonCollider2D final : public Collider2D {
public:
    const std::vector<Vec2>& points() const { return points_; }
    void setPoints(std::vector<Vec2> points);

protected:
    ShapeGeometry localGeometry() const override;

private:
    std::vector<Vec2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

// Terrain: a line through the points, solid from both sides however it was drawn.
class EdgeCollider2D final : public Collider2D {
public:
    const std::vector<Vec2>& points() const { return points_; }
    void setPoints(std::vector<Vec2> points, bool loop = false);
    bool loop() const { return loop_; }

protected:
    ShapeGeometry localGeometry() const override;

private:
    std::vector<Vec2> points_{{-0.5f, 0.0f}, {0.5f, 0.0f}};
    bool loop_ = false;
};

}  // namespace engine
