/*
 * Teaches the component registry to build the trigger components from scene files. Each entry
 * pairs a type name with a reader that copies settings into a new component, passing the field's
 * present value as the fallback so that defaults stay in the classes. References to other objects
 * arrive through callbacks that fill handles. The other level pieces are added at the end, so one
 * call covers both groups.
 */
#include "game/level/LevelComponentTypes.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/ComponentSettings.h"
#include "game/level/ItemInLevel.h"
#include "game/level/LevelPieceTypes.h"
#include "game/level/Trigger2D.h"
#include "game/level/TriggerAreaInLevel.h"
#include "game/level/TriggerInLevel.h"

namespace Trelvex {

namespace {

using Objects = std::vector<engine::Handle<engine::GameObject>>;

// Replaces the list rather than adding to it. The callback holds out by reference, so the
// component must stay in place until it has run.
void readObjects(const engine::ComponentSettings& s, std::string_view key, Objects& out) {
    s.objects(key, [&out](std::vector<engine::GameObject*> objects) {
        out.clear();
        for (auto* o : objects) out.emplace_back(o);
    });
}

void readTrigger(TriggerInLevel& t, const engine::ComponentSettings& s) {
    s.object("Trigger2D", [&t](engine::GameObject* o) { t.Trigger2DObject.reset(o); });
    // The position in the list becomes the enum value, so the names must keep the order of
    // TriggerKey: "Checkpoint" gives 2.
    t.Key = static_cast<TriggerInLevel::TriggerKey>(s.choice(
        "Key",
        {"Trigger", "Boost", "Checkpoint", "CameraOffset", "PedantBridgeBreak", "CameraZoomOffset"},
        static_cast<int>(t.Key)));
    t.FloatValue = s.number("FloatValue", t.FloatValue);
    t.VectorValue = s.vec2("VectorValue", t.VectorValue);
    readObjects(s, "receiversInLevel", t.receiversInLevel);
    readObjects(s, "ActivateOnEnter", t.ActivateOnEnter);
    readObjects(s, "DeactiveOnEnter", t.DeactiveOnEnter);
    readObjects(s, "DeactiveAnchoredJointsOnEnter", t.DeactiveAnchoredJointsOnEnter);
    t.TriggerEvenIfGameOver = s.boolean("TriggerEvenIfGameOver", t.TriggerEvenIfGameOver);
    t.triggerLayers = s.layerMask("triggerLayers", t.triggerLayers);
    t.TriggerType = static_cast<TriggerInLevel::TriggeredBy>(
        s.choice("TriggerType", {"Distance", "Timer", "DistanceOrTimer", "DistanceAndTimer"},
                 static_cast<int>(t.TriggerType)));
    t.TriggerTimer = s.number("TriggerTimer", t.TriggerTimer);
}

}  // namespace

void registerLevelComponents(engine::ComponentRegistry& registry) {
    registry.add<Trigger2D>("Trigger2D", [](Trigger2D& t, const engine::ComponentSettings& s) {
        // Accepts a component of any type. GravityChange::Awake fills the receiver in when it is
        // still empty.
        s.component<engine::Component>("TriggerReceiver",
                                       [&t](engine::Component* c) { t.setReceiver(c); });
    });
    registry.add<TriggerInLevel>("TriggerInLevel", readTrigger);
    // A pickup has no settings of its own and reads those of a plain trigger.
    registry.add<ItemInLevel>(
        "ItemInLevel",
        [](ItemInLevel& t, const engine::ComponentSettings& s) { readTrigger(t, s); });
    registry.add<TriggerAreaInLevel>(
        "TriggerAreaInLevel", [](TriggerAreaInLevel& t, const engine::ComponentSettings& s) {
            s.object("Trigger2D", [&t](engine::GameObject* o) { t.Trigger2DObject.reset(o); });
            // This is a different enum from the one in readTrigger: 1 means "SlowMotion" here but
            // "Boost" there.
            t.Key = static_cast<TriggerAreaInLevel::TriggerKey>(
                s.choice("Key", {"Trigger", "SlowMotion"}, static_cast<int>(t.Key)));
            t.FloatValue = s.number("FloatValue", t.FloatValue);
            readObjects(s, "receiversInLevel", t.receiversInLevel);
            t.triggerLayers = s.layerMask("triggerLayers", t.triggerLayers);
        });
    registerLevelPieceComponents(registry);
}

}  // namespace Trelvex
