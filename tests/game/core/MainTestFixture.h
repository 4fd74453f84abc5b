#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/FrameLoop.h"
#include "engine/scene/World.h"
#include "game/core/Main.h"

namespace Trelvex::testing {

// One state step as the controller ran it.
struct Step {
    State state;
    bool enter;
    bool exit;
    bool operator==(const Step&) const = default;
};

inline std::string describe(const std::vector<Step>& steps) {
    std::string out;
    for (const auto& s : steps) {
        out += std::string(stateName(s.state)) + (s.enter ? "+enter" : "") +
               (s.exit ? "+exit" : "") + " ";
    }
    return out;
}

// A main scene with the controller, run headless frame by frame at 60 frames per real second.
class MainFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override {
        world_.time().setFixedFrameLength(kFrame);
        loop_.setPollSdlEvents(false);
    }

    // Creates the controller; objects the controller should find at start must exist first.
    Main& createMain() {
        MainSetup setup;
        setup.settings = settings_;
        setup.settings.LOG = true;  // keep the log on for the tests that read it
        std::string error;
        setup.texts = *Localization::fromJson(
            R"j({"genericErrorDialog": "Error ({0})", "genericErrorDialogOkBtn": "OK",
                "fatalErrorDialogOkBtn": "Quit", "ok": "OK", "quitDialog": "Quit?",
                "yes": "Yes", "no": "No"})j",
            &error);
        setup.quit = [this] { ++quitRequests_; };
        setup.input = &input_;
        setup.openUrl = [this](const std::string& url) {
            openedUrls_.push_back(url);
            return true;
        };
        main_ = &world_.createObject("Main").addComponent<Main>(std::move(setup));
        main_->setStateStepListenerForTesting([this](State s, bool enter, bool exit) {
            steps_.push_back({s, enter, exit});
        });
        return *main_;
    }

    void runFrames(int n) {
        for (int i = 0; i < n; ++i) loop_.runFrame();
    }

    // Runs frames until the controller has reached the menu (start-up is done).
    void runToMenu() {
        for (int i = 0; i < 20 && !(main_->state() == State::Menu && !main_->stateChanged()); ++i) {
            runFrames(1);
        }
        runFrames(1);
        ASSERT_EQ(main_->state(), State::Menu);
        steps_.clear();
    }

    // The deployment settings the next createMain hands the controller.
    ConfigSettings settings_;
    engine::World world_;
    engine::FrameLoop loop_{world_};
    engine::InputState input_;
    Main* main_ = nullptr;
    std::vector<Step> steps_;
    int quitRequests_ = 0;
    std::vector<std::string> openedUrls_;
};

}  // namespace Trelvex::testing
