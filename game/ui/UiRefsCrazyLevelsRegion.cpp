/*
 * Fills a crazy level's button with its stars and lock; available crazy levels open it whatever
 * the region's lock says.
 */
#include "game/ui/UiRefsCrazyLevelsRegion.h"

#include "game/ui/UiRefsSingleplayerLevelBtn.h"

namespace Trelvex {

void UiRefsCrazyLevelsRegion::fillButton(UiRefsSingleplayerLevelBtn& button,
                                         const PlayerLevel& level) const {
    button.Locked = !CrazyLevelsAvailable && locked;
    button.Stars = level.stars();
}

}  // namespace Trelvex
