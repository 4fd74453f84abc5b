/*
 * Turns a circle, box, polygon or chain description into Box2D fixtures on a body and keeps the
 * two in step. Geometry is validated first, and polygons are cut into convex pieces that are
 * stored for later builds. Most property changes end in build, which drops the old fixtures and
 * makes new ones from the stored state; material and layer are edited on the live fixtures
 * instead. Box2D resets a body's mass data when fixtures go, so every path that removes them
 * finishes with the body's applyMass.
 */
#include "engine/physics/PhysicsShape.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {

// Box2D welds points closer than its linear slop and asserts on what is left; stay well clear.
constexpr float kMinPointDistance = 0.01f;
// Applied to the whole outline and to each cut triangle. A right triangle with legs of 0.03 has an
// area of 0.00045 and is rejected.
constexpr float kMinTriangleArea = 0.0005f;

// Twice the signed area of the triangle o, a, b: positive when the turn is counter-clockwise, 0
// when the points are in line.
float cross(Vec2 o, Vec2 a, Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Shoelace sum, positive for counter-clockwise order. The unit square from (0, 0) through (1, 0),
// (1, 1) and (0, 1) adds up to 2 and returns 1.
float signedArea(const std::vector<Vec2>& points) {
    float area = 0.0f;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Vec2 a = points[i];
        const Vec2 b = points[(i + 1) % points.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return area * 0.5f;
}

// Each point is compared with the last one kept, not with its direct predecessor, so a run of tiny
// steps still advances: x values 0, 0.004, 0.008 and 0.012 leave 0 and 0.012. Close points that
// are not neighbours in the list both stay.
std::vector<Vec2> withoutNearDuplicates(const std::vector<Vec2>& points, bool closed) {
    std::vector<Vec2> out;
    out.reserve(points.size());
    for (const Vec2 p : points) {
        if (out.empty() || (p - out.back()).length() > kMinPointDistance) {
            out.push_back(p);
        }
    }
    if (closed) {
        // In a closed outline the last point also neighbours the first, so a repeated start point
        // is removed here.
        while (out.size() > 1 && (out.front() - out.back()).length() <= kMinPointDistance) {
            out.pop_back();
        }
    }
    return out;
}

// Looks for corners turning in opposite directions, so it works for either winding. Corners that
// are nearly straight have no usable sign and are skipped.
bool isConvex(const std::vector<Vec2>& points) {
    const std::size_t n = points.size();
    int sign = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const float c = cross(points[i], points[(i + 1) % n], points[(i + 2) % n]);
        if (std::fabs(c) < 1e-7f) {
            continue;
        }
        const int s = c > 0.0f ? 1 : -1;
        if (sign != 0 && s != sign) {
            return false;
        }
        sign = s;
    }
    return true;
}

// Expects a counter-clockwise triangle. Points on an edge count as inside, so a touching point
// also stops an ear from being cut.
bool insideTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return cross(a, b, p) >= 0.0f && cross(b, c, p) >= 0.0f && cross(c, a, p) >= 0.0f;
}

