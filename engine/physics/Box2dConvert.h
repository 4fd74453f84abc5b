#pragma once
// Internal to the physics layer: the only place where our vectors meet Box2D's.
#include <box2d/b2_body.h>
#include <box2d/b2_math.h>

#include "engine/physics/PhysicsBody.h"

#include "engine/scene/Math.h"

namespace engine {

inline b2Vec2 toB2(Vec2 v) {
    return {v.x, v.y};
}
inline Vec2 fromB2(b2Vec2 v) {
    return {v.x, v.y};
}

inline b2BodyType toB2(BodyType type) {
    switch (type) {
        case BodyType::Static:
            return b2_staticBody;
        case BodyType::Kinematic:
            return b2_kinematicBody;
        case BodyType::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

}  // namespace engine
