#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/input/InputState.h"
#include "engine/render/Camera.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/input/InputController.h"

namespace Trelvex::testing {

// Counts the touch passes of a frame and keeps what each one carried.
struct TouchJournal final : I2dInputReceiver {
    std::vector<std::vector<TouchData>> passes;
    void receiveInput2D(const std::vector<TouchData>& touchData) override {
        passes.push_back(touchData);
    }
};

// A headless world at 60 frames a second with a game camera (half height 5 world units) on a
// 1920 x 1080 screen, a canvas whose units are screen pixels, the UI's event system and the
// touch layer. Buttons are placed in screen pixels from the bottom-left corner.
class InputFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override {
        world_.time().setFixedFrameLength(kFrame);
        loop_.setPollSdlEvents(false);
        input_.setTiltStandIn({.enabled = false});
        camera_ = &world_.createObject("Camera").addComponent<engine::Camera>();
        canvasObject_ = &world_.createObject("Canvas");
        canvasObject_->addComponent<engine::Canvas>();
        events_ = &world_.createObject("EventSystem").addComponent<engine::EventSystem>();
        touchLayer_ =
            &world_.createObject("InputController").addComponent<InputController>(&input_);
    }

    engine::GameObject& box(const std::string& name, float x, float y, float w = 200.0f,
                            float h = 200.0f, engine::GameObject* parent = nullptr) {
        engine::GameObject& o = (parent != nullptr ? *parent : *canvasObject_).createChild(name);
        auto& rt = o.addComponent<engine::RectTransform>();
        rt.anchorMin = rt.anchorMax = {0, 0};
        rt.pivot = {0, 0};
        rt.anchoredPosition = {x, y};
        rt.sizeDelta = {w, h};
        o.addComponent<engine::Image>();
        centres_[name] = {x + w / 2, y + h / 2};
        return o;
    }
    // The drive buttons and one button that does not drive.
    void driveButtons() {
        box("InGameTiltLeftBtn", 0, 0);
        box("InGameTiltRightBtn", 200, 0);
        box("InGameBrakeBtn", 1500, 0);
        box("InGameSpeedUpBtn", 1700, 0);
        box("InGameBoostBtn", 1700, 300);
        box("InGameDragToTiltBtn", 800, 0, 300, 200);
        box("PauseBtn", 900, 900, 100, 100);
    }
    engine::Vec2 at(const std::string& name) const { return centres_.at(name); }

    // One frame: the feed runs after the input frame began, then the world runs.
    void frame(const std::function<void()>& feed = {}) {
        time_ += kFrame;
        input_.beginFrame(time_);
        if (feed) {
            feed();
        }
        loop_.runFrame();
    }

    engine::World world_;
    engine::FrameLoop loop_{world_};
    engine::InputState input_;
    engine::Camera* camera_ = nullptr;
    engine::GameObject* canvasObject_ = nullptr;
    engine::EventSystem* events_ = nullptr;
    InputController* touchLayer_ = nullptr;
    std::map<std::string, engine::Vec2> centres_;
    double time_ = 0.0;
};

}  // namespace Trelvex::testing
