/*
 * Answers whether a UI element can take input and which element a direction press moves to.
 * findSelectable returns null for None, reads the stored handle for Explicit, and otherwise scans
 * the world's selectables on each call, scoring them by screen position. Both searching modes
 * filter through isInteractable, so a caller gets null instead of a disabled neighbour.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

Vec2 screenCentre(const Selectable& s) {
    if (const RectTransform* rt = s.getComponent<RectTransform>()) {
        const auto c = rt->screenCorners();
        return (c[0] + c[2]) * 0.5f;
    }
    return s.transform().position().xy();
}

Vec2 unit(MoveDirection d) {
    switch (d) {
        case MoveDirection::Left:
            return {-1, 0};
        case MoveDirection::Right:
            return {1, 0};
        case MoveDirection::Up:
            return {0, 1};
        case MoveDirection::Down:
            return {0, -1};
    }
    return {};
}

}  // namespace

bool Selectable::isInteractable() const {
    return interactable && isActiveAndEnabled() && isInteractableInHierarchy(gameObject());
}

Selectable* Selectable::findSelectable(MoveDirection direction) const {
    if (navigation == Navigation::None)
        return nullptr;
    if (navigation == Navigation::Explicit) {
        const Handle<Selectable>* h = nullptr;
        switch (direction) {
            case MoveDirection::Left:
                h = &selectOnLeft;
                break;
            case MoveDirection::Right:
                h = &selectOnRight;
                break;
            case MoveDirection::Up:
                h = &selectOnUp;
                break;
            case MoveDirection::Down:
                h = &selectOnDown;
                break;
        }
        Selectable* s = h->get();
        // An unset or non-interactable neighbour ends the move here; there is no fallback to the
        // automatic search.
        return s && s->isInteractable() ? s : nullptr;
    }
    // Automatic: the candidate most in the direction and nearest, scored dot / distance²
    // so a close element slightly off the line beats a far one straight ahead.
    const Vec2 from = screenCentre(*this);
    const Vec2 dir = unit(direction);
    Selectable* best = nullptr;
    float bestScore = 0.0f;
    for (Selectable* s : world().findObjectsOfType<Selectable>()) {
        if (s == this || !s->isInteractable() || s->navigation == Navigation::None)
            continue;
        const Vec2 v = screenCentre(*s) - from;
        const float along = Vec2::dot(v, dir);
        // Drops what lies beside or behind, and also an element with the same centre, whose zero
        // length would otherwise be the divisor below.
        if (along <= 0.0f)
            continue;
        // Moving right, an element at offset (10, 10) scores 10 / 200 = 0.05 and one at (30, 0)
        // scores 30 / 900 = 0.033, so the diagonal one wins.
        const float score = along / v.sqrLength();
        if (score > bestScore) {
            bestScore = score;
            best = s;
        }
    }
    return best;
}

}  // namespace engine
