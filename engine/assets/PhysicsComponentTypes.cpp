/*
 * Registers the physics components with functions that turn their scene settings into setter
 * calls. Colliders and joints share a reader each for their common settings, and the registered
 * functions add what is special to one type. Most fallbacks are the component's current value, so
 * a setting left out of the file changes nothing. Colliders must get their shape before the shared
 * reader runs, because that reader ends by validating them.
 */
#include <stdexcept>

#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

namespace {

// shapeKey names the setting blamed when validation fails, such as "radius" for a circle. The
// shape has to be set before the call, since validate() would otherwise judge the old one.
void readCollider(Collider2D& collider, const ComponentSettings& s, const char* shapeKey) {
    collider.setTrigger(s.boolean("isTrigger", collider.isTrigger()));
    collider.setOffset(s.vec2("offset", collider.offset()));
    // Changed as a copy and set as a whole, so a file that gives only "friction" keeps the present
    // density and restitution. The file's "bounciness" is the restitution.
    ShapeMaterial material = collider.material();
    material.density = s.number("density", material.density);
    material.friction = s.number("friction", material.friction);
    material.restitution = s.number("bounciness", material.restitution);
    collider.setMaterial(material);
    try {
        collider.validate();
    } catch (const std::invalid_argument& e) {
        // Turns the collider's exception into a scene error that carries the file and JSON path.
        s.fail(shapeKey, e.what());
    }
}

void readJoint(Joint2D& joint, const ComponentSettings& s) {
    // The body is handed over after the whole file is built, so nothing below may count on it
    // being connected. The lambda refers to the joint, which has to live until the references are
    // resolved.
    s.component<Rigidbody2D>("connectedBody",
                             [&joint](Rigidbody2D* body) { joint.setConnectedBody(body); });
    joint.setAnchor(s.vec2("anchor", joint.anchor()));
    // Guarded so that a missing key doesn't overwrite the joint's connected anchor with a default
    // one.
    if (s.has("connectedAnchor")) {
        joint.setConnectedAnchor(s.vec2("connectedAnchor", {}));
    }
    // Comes after the anchor: its fallback is the flag as setConnectedAnchor left it, and a value
    // in the file has the last word.
    joint.setAutoConfigureConnectedAnchor(
        s.boolean("autoConfigureConnectedAnchor", joint.autoConfigureConnectedAnchor()));
    joint.setEnableCollision(s.boolean("enableCollision", joint.enableCollision()));
}

}  // namespace

