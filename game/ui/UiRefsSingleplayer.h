#pragma once
#include <functional>

#include "game/ui/UiRefsLevelList.h"

namespace Trelvex {

// The career levels: three region panels (30, 30 and 7 levels, "LevelBtn" each) in one
// horizontally scrolling list, with the level details over it. Back: "SinglePlayerBackBtn".
class UiRefsSingleplayer final : public UiRefsLevelList {
public:
    static constexpr std::string_view BACK_BUTTON = "SinglePlayerBackBtn";

    UiRefsSingleplayer() { backButtonName = BACK_BUTTON; }

    // No level was selected yet: the screen chose the last unlocked one for its opening; the
    // controller makes it the selection.
    std::function<void(int region, int level)> onAutoSelectedLevel;

protected:
    bool selectedLevel(int& region, int& level) override;
    void fill(const PlayerData& data) override;
};

}  // namespace Trelvex
