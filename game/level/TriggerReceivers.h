#pragma once
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Math.h"

namespace engine {
class Collider2D;
}

namespace Trelvex {

class Trigger2D;
class TriggerInLevel;
class TriggerAreaInLevel;

// Told by a Trigger2D about the collider reports of the object it sits on.
class ITrigger2DReceiver {
public:
    virtual ~ITrigger2DReceiver() = default;
    virtual void OnCustomTriggerEnter2D(Trigger2D& trigger, engine::Collider2D& other) = 0;
    virtual void OnCustomTriggerStay2D(Trigger2D& trigger, engine::Collider2D& other) = 0;
    virtual void OnCustomTriggerExit2D(Trigger2D& trigger, engine::Collider2D& other) = 0;
};

// Told when a level trigger fires.
class ITriggerInLevelReceiver {
public:
    virtual ~ITriggerInLevelReceiver() = default;
    virtual void TriggerExecuted(TriggerInLevel& triggerInLevel) = 0;
    // A bike whose rider has already crashed answers true, so triggers that do not fire after
    // a crash can skip it.
    virtual bool IsBikeAfterGameOver() const { return false; }
};

// Told when something enters or leaves a trigger area.
class ITriggerAreaInLevelReceiver {
public:
    virtual ~ITriggerAreaInLevelReceiver() = default;
    virtual void TriggerAreaEnter(TriggerAreaInLevel& area) = 0;
    virtual void TriggerAreaExit(TriggerAreaInLevel& area) = 0;
};

// Told by an exploding barrel.
class IExplosionReceiver {
public:
    virtual ~IExplosionReceiver() = default;
    virtual void ExplosionAt(engine::Vec2 position, engine::Vec2 direction, float force) = 0;
    virtual engine::Vec2 GetCenterForExplosion() const = 0;
};

// The scripts of an object that implement I, in component order; the first is the object's
// receiver. Disabled scripts count too: a receiver is told even while it sleeps.
template <class I>
std::vector<I*> receiversOn(const engine::GameObject& object) {
    std::vector<I*> out;
    for (const auto& component : object.components()) {
        if (auto* receiver = dynamic_cast<I*>(component.get())) {
            out.push_back(receiver);
        }
    }
    return out;
}

inline bool layerInMask(int layer, std::uint32_t mask) {
    return layer >= 0 && layer < 32 && (mask & (1u << static_cast<unsigned>(layer))) != 0;
}

}  // namespace Trelvex
