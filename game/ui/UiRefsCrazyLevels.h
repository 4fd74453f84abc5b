#pragma once
#include "game/ui/UiRefsLevelList.h"

namespace Trelvex {

// The crazy levels: region panels of 10 and 5 levels ("CrazyLevelBtn" each) in one scrolling
// list, with the level details over it. Back: "CrazyLevelsBackBtn".
class UiRefsCrazyLevels final : public UiRefsLevelList {
public:
    static constexpr std::string_view BACK_BUTTON = "CrazyLevelsBackBtn";

    UiRefsCrazyLevels() { backButtonName = BACK_BUTTON; }

protected:
    bool selectedLevel(int& region, int& level) override;
    void fill(const PlayerData& data) override;
};

}  // namespace Trelvex
