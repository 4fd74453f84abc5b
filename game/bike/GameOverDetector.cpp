/*
 * Keeps a sensor level with the bike's x while its own height stays put, and passes the first
 * collider it meets to a callback. Further contacts are ignored until ResetGameOverTrigger clears
 * the flag.
 */
#include "game/bike/GameOverDetector.h"

#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Transform.h"
#include "game/bike/Bike.h"

namespace Trelvex {

void GameOverDetector::SetBike(Bike* bike) {
    bike_ = engine::Handle<Bike>(bike);
}

Bike* GameOverDetector::GetBike() const {
    return bike_.get();
}

void GameOverDetector::FixedUpdate() {
    Bike* bike = bike_.get();
    if (bike == nullptr) {
        return;
    }
    engine::Vec3 p = transform().position();
    p.x = bike->transform().position().x;
    // If there is a rigid body, the move goes through it instead of the transform.
    if (auto* body = getComponent<engine::Rigidbody2D>()) {
        body->setPosition({p.x, p.y});
    } else {
        transform().setPosition(p);
    }
}

void GameOverDetector::OnTriggerEnter2D(engine::Collider2D& other) {
    if (GameOverTriggered) {
        return;
    }
    GameOverTriggered = true;
    if (onGameOverDetected) {
        onGameOverDetected(&other);
    }
}

}  // namespace Trelvex
