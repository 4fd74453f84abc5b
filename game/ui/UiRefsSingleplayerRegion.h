#pragma once
#include <optional>
#include <vector>

#include "engine/scene/Object.h"
#include "game/core/UiRefs.h"
#include "game/data/PlayerLevel.h"

namespace engine {
class Label;
}

namespace Trelvex {

class PlayerRegion;
class UiRefsSingleplayerLevelBtn;

// One region of a level list: its title, its level buttons (in the layout's order) and, while
// the region is locked, the lock overlay with the lines of what it takes to open it — each with
// the player's progress and a check mark once met, and the button that buys it for `Price`
// coins ("Region2UnlockBtn", "Region3UnlockBtn", shown with `ShowUnlockForCoins`).
class UiRefsSingleplayerRegion : public UiRefs {
public:
    int RegionNr = 1;
    bool locked = true;
    bool AvailableForUnlock = false;
    std::optional<int> requiredStars, Stars;
    std::optional<int> requiredWins, Wins;
    std::optional<int> requiredBeatenGhosts, BeatenGhosts;
    bool ShowUnlockForCoins = false;
    std::optional<int> Price;
    // The region of the player data whose levels the buttons show; none leaves them as they are.
    const PlayerRegion* playerRegion = nullptr;
    float MovementSpeed = 0.0f;

    engine::Handle<engine::Label> TitleLbl, UnlockLbl;
    engine::Handle<engine::GameObject> LevelsCtn, LockOverlay, UnlockBtn;
    // The requirement lines (stars, wins, beaten ghosts), their texts and check marks.
    engine::Handle<engine::GameObject> StarsLine, WinsLine, GhostsLine;
    engine::Handle<engine::Label> StarsLineLbl, WinsLineLbl, GhostsLineLbl;
    engine::Handle<engine::GameObject> StarsLineCheck, WinsLineCheck, GhostsLineCheck;

    // The level type its buttons show.
    virtual PlayerLevel::Type levelType() const { return PlayerLevel::Type::Career; }
    // The buttons under LevelsCtn, in order.
    std::vector<UiRefsSingleplayerLevelBtn*> levelButtons() const;

    // Called by its list every frame (the list passes the scroll speed and player data first).
    void refresh();

protected:
    // Locked state and stars of one button from its level of the player data.
    virtual void fillButton(UiRefsSingleplayerLevelBtn& button, const PlayerLevel& level) const;
    virtual std::string titleKey() const { return "regionWithNr"; }
    // "regionName<N>": the region's name after its theme; the numbered title without one.
    virtual std::string nameKeyPrefix() const { return "regionName"; }
};

}  // namespace Trelvex
