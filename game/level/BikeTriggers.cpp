/*
 * Connects a bike to the level's triggers through the callbacks of a TriggerRelay. Each callback
 * packs the key, the values and the source object of the trigger or area into LevelTriggerValues
 * and passes them to the bike.
 */
#include "game/level/BikeTriggers.h"

#include "game/bike/Bike.h"
#include "game/bike/Character.h"
#include "game/level/TriggerRelay.h"

namespace Trelvex {

TriggerRelay& attachBikeTriggerRelay(Bike& bike, Character* rider) {
    // An existing relay is reused, so attaching again replaces the callbacks instead of reporting
    // each trigger twice.
    TriggerRelay* relay = bike.getComponent<TriggerRelay>();
    if (relay == nullptr) {
        relay = &bike.gameObject().addComponent<TriggerRelay>();
    }
    // The callbacks keep handles and look the object up on each call; when a handle yields null,
    // the report is dropped.
    engine::Handle<Bike> bikeHandle(&bike);
    engine::Handle<Character> riderHandle(rider);
    relay->onTriggerExecuted = [bikeHandle](TriggerInLevel& t) {
        if (Bike* b = bikeHandle.get()) {
            b->TriggerExecuted(LevelTriggerValues{static_cast<int>(t.Key), t.FloatValue,
                                                  t.VectorValue, &t.gameObject()});
        }
    };
    relay->onAreaEnter = [bikeHandle](TriggerAreaInLevel& a) {
        if (Bike* b = bikeHandle.get()) {
            b->TriggerAreaEnter(
                LevelTriggerValues{static_cast<int>(a.Key), a.FloatValue, {}, &a.gameObject()});
        }
    };
    relay->onAreaExit = [bikeHandle](TriggerAreaInLevel& a) {
        if (Bike* b = bikeHandle.get()) {
            b->TriggerAreaExit(
                LevelTriggerValues{static_cast<int>(a.Key), a.FloatValue, {}, &a.gameObject()});
        }
    };
    relay->isAfterGameOver = [riderHandle] {
        const Character* c = riderHandle.get();
        // With no rider the game does not count as over.
        return c != nullptr && c->GameOverTriggered;
    };
    return *relay;
}

}  // namespace Trelvex
