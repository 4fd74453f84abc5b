/*
 * Notes contact with the ground and spike layers as a flag and a collider handle, which Character
 * polls in its own FixedUpdate.
 */
#include "game/bike/GameOverTrigger.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace Trelvex {

void GameOverTrigger::OnTriggerEnter2D(engine::Collider2D& other) {
    const auto& layers = world().layers();
    const int layer = other.gameObject().layer();
    if (layer == layers.indexOf("Ground") || layer == layers.indexOf("GroundColliding") ||
        layer == layers.indexOf("Spikes")) {
        other_ = engine::Handle<engine::Collider2D>(&other);
        IsTouching = true;
    }
}

void GameOverTrigger::OnTriggerExit2D(engine::Collider2D& other) {
    (void)other;
    // The handle is kept, so Other() can still name the last collider touched.
    IsTouching = false;
}

}  // namespace Trelvex
