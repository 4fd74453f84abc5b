#include "engine/ui/CanvasGroup.h"

namespace engine {

UiGroupState UiGroupState::enter(const CanvasGroup& group) const {
    if (group.ignoreParentGroups)
        return {group.alpha, group.interactable, group.blocksRaycasts};
    return {alpha * group.alpha, interactable && group.interactable,
            blocksRaycasts && group.blocksRaycasts};
}

UiGroupState groupStateOf(const GameObject& object) {
    // Collect from the object upwards, then enter from the top so the rule lives in one place.
    std::vector<const CanvasGroup*> groups;
    for (const GameObject* o = &object; o; o = o->parent()) {
        const CanvasGroup* g = o->getComponent<CanvasGroup>();
        if (!g || !g->enabled())
            continue;
        groups.push_back(g);
        if (g->ignoreParentGroups)
            break;
    }
    UiGroupState state;
    for (auto it = groups.rbegin(); it != groups.rend(); ++it) state = state.enter(**it);
    return state;
}

}  // namespace engine
