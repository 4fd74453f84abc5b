#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::testing {

// Journals button reports as "down:Name" / "up:Name".
class ButtonJournal final : public IButtonReceiver {
public:
    void OnButtonDown(const std::string& name) override { events.push_back("down:" + name); }
    void OnButtonUp(const std::string& name) override { events.push_back("up:" + name); }
    std::vector<std::string> take() { return std::exchange(events, {}); }
    std::vector<std::string> events;
};

// A canvas for a 960 x 540 screen (scale 0.5 of the 1920 x 1080 reference) and an event
// system, with helpers to place rectangles in canvas units.
struct UiFixture : ::testing::Test {
    World world;
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
    EventSystem* events = nullptr;
    ButtonJournal journal;

    void SetUp() override {
        canvasObject = &world.createObject("Canvas");
        canvas = &canvasObject->addComponent<Canvas>();
        canvas->setScreenSize(960, 540);
        events = &world.createObject("EventSystem").addComponent<EventSystem>();
        events->setButtonReceiver(&journal);
    }

    // A fixed-size element anchored at the bottom-left corner of its parent.
    GameObject& box(GameObject& parent, const std::string& name, Rect r) {
        GameObject& o = parent.createChild(name);
        auto& rt = o.addComponent<RectTransform>();
        rt.anchorMin = rt.anchorMax = {0, 0};
        rt.pivot = {0, 0};
        rt.anchoredPosition = {r.x, r.y};
        rt.sizeDelta = {r.width, r.height};
        return o;
    }
    GameObject& imageBox(GameObject& parent, const std::string& name, Rect r) {
        GameObject& o = box(parent, name, r);
        o.addComponent<Image>();
        return o;
    }
    GameObject& button(GameObject& parent, const std::string& name, Rect r) {
        GameObject& o = imageBox(parent, name, r);
        o.addComponent<Button>();
        return o;
    }
    // Screen pixels of a canvas point (the scale is 0.5).
    static Vec2 screen(float canvasX, float canvasY) { return {canvasX * 0.5f, canvasY * 0.5f}; }

    std::vector<std::string> hitNames(Vec2 screenPoint) const {
        std::vector<std::string> names;
        for (const UiHit& h : events->raycastAll(screenPoint)) names.push_back(h.object->name());
        return names;
    }
};

}  // namespace engine::testing
