/*
 * Teaches the component registry to read the hat store screen from a layout. The reader registered
 * with the type name goes through the layout's reference settings and points each handle field at
 * the object, label or image its setting names; three small lambdas handle one kind of reference
 * each.
 */
#include "game/ui/HatStoreComponentTypes.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UiRefsStoreDecorations.h"

namespace Trelvex {

void registerHatStoreComponents(engine::ComponentRegistry& registry) {
    registry.add<UiRefsStoreDecorations>(
        "UiRefsStoreDecorations",
        [](UiRefsStoreDecorations& d, const engine::ComponentSettings& s) {
            // The inner callback captures the field by reference, which binds to the member of d
            // itself and not to the lambda's parameter. The component must therefore stay at its
            // address until the callback has run.
            auto object = [&s](const char* key, engine::Handle<engine::GameObject>& field) {
                s.object(key, [&field](engine::GameObject* o) { field = o; });
            };
            auto label = [&s](const char* key, engine::Handle<engine::Label>& field) {
                s.component<engine::Label>(key, [&field](engine::Label* c) { field = c; });
            };
            auto image = [&s](const char* key, engine::Handle<engine::Image>& field) {
                s.component<engine::Image>(key, [&field](engine::Image* c) { field = c; });
            };
            object("defaultSelected", d.defaultSelected);
            s.component<engine::RectTransform>(
                "animatedContent", [&d](engine::RectTransform* c) { d.animatedContent = c; });
            label("CoinsLbl", d.CoinsLbl);
            label("PriceLbl", d.PriceLbl);
            label("HatNameLbl", d.HatNameLbl);
            image("HatModel", d.HatModel);
            image("BoughtEffect", d.BoughtEffect);
            object("PrevDecoHatBtn", d.PrevDecoHatBtn);
            object("NextDecoHatBtn", d.NextDecoHatBtn);
            object("BuyBtnCtn", d.BuyBtnCtn);
            object("EquippedMarker", d.EquippedMarker);
            object("PriceCtn", d.PriceCtn);
            object("RewardedVideoBtn", d.RewardedVideoBtn);
            object("NoHatMark", d.NoHatMark);
        });
}

}  // namespace Trelvex
