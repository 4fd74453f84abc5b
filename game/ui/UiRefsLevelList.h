#pragma once
#include <functional>
#include <vector>

#include "engine/scene/Object.h"
#include "game/core/UiRefs.h"

namespace engine {
class CanvasGroup;
class RectTransform;
class ScrollRect;
}  // namespace engine

namespace Trelvex {

class PlayerData;
class UiRefsSingleplayerLevelBtn;
class UiRefsSingleplayerLevelDetails;
class UiRefsSingleplayerRegion;

// What the single-player and the crazy-levels screens share: a horizontally scrolling list of
// region panels, the level details over it, and the selection of the chosen level's button
// when the screen opens. Subclasses fill the regions and the details from the player data.
class UiRefsLevelList : public UiRefs {
public:
    // For display only; the screen never changes it.
    const PlayerData* playerData = nullptr;
    // With touch, no button takes the keyboard focus when the screen opens.
    bool PlayerUsesTouch = false;
    // Open the details of the selected level as soon as the screen is shown.
    bool OpenLevelDetailsOnShow = false;
    // The list of regions shows (not while the bike store is open over the screen).
    bool ShowLevelList = true;

    std::function<void(bool shown)> onLevelDetailsVisibilityChanged;

    engine::Handle<engine::ScrollRect> List;
    engine::Handle<engine::CanvasGroup> ListGroup;  // the list stops taking input under details
    engine::Handle<UiRefsSingleplayerLevelDetails> LevelDetails;
    engine::Handle<engine::GameObject> RegionsCtn;

    std::vector<UiRefsSingleplayerRegion*> regions() const;
    // The button of a level (region and level numbers from 1); null when there is none.
    UiRefsSingleplayerLevelBtn* levelButton(int region, int level) const;

    // The list is being dragged. A level button's release during a drag ends a scroll, not a
    // choice: the release reaches the controller while this still says so.
    bool isListDragged() const;

    // Shows or hides the details over the list.
    void ShowLevelDetails(bool shown);
    bool isLevelDetailsShown() const;

    void refresh();
    void LateUpdate() override { refresh(); }

protected:
    void OnShowMe() override;
    void OnHideMe() override;

    // The level whose button is selected on opening; false when none can be (no data).
    virtual bool selectedLevel(int& region, int& level) = 0;
    // Fills regions and, while shown, the details from the player data.
    virtual void fill(const PlayerData& data) = 0;

private:
    void selectOnOpen();
    // The region panel holding a level where it fits the list's view, else the level.
    const engine::RectTransform* regionOrLevel(const engine::RectTransform& level) const;
    bool justShown_ = false;
};

}  // namespace Trelvex