void registerPhysicsComponents(ComponentRegistry& registry) {
    registry.add<Rigidbody2D>("Rigidbody2D", [](Rigidbody2D& body, const ComponentSettings& s) {
        const int type = s.choice("bodyType", {"dynamic", "kinematic", "static"}, 0);
        // The numbers are positions in the list of names above, so reordering that list means
        // changing this too.
        body.setBodyType(type == 1   ? BodyType::Kinematic
                         : type == 2 ? BodyType::Static
                                     : BodyType::Dynamic);
        body.setSimulated(s.boolean("simulated", true));
        // Mass, center of mass and inertia are set only when the file gives them; otherwise their
        // setters aren't called at all.
        if (s.has("mass")) {
            const float mass = s.number("mass", 1.0f);
            // 0 and negative values are refused with the path of the key, before they reach the
            // body.
            if (!(mass > 0.0f)) {
                s.fail("mass", "must be above 0");
            }
            body.setMass(mass);
        }
        if (s.has("centerOfMass")) {
            body.setCenterOfMass(s.vec2("centerOfMass", {}));
        }
        if (s.has("inertia")) {
            body.setInertia(s.number("inertia", 0.0f));
        }
        body.setDrag(s.number("drag", body.drag()));
        body.setAngularDrag(s.number("angularDrag", body.angularDrag()));
        body.setGravityScale(s.number("gravityScale", body.gravityScale()));
        // This and the two velocities fall back to fixed values, as "simulated" does, not to what
        // the body has: leaving them out resets them.
        body.setFreezeRotation(s.boolean("freezeRotation", false));
        body.setVelocity(s.vec2("velocity", {}));
        body.setAngularVelocity(s.number("angularVelocity", 0.0f));
    });

    registry.add<CircleCollider2D>("CircleCollider2D",
                                   [](CircleCollider2D& c, const ComponentSettings& s) {
                                       // Radius first, then the shared settings, whose validation
                                       // looks at the finished circle.
                                       c.setRadius(s.number("radius", c.radius()));
                                       readCollider(c, s, "radius");
                                   });
    registry.add<BoxCollider2D>("BoxCollider2D", [](BoxCollider2D& c, const ComponentSettings& s) {
        c.setSize(s.vec2("size", c.size()));
        readCollider(c, s, "size");
    });
    registry.add<PolygonCollider2D>("PolygonCollider2D",
                                    [](PolygonCollider2D& c, const ComponentSettings& s) {
                                        c.setPoints(s.points("points", c.points()));
                                        readCollider(c, s, "points");
                                    });
    registry.add<EdgeCollider2D>("EdgeCollider2D",
                                 [](EdgeCollider2D& c, const ComponentSettings& s) {
                                     // setPoints takes the loop flag along with the points, so it
                                     // is read first. Without "points" the present ones are set
                                     // again, now with this flag.
                                     const bool loop = s.boolean("loop", false);
                                     c.setPoints(s.points("points", c.points()), loop);
                                     readCollider(c, s, "points");
                                 });

    registry.add<WheelJoint2D>("WheelJoint2D", [](WheelJoint2D& j, const ComponentSettings& s) {
        readJoint(j, s);
        j.setUseMotor(s.boolean("useMotor", j.useMotor()));
        j.setMotorSpeed(s.number("motorSpeed", j.motorSpeed()));
        j.setMaxMotorTorque(s.number("maxMotorTorque", j.maxMotorTorque()));
        // The three values are set in one call, each missing one filled from the joint. C++ leaves
        // the order in which they are read open, so with two bad values either may be the one
        // reported.
        j.setSuspension(s.number("suspensionAngle", j.suspensionAngle()),
                        s.number("frequency", j.frequency()),
                        s.number("dampingRatio", j.dampingRatio()));
    });
    registry.add<HingeJoint2D>("HingeJoint2D", [](HingeJoint2D& j, const ComponentSettings& s) {
        readJoint(j, s);
        j.setUseMotor(s.boolean("useMotor", j.useMotor()));
        j.setMotorSpeed(s.number("motorSpeed", j.motorSpeed()));
        j.setMaxMotorTorque(s.number("maxMotorTorque", j.maxMotorTorque()));
        // The angles are read even when "useLimits" is false, so they may stay in the file without
        // being reported as unknown.
        j.setLimits(s.boolean("useLimits", j.useLimits()), s.number("lowerAngle", j.lowerAngle()),
                    s.number("upperAngle", j.upperAngle()));
    });
    registry.add<DistanceJoint2D>("DistanceJoint2D", [](DistanceJoint2D& j,
                                                        const ComponentSettings& s) {
        readJoint(j, s);
        // As with the connected anchor, the distance comes before its automatic flag, so the
        // flag's fallback is whatever setDistance left and an explicit flag wins.
        if (s.has("distance")) {
            j.setDistance(s.number("distance", 1.0f));
        }
        j.setAutoConfigureDistance(s.boolean("autoConfigureDistance", j.autoConfigureDistance()));
        j.setMaxDistanceOnly(s.boolean("maxDistanceOnly", false));
    });
    registry.add<SpringJoint2D>("SpringJoint2D", [](SpringJoint2D& j, const ComponentSettings& s) {
        readJoint(j, s);
        if (s.has("distance")) {
            j.setDistance(s.number("distance", 1.0f));
        }
        j.setAutoConfigureDistance(s.boolean("autoConfigureDistance", j.autoConfigureDistance()));
        // Frequency and damping ratio go in together; giving one keeps the joint's value for the
        // other.
        j.setSpring(s.number("frequency", j.frequency()),
                    s.number("dampingRatio", j.dampingRatio()));
    });
}

}  // namespace engine
