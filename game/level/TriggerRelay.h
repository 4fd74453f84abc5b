#pragma once
#include <functional>

#include "engine/scene/Component.h"
#include "game/level/TriggerAreaInLevel.h"
#include "game/level/TriggerInLevel.h"

namespace Trelvex {

// A receiver that hands the trigger reports of its object to callbacks. The ride puts one on
// each part of the bike that can touch a level trigger, so the bike hears about triggers
// without knowing the level's types.
class TriggerRelay final : public engine::Component,
                           public ITriggerInLevelReceiver,
                           public ITriggerAreaInLevelReceiver {
public:
    std::function<void(TriggerInLevel&)> onTriggerExecuted;
    std::function<void(TriggerAreaInLevel&)> onAreaEnter;
    std::function<void(TriggerAreaInLevel&)> onAreaExit;
    std::function<bool()> isAfterGameOver;

    void TriggerExecuted(TriggerInLevel& trigger) override {
        if (onTriggerExecuted)
            onTriggerExecuted(trigger);
    }
    bool IsBikeAfterGameOver() const override { return isAfterGameOver && isAfterGameOver(); }
    void TriggerAreaEnter(TriggerAreaInLevel& area) override {
        if (onAreaEnter)
            onAreaEnter(area);
    }
    void TriggerAreaExit(TriggerAreaInLevel& area) override {
        if (onAreaExit)
            onAreaExit(area);
    }
};

}  // namespace Trelvex
