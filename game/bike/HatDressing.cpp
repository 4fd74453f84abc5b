#include "game/bike/HatDressing.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/data/PlayerDecorationInfos.h"

namespace Trelvex {

int dressHats(engine::GameObject& hatMount, const std::vector<PlayerDecoration>& hats,
              const PlayerDecorationInfos* catalogue, int sortingOrder) {
    // At once rather than at the end of the frame: a hat changed twice in a frame (a rewind
    // right after a start) must not show both for a frame.
    for (std::size_t i = hatMount.childCount(); i > 0; --i) {
        hatMount.world().destroyImmediate(hatMount.child(i - 1));
    }
    if (catalogue == nullptr) {
        return 0;
    }
    int worn = 0;
    for (PlayerDecoration hat : hats) {
        const PlayerDecorationInfos::Info* info = catalogue->GetDecoInfo(hat);
        if (info == nullptr || !info->sprite) {
            continue;
        }
        engine::GameObject& o = hatMount.createChild("Hat-" + info->name);
        o.transform().setLocalPosition(info->Position);
        o.transform().setLocalEulerZ(info->Rotation);
        o.transform().setLocalScale(info->Scale);
        auto& picture = o.addComponent<engine::SpriteRenderer>();
        picture.sprite = info->sprite;
        picture.sortingOrder = sortingOrder;
        ++worn;
    }
    return worn;
}

}  // namespace Trelvex
