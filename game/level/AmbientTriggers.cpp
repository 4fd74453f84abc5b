/*
 * Starts particle systems when something on a chosen layer enters, and removes editor-only marker
 * objects on Awake.
 */
#include "engine/physics/Collider2D.h"
#include "game/level/AmbientMotion.h"
#include "game/level/TriggerReceivers.h"

namespace Trelvex {

void StartParticlesOnTriggerEnter::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!layerInMask(other.gameObject().layer(), triggeringLayers)) {
        return;
    }
    for (const auto& particles : particleSystems) {
        // Empty handles are skipped, and a system already playing is not started again.
        if (particles && !particles->isPlaying()) {
            particles->play();
        }
    }
}

void LevelHelper::Awake() {
    gameObject().destroy();
}

}  // namespace Trelvex
