/*
 * Opens the touch layout editor inside the real controls screen and works it by button names and
 * drag callbacks. Each test builds its own EditorScene, so player data and the two counters start
 * fresh. Edits go into the player data given to Init, while saves and completions are only
 * counted, which lets the tests tell a change held in memory from one that was saved.
 */
#include <gtest/gtest.h>

#include "ScreenScene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/data/PlayerData.h"
#include "game/ui/UISettingsAssignCustomTouch.h"
#include "game/ui/UiRefsControls.h"

namespace Trelvex {
namespace {

// The controls screen under a finger, with the editor on a new player's data.
struct EditorScene {
    // Must stay first: members are built in declaration order, and the controls and editor
    // references below are taken from this scene.
    testing::ScreenScene s;
    PlayerData data;
    int saves = 0;
    int completions = 0;
    UiRefsControls& controls = s.screen<UiRefsControls>();
    UISettingsAssignCustomTouch& editor = *controls.Editor;

    EditorScene() {
        s.scene.canvas->setScreenSize(1280, 720);
        editor.Init(
            nullptr, [this](PlayerData&) { ++saves; }, &data, ControlScheme::ButtonsInverted);
        // The screen takes the editor's completion: done leaves it.
        controls.onEditorDone = [this] { ++completions; };
        controls.LastInputDevice = InputDevice::Touch;
        controls.setIsShown(true);
    }
    engine::RectTransform& rect(UIDragable& d) {
        return *d.gameObject().getComponent<engine::RectTransform>();
    }
};

TEST(TouchLayoutEditor, ANewPlayerStartsFromTheSchemesDefaultWhichIsStoredAtOnce) {
    EditorScene e;
    ASSERT_TRUE(e.editor.isOn());
    // Opening the editor is enough to fill in the data; no button has been pressed yet.
    EXPECT_FALSE(e.data.touchBreak.isZero());
    // The four numbers are the corner (x, y) the button hangs on, then its offset from there. {1,
    // 0, -369, 0} is bottom right, 369 units to the left.
    EXPECT_EQ(e.data.TouchSpeed(), (std::array<float, 4>{1, 0, 0, 0})) << "layout B";
    EXPECT_EQ(e.data.TouchBrake(), (std::array<float, 4>{1, 0, -369, 0}));
    EXPECT_EQ(e.data.TouchTiltRight(), (std::array<float, 4>{0, 0, 275, 0}));
    e.editor.press("TouchResetABtn");
    EXPECT_EQ(e.data.TouchSpeed(), (std::array<float, 4>{0, 0, 0, 0}));
    EXPECT_EQ(e.data.TouchTiltLeft(), (std::array<float, 4>{1, 0, -263, 0}));
    // A count of one also shows that storing the default on opening did not call save.
    EXPECT_EQ(e.saves, 1) << "a reset saves";
}

TEST(TouchLayoutEditor, ScaleStepsStopAtTheirLimits) {
    EditorScene e;
    struct Case {
        float from;
        const char* button;
        float to;
    };
    // A step is 0.1, held between 0.3 and 2: 0.35 would give 0.25 and stops at 0.3, 1.95 would
    // give 2.05 and stops at 2.
    const Case cases[] = {{0.35f, "TouchScaleMinusBtn", 0.3f},
                          {0.3f, "TouchScaleMinusBtn", 0.3f},
                          {1.95f, "TouchScalePlusBtn", 2.0f},
                          {1.0f, "TouchScalePlusBtn", 1.1f},
                          {1.1f, "TouchScaleMinusBtn", 1.0f}};
    for (const Case& c : cases) {
        e.data.touchScale = c.from;
        e.editor.press(c.button);
        EXPECT_FLOAT_EQ(e.data.touchScale, c.to) << c.from << " " << c.button;
        // The press also rescales the button on screen at once, without a frame being run.
        EXPECT_FLOAT_EQ(e.editor.Speed->gameObject().transform().localScale().x, c.to);
    }
    EXPECT_EQ(e.saves, 0) << "scaling is kept in memory until done";
}

TEST(TouchLayoutEditor,
     ADraggedButtonStaysOnTheScreenTakesTheNearestCornerAndIsNeverLeftUnderAnother) {
    EditorScene e;
    UIDragable& boost = *e.editor.Boost;
    engine::RectTransform& r = e.rect(boost);
    const engine::Rect parent = r.parentRect();
    // Far past the right edge and up into the top-right quarter.
    boost.onBeginDrag({});
    boost.dragBy({5000.0f, 300.0f});
    boost.onEndDrag({});
    const engine::Rect placed = boost.rectInParent();
    EXPECT_NEAR(placed.xMax(), parent.xMax(), 0.01f) << "pushed back to the right edge";
    EXPECT_EQ(r.anchorMin, (engine::Vec2{1, 1})) << "anchored to the top-right corner";
    EXPECT_EQ(r.pivot, (engine::Vec2{1, 1}));
    const std::array<float, 4> stored = e.data.TouchBoost();
    EXPECT_EQ(stored[0], 1.0f);
    EXPECT_EQ(stored[1], 1.0f);
    // Anchor and pivot both lie on the right edge, so a button flush with that edge has an x
    // offset of 0.
    EXPECT_EQ(stored[2], 0.0f);

    // Dropped onto the brake button: back where this drag began.
    UIDragable& speed = *e.editor.Speed;
    // Speed rests at x 0 and the brake at -369 in the same corner, so 200 units to the left brings
    // speed over the brake.
    const std::array<float, 4> before = speed.GetRectData();
    speed.onBeginDrag({});
    speed.dragBy({-200.0f, 0.0f});
    speed.onEndDrag({});
    EXPECT_EQ(speed.GetRectData(), before);

    // Done stores the places, saves once and closes.
    e.editor.press("TouchDoneBtn");
    // One save in all: neither of the drags above saved by itself.
    EXPECT_EQ(e.saves, 1);
    EXPECT_EQ(e.completions, 1);
    EXPECT_FALSE(e.editor.isOn());
}

}  // namespace
}  // namespace Trelvex
