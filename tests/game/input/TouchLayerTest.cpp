#include "engine/ui/Button.h"
#include "tests/game/input/InputFixture.h"

namespace Trelvex::testing {
namespace {

using TouchLayerTest = InputFixture;

std::vector<size_t> passSizes(const TouchJournal& journal) {
    std::vector<size_t> sizes;
    for (const auto& pass : journal.passes) sizes.push_back(pass.size());
    return sizes;
}

TEST_F(TouchLayerTest, EachFingerAddsAPassAndTheLastPassCarriesAllInWorldSpace) {
    TouchJournal journal;
    TouchJournal second;
    touchLayer_->addInputReceiver(&journal);
    touchLayer_->addInputReceiver(&second);
    touchLayer_->addInputReceiver(&journal);  // twice: called twice

    frame();
    EXPECT_TRUE(journal.passes.empty());  // no finger, no call

    frame([&] {
        input_.touchDown(7, 960, 540);  // screen centre: the camera's position
        input_.touchDown(9, 1920, 1080);
    });
    EXPECT_EQ(passSizes(second), (std::vector<size_t>{1, 2}));
    EXPECT_EQ(passSizes(journal), (std::vector<size_t>{1, 1, 2, 2}));
    const std::vector<TouchData>& last = second.passes.back();
    EXPECT_EQ(last[0].ToString(), "TouchData((0.00, 0.00), Down, 0)");
    // Half height 5 on a 16:9 screen: the top-right corner is (8.89, 5).
    EXPECT_NEAR(last[1].TouchPos2D.x, 5.0f * 1920 / 1080, 1e-4);
    EXPECT_NEAR(last[1].TouchPos2D.y, 5.0f, 1e-4);
    EXPECT_EQ(last[1].TouchIndex, 1);

    // Phases: moved and still fingers are Stay, a lifted one reports Up in its last frame and
    // is gone the frame after; a cancelled one reports Exit.
    struct Case {
        std::function<void()> feed;
        std::vector<TouchState> states;
    };
    const std::vector<Case> cases = {
        {[&] { input_.touchMove(7, 970, 540); }, {TouchState::Stay, TouchState::Stay}},
        {[&] { input_.touchUp(7, 970, 540); }, {TouchState::Up, TouchState::Stay}},
        {[&] { input_.touchCancel(9); }, {TouchState::Exit}},
        {[] {}, {}},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        second.passes.clear();
        frame(cases[i].feed);
        std::vector<TouchState> states;
        if (!second.passes.empty()) {
            for (const TouchData& t : second.passes.back()) states.push_back(t.TouchState);
        }
        EXPECT_EQ(states, cases[i].states) << "frame " << i;
        EXPECT_EQ(second.passes.size(), cases[i].states.size()) << "frame " << i;
    }
}

TEST_F(TouchLayerTest, FirstUiElementHonoursHitAreasAndTheLayerMask) {
    engine::GameObject& speed = box("InGameSpeedUpBtn", 1700, 0);
    box("HitArea", -100, 0, 100, 200, &speed);  // widens the button to the left
    engine::GameObject& hidden = box("Decoration", 0, 0);
    const int decorations = world_.layers().define("Decorations");
    hidden.setLayer(decorations);
    touchLayer_->touchInputMask = ~engine::LayerRegistry::bit(decorations);

    auto worldAt = [&](float x, float y) {
        const engine::Vec3 w = camera_->screenToWorld({x, y, 0});
        return touchLayer_->GetFirstUiAtWorldPos(w);
    };
    EXPECT_EQ(worldAt(1800, 100), &speed);
    EXPECT_EQ(worldAt(1650, 100), &speed);  // on the hit area: the parent stands for it
    EXPECT_EQ(worldAt(100, 100), nullptr);  // on a layer outside the mask
    EXPECT_EQ(worldAt(960, 800), nullptr);  // on nothing
    touchLayer_->touchInputMask = 0xFFFFFFFFu;
    EXPECT_EQ(worldAt(100, 100), &hidden);
}

}  // namespace
}  // namespace Trelvex::testing
