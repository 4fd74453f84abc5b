#include "game/level/LevelDressing.h"

#include <functional>

#include "engine/physics/Collider2D.h"
#include "engine/render/PolygonRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/level/TrackSurface.h"

namespace Trelvex {

namespace {

uint64_t seedOf(const engine::GameObject& o) {
    return std::hash<std::string>{}(o.name());
}

void dressTerrain(engine::GameObject& ground, engine::PolygonRenderer& fill) {
    engine::GameObject& dress = ground.createChild("TrackSurface");
    auto& surface = dress.addComponent<TrackSurface>();
    surface.sortingLayer = fill.sortingLayer;
    surface.sortingOrder = fill.sortingOrder;
    surface.build(fill.points(), fill.color, fill.outlineColor, seedOf(ground));
    // The surface draws its own edge under the cap; the centred line would stand above the
    // riding surface and sink the wheels into it.
    fill.outlineWidth = 0.0f;
}

}  // namespace

void dressLevel(engine::GameObject& level) {
    std::vector<engine::GameObject*> children;
    for (const auto& child : level.children()) {
        children.push_back(child.get());
    }
    for (engine::GameObject* child : children) {
        auto* fill = child->getComponent<engine::PolygonRenderer>();
        if (fill != nullptr && child->getComponent<engine::EdgeCollider2D>() != nullptr &&
            !fill->outlineClosed && fill->outlineWidth > 0.0f) {
            dressTerrain(*child, *fill);
        }
    }
}

}  // namespace Trelvex
