/*
 * Lays out one canvas tree in two steps: a parents-first walk applies portrait placements and
 * gathers the enabled layout groups, then the groups are arranged. Placements are thus switched
 * throughout the tree before the first group arranges.
 */
#include "engine/ui/UiLayout.h"

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/PortraitLayout.h"

namespace engine {
namespace {

void collect(GameObject& object, bool portrait, std::vector<LayoutGroup*>& groups) {
    if (!object.activeSelf())
        return;
    if (auto* p = object.getComponent<PortraitLayout>(); p && p->enabled())
        p->apply(portrait);
    if (auto* g = object.getComponent<LayoutGroup>(); g && g->enabled())
        groups.push_back(g);
    for (const auto& child : object.children()) collect(*child, portrait, groups);
}

}  // namespace

void layoutCanvas(Canvas& canvas) {
    const bool portrait = canvas.screenHeight() > canvas.screenWidth();
    std::vector<LayoutGroup*> groups;
    collect(canvas.gameObject(), portrait, groups);
    // Parents were pushed before their children, so the reverse walk reaches nested groups first.
    for (auto it = groups.rbegin(); it != groups.rend(); ++it) (*it)->arrange();
}

}  // namespace engine
