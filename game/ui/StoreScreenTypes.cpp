#include "game/ui/StoreScreenTypes.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Label.h"
#include "game/ui/LayoutRefs.h"
#include "game/ui/UiRefsDialogOutOfCoins.h"

namespace Trelvex {

using engine::ComponentSettings;
using namespace layoutRefs;

void registerStoreScreenComponents(engine::ComponentRegistry& registry) {
    registry.add<UiRefsDialogOutOfCoins>("UiRefsDialogOutOfCoins",
                                         [](UiRefsDialogOutOfCoins& d, const ComponentSettings& s) {
                                             readScreen(d, s);
                                             component(s, "TextLbl", d.TextLbl);
                                             object(s, "RewardedAdCtn", d.RewardedAdCtn);
                                         });
}

}  // namespace Trelvex