// Ear clipping of a simple polygon given counter-clockwise.
std::vector<std::array<Vec2, 3>> triangulate(std::vector<Vec2> points) {
    std::vector<std::array<Vec2, 3>> triangles;
    // Each pass removes one point or leaves the loop, so n points need at most n - 3 passes; the
    // guard is a backstop well above that.
    std::size_t guard = points.size() * points.size() + 8;
    while (points.size() > 3 && guard-- > 0) {
        const std::size_t n = points.size();
        bool clipped = false;
        for (std::size_t i = 0; i < n; ++i) {
            const Vec2 a = points[(i + n - 1) % n];
            const Vec2 b = points[i];
            const Vec2 c = points[(i + 1) % n];
            // A reflex or straight corner is no ear, because its triangle would lie outside the
            // polygon or have no area.
            if (cross(a, b, c) <= 0.0f) {
                continue;
            }
            bool empty = true;
            for (std::size_t j = 0; j < n && empty; ++j) {
                const Vec2 p = points[j];
                if (j == i || j == (i + 1) % n || j == (i + n - 1) % n) {
                    continue;
                }
                empty = !insideTriangle(p, a, b, c);
            }
            if (!empty) {
                continue;
            }
            triangles.push_back({a, b, c});
            // Cutting the ear removes only its tip; both neighbours stay and form the edge of the
            // remaining polygon.
            points.erase(points.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
            break;
        }
        if (!clipped) {
            break;  // not simple; what is left is dropped
        }
    }
    if (points.size() == 3) {
        triangles.push_back({points[0], points[1], points[2]});
    }
    return triangles;
}

// Returns counter-clockwise pieces that each fit one Box2D polygon, or throws
// std::invalid_argument. An outline that is convex and small enough stays whole; anything else,
// including a convex one with too many points, becomes triangles.
std::vector<std::vector<Vec2>> convexPieces(const std::vector<Vec2>& raw) {
    std::vector<Vec2> points = withoutNearDuplicates(raw, true);
    if (points.size() < 3 || std::fabs(signedArea(points)) < kMinTriangleArea) {
        throw std::invalid_argument("polygon needs at least 3 distinct points and an area");
    }
    if (signedArea(points) < 0.0f) {
        // The ear test in triangulate takes positive turns as convex, so a clockwise outline would
        // yield no ears.
        std::reverse(points.begin(), points.end());
    }
    if (points.size() <= static_cast<std::size_t>(b2_maxPolygonVertices) && isConvex(points)) {
        return {points};
    }
    std::vector<std::vector<Vec2>> pieces;
    for (const auto& t : triangulate(points)) {
        const float area = 0.5f * cross(t[0], t[1], t[2]);
        // Slivers are left out rather than reported, as Box2D could weld their corners together;
        // sides must be longer than 0.02. Only when no triangle remains does the polygon fail.
        if (area >= kMinTriangleArea && (t[1] - t[0]).length() > kMinPointDistance * 2 &&
            (t[2] - t[1]).length() > kMinPointDistance * 2 &&
            (t[0] - t[2]).length() > kMinPointDistance * 2) {
            pieces.push_back({t[0], t[1], t[2]});
        }
    }
    if (pieces.empty()) {
        throw std::invalid_argument("polygon could not be cut into triangles");
    }
    return pieces;
}

std::vector<Vec2> chainPoints(const ChainGeometry& chain) {
    std::vector<Vec2> points = withoutNearDuplicates(chain.points, chain.loop);
    // Counted after near duplicates are gone, so a loop drawn as A, B, A has 2 points left and is
    // refused.
    if (points.size() < (chain.loop ? 3u : 2u)) {
        throw std::invalid_argument(chain.loop ? "terrain loop needs at least 3 distinct points"
                                               : "terrain needs at least 2 distinct points");
    }
    return points;
}

// Only polygons need cutting; for the other kinds the list is empty and build reads the geometry
// directly.
std::vector<std::vector<Vec2>> piecesOf(const ShapeGeometry& geometry) {
    if (const auto* polygon = std::get_if<PolygonGeometry>(&geometry)) {
        return convexPieces(polygon->points);
    }
    return {};
}

}  // namespace

void validateGeometry(const ShapeGeometry& geometry) {
    if (const auto* circle = std::get_if<CircleGeometry>(&geometry)) {
        // The negated comparison also catches NaN, which would slip through a plain "radius <= 0"
        // test.
        if (!(circle->radius > 0.0f) || !std::isfinite(circle->radius)) {
            throw std::invalid_argument("circle radius must be above 0");
        }
    } else if (const auto* box = std::get_if<BoxGeometry>(&geometry)) {
        if (!(box->size.x > kMinPointDistance) || !(box->size.y > kMinPointDistance)) {
            throw std::invalid_argument("box size must be above 0.01 on both axes");
        }
    } else if (const auto* polygon = std::get_if<PolygonGeometry>(&geometry)) {
        (void)convexPieces(polygon->points);
    } else if (const auto* chain = std::get_if<ChainGeometry>(&geometry)) {
        (void)chainPoints(*chain);
    }
}

PhysicsShape::PhysicsShape(PhysicsWorld& world, PhysicsBody& body, ShapeId id,
                           ShapeGeometry geometry, const ShapeMaterial& material, bool sensor,
                           int layer)
    : world_(&world),
      body_(&body),
      id_(id),
      geometry_(std::move(geometry)),
      material_(material),
      sensor_(sensor),
      layer_(layer) {
    // Throws before the object exists when the geometry is bad. No fixtures are made here; they
    // appear with the first build.
    validateGeometry(geometry_);
    pieces_ = piecesOf(geometry_);
}

PhysicsShape::~PhysicsShape() = default;

void PhysicsShape::setGeometry(ShapeGeometry geometry) {
    // Validation and cutting come before anything is replaced, so a throw leaves the old geometry
    // and fixtures in place.
    validateGeometry(geometry);
    pieces_ = piecesOf(geometry);
    geometry_ = std::move(geometry);
    build();
}

void PhysicsShape::setMaterial(const ShapeMaterial& material) {
    material_ = material;
    for (b2Fixture* fixture : fixtures_) {
        fixture->SetDensity(material.density);
        fixture->SetFriction(material.friction);
        fixture->SetRestitution(material.restitution);
    }
    // SetDensity alone does not change the body's mass; applyMass recomputes it.
    body_->applyMass();
}

void PhysicsShape::setEnabled(bool enabled) {
    if (enabled == enabled_) {
        return;
    }
    enabled_ = enabled;
    if (enabled) {
        build();
    } else {
        // The world has to hear of the loss while the fixtures still exist, so this goes before
        // destroyFixtures.
        world_->shapeLosingFixtures(*this);
        destroyFixtures();
        body_->applyMass();
    }
}

void PhysicsShape::setSensor(bool sensor) {
    if (sensor == sensor_) {
        return;
    }
    sensor_ = sensor;
    build();
}

