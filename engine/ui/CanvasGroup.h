#pragma once
#include "engine/scene/Component.h"

namespace engine {

// Fades and locks a whole subtree of the UI. Inside nested groups the alphas multiply and
// the flags must all be set, counting up to (and including) a group that ignores its parents.
class CanvasGroup final : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;  // false: pointers pass through to what lies below
    bool ignoreParentGroups = false;
};

// What the groups around an element add up to.
struct UiGroupState {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;

    // The state inside `group`, given the state outside it.
    UiGroupState enter(const CanvasGroup& group) const;
};

// The groups on the object and its ancestors combined (disabled groups count for nothing).
UiGroupState groupStateOf(const GameObject& object);
// False when an enclosing group is not interactable, unless a group nearer the object
// ignores its parents.
inline bool isInteractableInHierarchy(const GameObject& object) {
    return groupStateOf(object).interactable;
}

}  // namespace engine
