#pragma once
#include "engine/scene/Math.h"

namespace engine {
class GameObject;
}

namespace Trelvex {

// What the camera follows: the rider in a ride, the ghost bike in watch mode.
class ICameraman2DObject {
public:
    virtual ~ICameraman2DObject() = default;
    virtual engine::Vec2 VelocityVector() const = 0;
    virtual float Velocity() const = 0;
    virtual float DistanceToGround() const = 0;
    // The object whose origin the camera follows.
    virtual engine::GameObject* GetTorso() const = 0;
    virtual bool IsActiveInScene() const = 0;
};

}  // namespace Trelvex