void PhysicsShape::setLayer(int layer) {
    if (layer == layer_) {
        return;
    }
    // A disabled shape has no fixtures to refilter, but the stored layer is used by the next
    // build.
    layer_ = layer;
    refilter();
}

void PhysicsShape::refilter() {
    b2Filter filter;
    // Layer 3 becomes the bit 1 << 3 = 8. The layer must be 0 to 15 to fit the 16 bits.
    filter.categoryBits = static_cast<uint16>(1u << layer_);
    filter.maskBits = static_cast<uint16>(world_->collisionMatrix().mask(layer_));
    for (b2Fixture* fixture : fixtures_) {
        fixture->SetFilterData(filter);
    }
}

// The caller must run applyMass afterwards, since DestroyFixture resets the body's mass data.
void PhysicsShape::destroyFixtures() {
    for (b2Fixture* fixture : fixtures_) {
        body_->raw()->DestroyFixture(fixture);
    }
    // The pointers are dead once Box2D has destroyed the fixtures, so none may stay in the list.
    fixtures_.clear();
    world_->staticShapesChanged();
}

void PhysicsShape::build() {
    if (!fixtures_.empty()) {
        world_->shapeLosingFixtures(*this);
        destroyFixtures();
    }
    // Changes made while disabled are only stored; enabling the shape builds it from them.
    if (!enabled_) {
        body_->applyMass();
        return;
    }
    b2FixtureDef def;
    def.density = material_.density;
    def.friction = material_.friction;
    def.restitution = material_.restitution;
    def.isSensor = sensor_;
    def.filter.categoryBits = static_cast<uint16>(1u << layer_);
    def.filter.maskBits = static_cast<uint16>(world_->collisionMatrix().mask(layer_));
    // Every fixture of the shape carries the same id, so a polygon in several pieces can be traced
    // back to one shape.
    def.userData.pointer = id_;
    b2Body* raw = body_->raw();

    if (const auto* circle = std::get_if<CircleGeometry>(&geometry_)) {
        b2CircleShape shape;
        shape.m_p.Set(circle->center.x, circle->center.y);
        shape.m_radius = circle->radius;
        def.shape = &shape;
        // CreateFixture clones the shape, so the local one may go out of scope.
        fixtures_.push_back(raw->CreateFixture(&def));
    } else if (const auto* box = std::get_if<BoxGeometry>(&geometry_)) {
        b2PolygonShape shape;
        // SetAsBox takes half extents: a size of 2 by 1 is passed as 1 and 0.5. The angle is in
        // radians.
        shape.SetAsBox(box->size.x * 0.5f, box->size.y * 0.5f, {box->center.x, box->center.y},
                       kDegToRad * (box->angle));
        def.shape = &shape;
        fixtures_.push_back(raw->CreateFixture(&def));
    } else if (std::holds_alternative<PolygonGeometry>(geometry_)) {
        for (const auto& piece : pieces_) {
            // Pieces are convex with at most b2_maxPolygonVertices points.
            std::array<b2Vec2, b2_maxPolygonVertices> vertices{};
            std::size_t count = 0;
            for (const Vec2 p : piece) {
                vertices[count++] = {p.x, p.y};
            }
            b2PolygonShape shape;
            shape.Set(vertices.data(), static_cast<int32>(count));
            def.shape = &shape;
            fixtures_.push_back(raw->CreateFixture(&def));
        }
    } else if (const auto* chain = std::get_if<ChainGeometry>(&geometry_)) {
        // Box2D chains collide from one side only. A second chain through the same points in the
        // opposite order covers the other side, so terrain is solid whichever way it was drawn
        // and both keep the chain's smooth rolling over inner vertices.
        std::vector<Vec2> points = chainPoints(*chain);
        for (int pass = 0; pass < 2; ++pass) {
            std::vector<b2Vec2> vertices;
            vertices.reserve(points.size());
            for (const Vec2 p : points) {
                vertices.push_back({p.x, p.y});
            }
            if (pass == 1) {
                std::reverse(vertices.begin(), vertices.end());
            }
            b2ChainShape shape;
            const auto count = static_cast<int32>(vertices.size());
            if (chain->loop) {
                // CreateLoop joins the last point to the first itself, which is why chainPoints
                // strips a repeated start point.
                shape.CreateLoop(vertices.data(), count);
            } else {
                // Ghost points continue the end segments in a straight line, so the ends do not
                // act as corners of a neighbouring segment. Points (0, 0) and (1, 0) give prev
                // (-1, 0) and next (2, 0).
                const b2Vec2 prev = 2.0f * vertices[0] - vertices[1];
                const b2Vec2 next =
                    2.0f * vertices[vertices.size() - 1] - vertices[vertices.size() - 2];
                shape.CreateChain(vertices.data(), count, prev, next);
            }
            def.shape = &shape;
            fixtures_.push_back(raw->CreateFixture(&def));
        }
    }
    world_->staticShapesChanged();
    // CreateFixture recomputes the mass when the density is above 0, so explicit values are
    // written back once all fixtures exist.
    body_->applyMass();
}

}  // namespace engine
