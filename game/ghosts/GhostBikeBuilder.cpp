/*
 * Assembles the object tree that a GhostBike draws with. The child names must match those
 * GhostBike searches for: Awake() finds its parts by them, and SetAlpha() and LateUpdate() pick
 * out the plate and the shadow in the same way. The finished ghost lies at depth 0.5, which
 * Place() keeps, and stays switched off until followRecording() activates it.
 */
#include "game/ghosts/GhostBikeBuilder.h"

#include <algorithm>
#include <string>

#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/bike/BikeArt.h"
#include "game/data/Catalogue.h"
#include "game/ghosts/GhostBike.h"

namespace Trelvex {

namespace {

// The position is relative to the parent. The orders passed below are 1 for the flame, 2 for the
// wheels and 3 for the bike, which leaves the rider's 4 in front of them.
engine::GameObject& addSprite(engine::GameObject& parent, const std::string& name,
                              std::shared_ptr<const engine::VectorSprite> sprite, engine::Vec3 at,
                              int order) {
    engine::GameObject& child = parent.createChild(name);
    child.transform().setLocalPosition(at);
    auto& r = child.addComponent<engine::SpriteRenderer>();
    r.sprite = std::move(sprite);
    r.sortingOrder = order;
    return child;
}

}  // namespace

GhostBike& buildGhostBike(engine::World& world, engine::Vec3 frontWheel, engine::Vec3 backWheel,
                          std::string_view name) {
    const auto art = bikeArt();
    engine::GameObject& o = world.createObject(std::string(name));
    o.transform().setPosition({0.0f, 0.0f, 0.5f});
    engine::GameObject& body = o.createChild("Bike");
    addSprite(o, "FrontWheel", bikeSprite(art, "wheel-front-1"), frontWheel, 2);
    addSprite(o, "BackWheel", bikeSprite(art, "wheel-back-1"), backWheel, 2);
    auto& ghost = o.addComponent<GhostBike>();
    // Added in order of number, so bike 1 lands at index 0 as SetBikeNr() expects. Nothing here
    // switches the spare pictures off; the first SetBikeNr() call leaves just one on.
    for (int nr = 1; nr <= Catalogue::BIKE_COUNT; ++nr) {
        const std::string sprite = "bike-" + std::to_string(nr);
        ghost.GhostSprites.emplace_back(&addSprite(body, sprite, bikeSprite(art, sprite), {}, 3));
    }
    engine::GameObject& flame =
        addSprite(o, "Booster", bikeSprite(art, "torso"), {-5.0f, 2.9f, 0.0f}, 1);
    // Update() shows it again once ShowBooster is set.
    flame.setActive(false);
    engine::GameObject& label = o.createChild("PlayerNameLbl");
    auto& text = label.addComponent<engine::TextRenderer>();
    text.sortingOrder = 30;
    // A small dark plate behind the name, sized to it every frame.
    auto plateSprite = std::make_shared<engine::VectorSprite>();
    engine::VectorShape plateShape;
    plateShape.kind = engine::VectorShape::Kind::Rect;
    // One unit wide and high around the origin, so the scale set in LateUpdate() is the plate's
    // size and it grows evenly to both sides of the name.
    plateShape.rect = {-0.5f, -0.5f, 1.0f, 1.0f};
    plateShape.color = engine::Color::rgba8(16, 24, 42, 200);
    plateSprite->shapes.push_back(plateShape);
    plateSprite->computeBounds();
    auto& plate = label.createChild("PlayerNamePlate").addComponent<engine::SpriteRenderer>();
    plate.sprite = std::move(plateSprite);
    plate.sortingOrder = 28;
    // A dark copy just behind keeps the white name readable over a pale sky as over a dark one.
    engine::GameObject& shadow = label.createChild("PlayerNameShadowLbl");
    auto& dark = shadow.addComponent<engine::TextRenderer>();
    dark.sortingOrder = 29;
    dark.color = engine::Color::rgba8(16, 24, 42);
    // Both texts need the same layout, or the shadow would not line up with the name. Wrapping is
    // off because the plate is only one row high.
    for (engine::TextRenderer* t : {&text, &dark}) {
        t->options().horizontal = engine::HorizontalAlign::Center;
        t->options().vertical = engine::VerticalAlign::Middle;
        t->options().wrap = false;
        t->options().style.weight = engine::FontWeight::Bold;
    }
    ghost.Awake();  // the parts above were added after it first looked for them
    o.setActive(false);
    return ghost;
}

}  // namespace Trelvex
