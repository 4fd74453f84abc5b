/*
 * Follows keys, touches and pointer events to what Main makes of them: menu commands, dialogs, the
 * ride's controls and the selection highlight. The first test calls the menu functions directly
 * with hand-filled views. The others build a small scene, create Main last and bring it to the
 * menu, since input is ignored until start-up is done. Keys and touches go into the input state
 * after beginFrame() and take effect when a frame runs, while calls on Main and on the event
 * system act at once.
 */
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/UiRefsDialog.h"
#include "game/input/ControlInput.h"
#include "game/input/InputController.h"
#include "game/input/InputUiManager.h"
#include "game/input/MenuNavigation.h"
#include "tests/game/core/MainTestFixture.h"

namespace Trelvex::testing {
namespace {

// The cases fix an order of precedence for cancel: dialog, bike store, events, hat store, event
// details, the top of the back stack, and last the question whether to quit. Most views also
// switch on something further down that order, so a wrong order picks the wrong button.
TEST(MenuNavigation, CancelChoosesTheDialogAnswerTheOpenScreenOrTheBackStack) {
    struct Case {
        const char* what;
        MenuView view;
        const char* button;
        bool askQuit;
    };
    MenuView yesNo{.dialogShown = true, .dialogShowButtons = true, .dialogShowNoBtn = true};
    MenuView ok{.dialogShown = true, .dialogShowButtons = true};
    // A dialog without buttons still blocks what lies under it: cancel presses neither the bike
    // store's button nor the one on the back stack.
    MenuView noButtons{.dialogShown = true, .bikeStoreShown = true, .backButtonTop = "XBackBtn"};
    MenuView stores{.bikeStoreShown = true, .eventsShown = true, .backButtonTop = "XBackBtn"};
    MenuView events{.eventsShown = true, .hatStoreShown = true, .eventDetailsShown = true};
    MenuView hats{.hatStoreShown = true, .eventDetailsShown = true};
    MenuView details{.eventDetailsShown = true, .backButtonTop = "XBackBtn"};
    MenuView stacked{.backButtonTop = "SinglePlayerBackBtn"};
    const std::vector<Case> cases = {
        {"yes/no dialog", yesNo, "DialogNoBtn", false},
        {"ok dialog", ok, "DialogOkBtn", false},
        {"dialog without buttons", noButtons, "", false},
        {"bike store", stores, "StoreBikesBackBtn", false},
        {"events", events, "EventsBackBtn", false},
        {"hat store", hats, "StoreDecorationsBackBtn", false},
        {"event details", details, "EventDetailsBackBtn", false},
        {"stacked screen", stacked, "SinglePlayerBackBtn", false},
        {"main menu", MenuView{}, "", true},
    };
    for (const Case& c : cases) {
        const MenuCommand command = onCancelPressed(c.view);
        EXPECT_EQ(command.button, c.button) << c.what;
        EXPECT_EQ(command.askQuit, c.askQuit) << c.what;
        EXPECT_TRUE(command.release) << c.what;
    }

    // Submit prefers yes where cancel prefers no; with an OK button alone both choose that one.
    // Unlike cancel, submit does not set release.
    EXPECT_EQ(onSubmitPressed(yesNo).button, "DialogYesBtn");
    EXPECT_EQ(onSubmitPressed(ok).button, "DialogOkBtn");
    EXPECT_FALSE(onSubmitPressed(ok).release);
    EXPECT_EQ(onSubmitPressed(noButtons).button, "");
    // The command names no button but is not empty, because it still asks for the ignore flag to
    // be cleared. Without a dialog there is nothing to do at all.
    EXPECT_TRUE(onSubmitPressed(noButtons).clearIgnoreNextButtonUp);
    EXPECT_TRUE(onSubmitPressed(MenuView{}).empty());

    EXPECT_TRUE(onTabPressed(MenuView{}).empty());
    EXPECT_EQ(onTabPressed({.levelDetailsShown = true}).button, "GlobalTimeHighscoreBtn");
    // With both panels shown the time race button wins over the highscore button.
    EXPECT_EQ(onTabPressed({.levelDetailsShown = true, .timeRacePanelShown = true}).button,
              "TimeRaceBtn");
}

class MainControlsTest : public MainFixture {
protected:
    // Call this before using events_, which is null until then. The objects belong to the world;
    // the fixture keeps only a pointer.
    Main& createWithScene() {
        auto& dialog = world_.createObject("Dialog");
        dialog.addComponent<UiRefsDialog>();
        dialog.setActive(false);
        world_.createObject("Camera").addComponent<engine::Camera>();
        auto& canvas = world_.createObject("Canvas");
        canvas.addComponent<engine::Canvas>();
        events_ = &world_.createObject("EventSystem").addComponent<engine::EventSystem>();
        auto& speed = canvas.createChild("InGameSpeedUpBtn");
        auto& rt = speed.addComponent<engine::RectTransform>();
        rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
        // The button covers x 1700 to 1900 and y 0 to 200, so the touches at 1800,100 hit its
        // middle.
        rt.anchoredPosition = {1700, 0};
        rt.sizeDelta = {200, 200};
        speed.addComponent<engine::Image>();
        world_.createObject("InputController").addComponent<InputController>(&input_);
        return createMain();
    }
    // A key goes down for one frame and up in the next.
    void tapKey(engine::Key key) {
        // Each half of the tap gets an input frame and a world frame of its own. With both in one
        // frame the key would already be up when the world runs. The time can stay 0.0, as the
        // tests rely on the world's frames and not on this clock.
        input_.beginFrame(0.0);
        input_.keyDown(key);
        runFrames(1);
        input_.beginFrame(0.0);
        input_.keyUp(key);
        runFrames(1);
    }
    std::string shownId() const {
        const DialogData* shown = main_->getCurrentlyShownDialogData();
        // Turns "no dialog" into a text, so that a failed comparison prints a readable id and a
        // null pointer is never followed.
        return shown ? shown->Id : std::string("(none)");
    }
    engine::EventSystem* events_ = nullptr;
};

TEST_F(MainControlsTest, EscapeAsksToQuitAndEnterAnswersYes) {
    createWithScene();
    runToMenu();
    tapKey(engine::Key::Escape);
    EXPECT_EQ(shownId(), "QuitDialog");
    tapKey(engine::Key::Tab);  // no level details: nothing
    EXPECT_EQ(shownId(), "QuitDialog");
    tapKey(engine::Key::Return);
    EXPECT_EQ(quitRequests_, 1);

    main_->ScheduleAlertDialog("hello");
    // The alert is only scheduled, so a frame has to run before it can be the dialog shown.
    runFrames(1);
    ASSERT_EQ(shownId(), "generic-alert");
    tapKey(engine::Key::KeypadEnter);
    EXPECT_EQ(shownId(), "(none)");
    // Were the flag left set after the answer, the next button event would be swallowed.
    EXPECT_FALSE(main_->ignoreNextButtonSelectedOrButtonUpEvent);
}

TEST_F(MainControlsTest, DriveButtonPressesLeanInRotateAutomaticallyAndAreIgnoredBeforeStartUp) {
    Main& main = createWithScene();
    main.ControlScheme = ControlScheme::RotateAutomatically;
    // Called directly, without the touch layer or the event system. Object and position are left
    // empty, since the button's name is enough here.
    main.OnPointerDownExtended("InGameSpeedUpBtn", nullptr, {});
    EXPECT_FALSE(main.bikeControls().bikeSpeedUp);  // input is ignored until start-up is done
    runToMenu();
    main.OnPointerDownExtended("InGameSpeedUpBtn", nullptr, {});
    EXPECT_TRUE(main.bikeControls().bikeSpeedUp);
    EXPECT_TRUE(main.bikeControls().bikeTiltRight);
    EXPECT_FALSE(main.ignoreNextButtonSelectedOrButtonUpEvent);  // so the release is handled
    // No frame runs between press and release, so the flags show the work of these two calls
    // alone: the press sets speed and lean, and the release takes back only the lean.
    main.OnPointerUpExtended("InGameSpeedUpBtn", nullptr, {});
    EXPECT_FALSE(main.bikeControls().bikeTiltRight);
    EXPECT_TRUE(main.bikeControls().bikeSpeedUp);
}

TEST_F(MainControlsTest, TouchesOnTheDriveButtonsDriveTheRideAndStartItsClock) {
    Main& main = createWithScene();
    runToMenu();
    // In the menu a touch on the button drives nothing.
    input_.beginFrame(0.0);
    input_.touchDown(1, 1800, 100);
    runFrames(1);
    EXPECT_FALSE(main.bikeControls().bikeSpeedUp);
    input_.beginFrame(0.0);
    input_.touchUp(1, 1800, 100);
    runFrames(1);
    // One more frame without a touch, so that nothing of the lifted finger is left when the game
    // state begins.
    input_.beginFrame(0.0);
    runFrames(1);

    // The frame after the change lets the new state settle before the finger comes down; the same
    // spot that did nothing in the menu now drives.
    main.ChangeStateTo(State::Game);
    runFrames(1);
    input_.beginFrame(0.0);
    input_.touchDown(2, 1800, 100);
    runFrames(1);
    EXPECT_TRUE(main.bikeControls().bikeSpeedUp);
    EXPECT_TRUE(main.gameFirstTapHappened());
    input_.beginFrame(0.0);
    input_.touchUp(2, 1800, 100);
    runFrames(1);
    EXPECT_FALSE(main.bikeControls().bikeSpeedUp);
    // The keys drive the ride too, with the default bindings.
    input_.beginFrame(0.0);
    input_.keyDown(engine::Key::Right);
    runFrames(1);
    EXPECT_TRUE(main.bikeControls().bikeTiltRight);
    input_.beginFrame(0.0);
    input_.keyUp(engine::Key::Right);
    runFrames(1);
    EXPECT_FALSE(main.bikeControls().bikeTiltRight);
}

TEST_F(MainControlsTest, TheHighlightFollowsTheSelectionOnlyForKeysAndControllers) {
    Main& main = createWithScene();
    auto& canvas = *world_.findByName("Canvas");
    auto& highlight = canvas.createChild("SelectionHiglight");
    highlight.addComponent<engine::RectTransform>();
    auto& a = canvas.createChild("FirstBtn");
    auto& aRect = a.addComponent<engine::RectTransform>();
    // Gives the first button a pivot that the highlight is expected to take over, checked below as
    // pivot y 1.
    aRect.pivot = {0.0f, 1.0f};
    auto& b = canvas.createChild("SecondBtn");
    b.addComponent<engine::RectTransform>();
    (void)main;
    runToMenu();

    events_->setSelected(&a);
    runFrames(1);
    EXPECT_EQ(highlight.parent(), &canvas);  // the player has only touched so far
    // The selection has not changed since the last check. What moves the highlight under the first
    // button is that a key has now been used.
    tapKey(engine::Key::Down);
    EXPECT_EQ(highlight.parent(), &a);
    const auto* rect = highlight.getComponent<engine::RectTransform>();
    EXPECT_EQ(rect->pivot.y, 1.0f);
    // Anchors at 0 and 1 with no extra size stretch the highlight over the whole button, whatever
    // the button's size.
    EXPECT_EQ(rect->anchorMin.x, 0.0f);
    EXPECT_EQ(rect->anchorMax.y, 1.0f);
    EXPECT_EQ(rect->sizeDelta.x, 0.0f);

    input_.beginFrame(0.0);
    // Key press and new selection fall into the same frame, and one frame is enough for the
    // highlight to follow.
    input_.controllerButtonDown(0, engine::ControllerButton::DPadUp);
    events_->setSelected(&b);
    runFrames(1);
    EXPECT_EQ(highlight.parent(), &b);
}

TEST_F(MainControlsTest, ALiftedFingerLetsGoOfASwallowedReleaseATenthOfASecondLater) {
    Main& main = createWithScene();
    runToMenu();
    // Set by hand, as if a release were waiting to be swallowed. The touch at 100,100 is far from
    // the drive button, so only the lifting of the finger matters.
    main.ignoreNextButtonSelectedOrButtonUpEvent = true;
    input_.beginFrame(0.0);
    input_.touchDown(1, 100, 100);
    runFrames(1);
    input_.beginFrame(0.0);
    input_.touchUp(1, 100, 100);
    runFrames(1);
    EXPECT_TRUE(main.ignoreNextButtonSelectedOrButtonUpEvent);
    input_.beginFrame(0.0);
    // Counted from the frame of the lift, 4 / 60 s is 0.067 s and too early, while 7 / 60 s is
    // 0.117 s and past the tenth. Six frames would land on 0.1 s itself, where rounding could
    // decide, so the test keeps away from it.
    runFrames(4);  // 67 ms
    EXPECT_TRUE(main.ignoreNextButtonSelectedOrButtonUpEvent);
    runFrames(3);  // 117 ms
    EXPECT_FALSE(main.ignoreNextButtonSelectedOrButtonUpEvent);
}

TEST_F(MainControlsTest, TheCanvasInputManagerReportsTheDragButtonToTheController) {
    Main& main = createWithScene();
    auto& canvas = *world_.findByName("Canvas");
    auto& drag = canvas.createChild("InGameDragToTiltBtn");
    auto& rt = drag.addComponent<engine::RectTransform>();
    rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
    rt.sizeDelta = {300, 200};
    drag.addComponent<engine::Image>();
    drag.addComponent<engine::EventTrigger>();
    auto& manager = canvas.addComponent<InputUiManager>();
    // The receiver is Main's own object, looked up through its variables. A press therefore
    // travels from the event system through the button's trigger and the manager to Main, and ends
    // as a flag in its control input.
    manager.receivers = {
        main.variables().reference<engine::Handle<engine::GameObject>>(Main::MAIN_OBJECT_REF)};
    runToMenu();
    main.ControlScheme = ControlScheme::DragToRotate;
    events_->pointerDown(0, {100, 100});
    EXPECT_TRUE(main.controlInput().dragToTilt);
    // Lifted far outside the 300 x 200 button, and the drag must still end: the release belongs to
    // the button that was pressed, not to what lies under the pointer.
    events_->pointerUp(0, {900, 900});
    EXPECT_FALSE(main.controlInput().dragToTilt);
}

}  // namespace
}  // namespace Trelvex::testing
