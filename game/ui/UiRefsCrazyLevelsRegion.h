#pragma once
#include "game/ui/UiRefsSingleplayerRegion.h"

namespace Trelvex {

// A region of the crazy levels: its buttons show crazy levels, which are all open once the
// crazy levels are available and, before that, locked with their region.
class UiRefsCrazyLevelsRegion final : public UiRefsSingleplayerRegion {
public:
    bool CrazyLevelsAvailable = false;

    PlayerLevel::Type levelType() const override { return PlayerLevel::Type::Crazy; }

protected:
    void fillButton(UiRefsSingleplayerLevelBtn& button, const PlayerLevel& level) const override;
    std::string titleKey() const override { return "crazyRegionWithNr"; }
    std::string nameKeyPrefix() const override { return "crazyRegionName"; }
};

}  // namespace Trelvex
