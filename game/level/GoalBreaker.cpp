/*
 * Swaps a goal's picture for its broken one when a collider from either of two layer masks enters.
 * The renderer's current sprite doubles as the record of the break, which broken() reads back.
 */
#include "engine/physics/Collider2D.h"
#include "game/level/LevelProps.h"

namespace Trelvex {

void GoalBreaker::Awake() {
    if (!goalSpriteRenderer) {
        goalSpriteRenderer.reset(getComponentInChildren<engine::SpriteRenderer>(true));
    }
    if (goalSpriteRenderer && GoalSprite) {
        goalSpriteRenderer->sprite = GoalSprite;
    }
}

bool GoalBreaker::broken() const {
    // Sprites are compared by pointer, not by content.
    return goalSpriteRenderer && GoalBrokenSprite && goalSpriteRenderer->sprite == GoalBrokenSprite;
}

void GoalBreaker::OnTriggerEnter2D(engine::Collider2D& other) {
    const int layer = other.gameObject().layer();
    if (!layerInMask(layer, breakGoalLayerA) && !layerInMask(layer, breakGoalLayerB)) {
        return;
    }
    if (goalSpriteRenderer && GoalBrokenSprite) {
        goalSpriteRenderer->sprite = GoalBrokenSprite;
    }
}

}  // namespace Trelvex
