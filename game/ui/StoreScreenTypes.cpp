/*
 * Registers the store's bike screen, its list and list items and the out-of-coins dialog, and
 * reads their references from the layout settings. Single parts have fixed keys, while the
 * repeated rows get theirs built from an index or a part name, so the sizes of the component's
 * arrays decide how many keys are asked for. The list takes its items as objects and turns them
 * into handles to their item components.
 */
#include "game/ui/StoreScreenTypes.h"

#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollRect.h"
#include "game/ui/LayoutRefs.h"
#include "game/ui/ScrollViewStoreBikes.h"
#include "game/ui/UiRefsDialogOutOfCoins.h"
#include "game/ui/UiRefsStoreBikes.h"
#include "game/ui/UiRefsStoreBikesScrollItem.h"

namespace Trelvex {

using engine::ComponentSettings;
using namespace layoutRefs;

namespace {

// The parts' names in the layout, in the order of their counts.
constexpr const char* PART_NAMES[] = {"Tires", "Engine", "Suspension", "Exhaust"};

// A named function rather than a lambda, handed to the registry below; readScreen comes first for
// what it reads for screens in general, then the store's own parts follow.
void readStoreBikes(UiRefsStoreBikes& store, const ComponentSettings& s) {
    readScreen(store, s);
    component(s, "CoinsLbl", store.CoinsLbl);
    component(s, "BuyBikePriceLbl", store.BuyBikePriceLbl);
    object(s, "BuyBikeBtn", store.BuyBikeBtn);
    object(s, "SelectedMarker", store.SelectedMarker);
    object(s, "RequirementsCtn", store.RequirementsCtn);
    object(s, "PreviousBikeBtn", store.PreviousBikeBtn);
    object(s, "NextBikeBtn", store.NextBikeBtn);
    object(s, "RewardedVideoBtn", store.RewardedVideoBtn);
    object(s, "ContinueBtn", store.ContinueBtn);
    object(s, "UpgradeEffect", store.UpgradeEffect);
    component(s, "UpgradesGroup", store.UpgradesGroup);
    component(s, "List", store.List);
    for (size_t row = 0; row < store.bars.size(); ++row) {
        for (size_t i = 0; i < store.bars[row].size(); ++i) {
            // The row comes first and the place in the row second, both from zero: the third bar
            // of the second row is "Bar1_2".
            component(s, "Bar" + std::to_string(row) + "_" + std::to_string(i), store.bars[row][i]);
        }
    }
    for (size_t i = 0; i < store.requirements.size(); ++i) {
        // One stem serves three keys, for example "Requirement0Ctn", "Requirement0Check" and
        // "Requirement0Lbl".
        const std::string at = "Requirement" + std::to_string(i);
        object(s, at + "Ctn", store.requirements[i].Ctn);
        object(s, at + "Check", store.requirements[i].Check);
        component(s, at + "Lbl", store.requirements[i].Lbl);
    }
    for (size_t i = 0; i < store.upgrades.size(); ++i) {
        // Index i joins a name to a row, giving keys such as "TiresBuyBtn" or "EnginePriceLbl".
        // The order of PART_NAMES must match the order of the upgrades, and there must be a name
        // for each row.
        const std::string at = PART_NAMES[i];
        UiRefsStoreBikes::UpgradeRow& row = store.upgrades[i];
        object(s, at + "BuyBtn", row.BuyBtn);
        object(s, at + "Arrow", row.Arrow);
        object(s, at + "FreeBtn", row.FreeBtn);
        component(s, at + "PriceLbl", row.PriceLbl);
        component(s, at + "CountLbl", row.CountLbl);
        component(s, at + "ArrowLbl", row.ArrowLbl);
    }
}

}  // namespace

void registerStoreScreenComponents(engine::ComponentRegistry& registry) {
    registry.add<UiRefsDialogOutOfCoins>("UiRefsDialogOutOfCoins",
                                         [](UiRefsDialogOutOfCoins& d, const ComponentSettings& s) {
                                             readScreen(d, s);
                                             component(s, "TextLbl", d.TextLbl);
                                             object(s, "RewardedAdCtn", d.RewardedAdCtn);
                                         });
    registry.add<UiRefsStoreBikes>("UiRefsStoreBikes", readStoreBikes);
    registry.add<UiRefsStoreBikesScrollItem>(
        "UiRefsStoreBikesScrollItem",
        [](UiRefsStoreBikesScrollItem& item, const ComponentSettings& s) {
            // The present value is passed as the fallback for a layout without the key.
            item.BikeNr = s.integer("BikeNr", item.BikeNr);
            component(s, "Picture", item.Picture);
            component(s, "NameLbl", item.NameLbl);
        });
    registry.add<ScrollViewStoreBikes>("ScrollViewStoreBikes", [](ScrollViewStoreBikes& list,
                                                                  const ComponentSettings& s) {
        component(s, "Scroll", list.Scroll);
        s.objects("Items", [&list](std::vector<engine::GameObject*> items) {
            // Cleared first, so that reading again replaces the list instead of growing it.
            list.Items.clear();
            for (engine::GameObject* item : items) {
                // An object that is null or lacks the item component still takes a place as an
                // empty handle. Dropping it would shift the later items, and their indices are the
                // ones ScrollViewStoreBikes exchanges with the scroll rect.
                list.Items.emplace_back(
                    item != nullptr ? item->getComponent<UiRefsStoreBikesScrollItem>() : nullptr);
            }
        });
    });
}

}  // namespace Trelvex
