/*
 * Keeps a scrolling list of region panels and the level details over it up to date. Each
 * LateUpdate runs refresh, which hands the regions their text source and scroll speed, lets the
 * subclass fill in the player data, and then redraws them. OnShowMe only sets a flag; the first
 * refresh after it selects and scrolls to the chosen level, once the regions are filled.
 * ShowLevelDetails is the one way the details open and close here, which keeps the list's input
 * and the visibility callback in step.
 */
#include "game/ui/UiRefsLevelList.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiLayout.h"
#include "game/ui/UiRefsSingleplayerLevelBtn.h"
#include "game/ui/UiRefsSingleplayerLevelDetails.h"
#include "game/ui/UiRefsSingleplayerRegion.h"

namespace Trelvex {
namespace {

// Canvas units a second per unit of squash speed.
constexpr float kSpeedUnit = 1000.0f;

}  // namespace

// Collected afresh from the children on each call, skipping those that are not regions. Without a
// container the result is empty.
std::vector<UiRefsSingleplayerRegion*> UiRefsLevelList::regions() const {
    std::vector<UiRefsSingleplayerRegion*> out;
    if (!RegionsCtn) {
        return out;
    }
    for (const auto& child : RegionsCtn->children()) {
        if (auto* r = child->getComponent<UiRefsSingleplayerRegion>()) {
            out.push_back(r);
        }
    }
    return out;
}

UiRefsSingleplayerLevelBtn* UiRefsLevelList::levelButton(int region, int level) const {
    for (UiRefsSingleplayerRegion* r : regions()) {
        if (r->RegionNr != region) {
            continue;
        }
        const auto buttons = r->levelButtons();
        // Level 1 is index 0. A number outside the region's buttons finds nothing and ends in
        // null.
        if (level >= 1 && static_cast<size_t>(level) <= buttons.size()) {
            return buttons[static_cast<size_t>(level - 1)];
        }
    }
    return nullptr;
}

void UiRefsLevelList::ShowLevelDetails(bool shown) {
    // Asking for the state already in place does nothing, so the callback fires only on a real
    // change and OnHideMe can close the details without checking.
    if (!LevelDetails || LevelDetails->isShown() == shown) {
        return;
    }
    // The details are part of the list's screen: they hear what the list hears.
    LevelDetails->localize = localize;
    LevelDetails->delayedExecutions = delayedExecutions;
    LevelDetails->onPushToBackButtonStack = onPushToBackButtonStack;
    LevelDetails->onPopFromBackButtonStack = onPopFromBackButtonStack;
    if (playerData != nullptr && shown) {
        fill(*playerData);
    }
    LevelDetails->setIsShown(shown);
    if (ListGroup) {
        ListGroup->interactable = !shown;
    }
    if (onLevelDetailsVisibilityChanged) {
        onLevelDetailsVisibilityChanged(shown);
    }
}

bool UiRefsLevelList::isListDragged() const {
    return List && List->isDragging();
}

bool UiRefsLevelList::isLevelDetailsShown() const {
    return LevelDetails && LevelDetails->isShown();
}

// Climbs from the level to the ancestor directly under the scrolled content, which is its region.
// In a view 1200 wide, a region of 900 is returned, while one of 1500 would not fit and the level
// itself is. The caller must have checked List, which is used here without a test.
const engine::RectTransform* UiRefsLevelList::regionOrLevel(
    const engine::RectTransform& level) const {
    const engine::RectTransform* content = List->content.get();
    const auto* view = List->getComponent<engine::RectTransform>();
    for (engine::GameObject* p = level.gameObject().parent(); p && content && view;
         p = p->parent()) {
        if (p->parent() != &content->gameObject()) {
            continue;
        }
        const auto* region = p->getComponent<engine::RectTransform>();
        return region && region->rect().width <= view->rect().width ? region : &level;
    }
    return &level;
}

void UiRefsLevelList::selectOnOpen() {
    int region = 0, level = 0;
    if (!selectedLevel(region, level)) {
        return;
    }
    UiRefsSingleplayerLevelBtn* button = levelButton(region, level);
    if (button == nullptr) {
        return;
    }
    if (List) {
        // The panels must stand where they will be drawn before one can be centred.
        if (auto* rect = List->getComponent<engine::RectTransform>(); rect && rect->canvas()) {
            engine::layoutCanvas(*rect->canvas());
        }
        // Far enough in to need it: show the chosen level's region whole where the view has
        // room for it (its first levels stay in reach), else centre the level itself.
        const bool centre = button->runningNumber() > 2;
        // Running numbers 1 and 2 leave the list where it is; from 3 on it scrolls.
        if (auto* rect = button->getComponent<engine::RectTransform>(); rect && centre) {
            List->scrollToElement(*regionOrLevel(*rect), true);
        }
    }
    if (!PlayerUsesTouch) {
        if (auto* events = world().findObjectOfType<engine::EventSystem>()) {
            events->setSelected(&button->engine::Component::gameObject());
        }
    }
    if (OpenLevelDetailsOnShow) {
        // Cleared before opening, so one request opens the details once. If no button was found
        // above, the request stays set.
        OpenLevelDetailsOnShow = false;
        ShowLevelDetails(true);
    }
}

void UiRefsLevelList::refresh() {
    if (List && List->gameObject().activeSelf() != ShowLevelList) {
        List->gameObject().setActive(ShowLevelList);
    }
    // Scroll speed as a fraction, held to -1 to 1 below: 500 units a second gives 0.5, and 2500
    // gives 1.
    const float speed = List ? List->velocity().x / kSpeedUnit : 0.0f;
    for (UiRefsSingleplayerRegion* r : regions()) {
        r->localize = localize;
        r->MovementSpeed = std::clamp(speed, -1.0f, 1.0f);
    }
    // Comes before the regions' own refresh, so that they draw this frame's data.
    if (playerData != nullptr) {
        fill(*playerData);
    }
    for (UiRefsSingleplayerRegion* r : regions()) {
        r->refresh();
    }
    if (LevelDetails && LevelDetails->isShown()) {
        LevelDetails->refresh();
    }
    if (justShown_) {
        // Reset first, so the selection is tried once per opening even when it finds no level.
        justShown_ = false;
        selectOnOpen();
    }
}

void UiRefsLevelList::OnShowMe() {
    justShown_ = true;
    UiRefs::OnShowMe();
    showAnimated(0.3f, -100.0f);
}

void UiRefsLevelList::OnHideMe() {
    // Closing the details also gives the list its input back, so the screen does not reopen with a
    // list that cannot be used.
    ShowLevelDetails(false);
    hideAnimated(0.2f);
}

}  // namespace Trelvex
